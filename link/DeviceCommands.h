#pragma once
// The one-letter commands to the board. They use whatever port is open and
// neither open it nor report anything.
#include "SerialPortOps.h"

namespace tarnwick {

void SendStop(SerialPortOps& port);  // "I"
void SendGo(SerialPortOps& port);    // "J"

}  // namespace tarnwick
