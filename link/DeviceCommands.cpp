#include "DeviceCommands.h"

void SendStop(SerialPortOps& port) { port.SendString("I"); }
void SendGo(SerialPortOps& port) { port.SendString("J"); }
