#pragma once
// The one-letter commands to the board. They use whatever port is open and
// neither open it nor report anything.
#include "link/SerialPortOps.h"

namespace tarnwick {

// True when the letter went out.
bool SendStop(SerialPortOps& port);  // "I"
bool SendGo(SerialPortOps& port);    // "J"

}  // namespace tarnwick
