#pragma once
// The two PWM outputs: PWM1 on pin 10 (OC1B), PWM2 on pin 11 (OC2A). A value
// v gives a high time of v/255 at about 980 Hz; 0 is always low, 255
// always high (phase-correct PWM, which holds both ends steady).
#include <stdint.h>

namespace tarnwick {
namespace firmware {
namespace pwm {

void Start();
void Set1(uint8_t value);
void Set2(uint8_t value);

}  // namespace pwm
}  // namespace firmware
}  // namespace tarnwick
