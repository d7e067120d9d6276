#pragma once
#include <string>

#include "link/LinkState.h"
#include "link/SerialPortOps.h"
#include "link/TerminalLine.h"
#include "link/WireProtocol.h"

namespace tarnwick {

// DTR level for a board type: on only for exactly "Pico" (case and blanks count).
int DtrForBoard(const std::string& deviceType);

// (Re)opens the port named by ComPortName (as PortNameForSettings makes it) (closing the open one first, also
// when the new one fails) and sets DTR for DeviceType, also after a failed
// open. Edit8 shows "COM error" after a failed open, "COM open" after a
// successful one when `announce` is set, and otherwise keeps its text.
void OpenDevicePort(LinkState& link, SerialPortOps& port, TerminalLine& edit8, bool announce);

}  // namespace tarnwick
