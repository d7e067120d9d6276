#include "link/DeviceCommands.h"

namespace tarnwick {

bool SendStop(SerialPortOps& port) { return port.SendString("I"); }
bool SendGo(SerialPortOps& port) { return port.SendString("J"); }

}  // namespace tarnwick
