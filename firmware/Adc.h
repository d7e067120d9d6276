#pragma once
// The analog inputs AD0..AD2 on A0..A2, against AVcc: the 10-bit result
// divided by 4, so 0..255 as the simulator's sliders give them.
#include <stdint.h>

namespace tarnwick {
namespace firmware {
namespace adc {

void Start();
// One conversion of input 0..2; about 0.1 ms.
uint8_t Read(uint8_t input);

}  // namespace adc
}  // namespace firmware
}  // namespace tarnwick
