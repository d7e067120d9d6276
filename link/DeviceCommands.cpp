#include "DeviceCommands.h"

namespace tarnwick {

void SendStop(SerialPortOps& port) { port.SendString("I"); }
void SendGo(SerialPortOps& port) { port.SendString("J"); }

}  // namespace tarnwick
