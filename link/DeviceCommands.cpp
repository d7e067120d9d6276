/*
 * Sends the board's one-byte stop and go commands through whatever port is already open.
 */
#include "link/DeviceCommands.h"

#include "link/WireProtocol.h"

namespace tarnwick {

namespace {

bool SendByte(SerialPortOps& port, char byte) {
    // The terminating zero makes the single byte a one-character C string for SendString.
    const char text[] = {byte, '\0'};
    return port.SendString(text);
}

}  // namespace

bool SendStop(SerialPortOps& port) { return SendByte(port, wire::kStopByte); }
bool SendGo(SerialPortOps& port) { return SendByte(port, wire::kGoByte); }

}  // namespace tarnwick
