#pragma once
// Enter in Edit9: a number for the board and for the simulator's "Input A".
#include <cstdint>
#include <optional>
#include <string>

#include "link/SerialPortOps.h"

namespace tarnwick {

// Sends the value of `text` (the one number syntax) in decimal followed by
// CR and gives its low 8 bits, the new SimInputValue. A text that cannot be
// read as a number sends nothing and gives nothing.
std::optional<uint8_t> SendValue(SerialPortOps& port, const std::string& text);

// The value line: the decimal text of `value` (a minus sign first when
// negative), then CR. True when every byte went out.
bool SendNumber(SerialPortOps& port, int32_t value);

}  // namespace tarnwick
