#pragma once
#include <optional>
#include <string>

#include "LinkState.h"
#include "SerialPortOps.h"

// The one line mode the board speaks: 1000000 baud, no parity, 8 data bits, 1 stop bit.
inline const std::string kLineMode = "1000000,N,8,1";

// (Re)opens the port named by ComPortName and sets DTR for the board type
// (on only for exactly "Pico"), also after a failed open. Returns the text
// Edit8 is to show: "COM error" after a failed open, "COM open" after a
// successful one when `announce` is set; nothing when Edit8 keeps its text.
std::optional<std::string> OpenDevicePort(LinkState& link, SerialPortOps& port, bool announce);
