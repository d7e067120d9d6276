#pragma once
// The port options shared by upload, stop and go, and opening the port the
// way the editor window does when it starts.
#include <optional>
#include <ostream>
#include <string>

#include "link/LinkState.h"
#include "cli/Options.h"
#include "link/SerialPortOps.h"
#include "link/TerminalLine.h"

namespace tarnwick::cli {

// The editor's preset board type.
inline const std::string kDefaultBoard = "Nano";

// The port options every board command takes.
inline const OptionSpec kPortOption{"--port", true};
inline const OptionSpec kBoardOption{"--board", true};
// Silences the line that says what was done.
inline const OptionSpec kQuietOption{"--quiet", false};

// Whether `split` holds --quiet.
bool HasQuiet(const SplitArgs& split);

// The link named by --port NAME (required) and --board TYPE in `split`: its
// ComPortName and DeviceType. A missing port is reported on `err` and gives nothing.
std::optional<LinkState> TakePortOptions(const SplitArgs& split, const char* command, std::ostream& err);

// Starts the time base and opens the port named by link.ComPortName with DTR
// for link.DeviceType, as the editor window's creation does. A port that does
// not open gives "COM error" on `err`, then the reason on a line of its own,
// and false.
bool OpenBoardPort(LinkState& link, SerialPortOps& port, TerminalLine& edit8, std::ostream& err);

}  // namespace tarnwick::cli
