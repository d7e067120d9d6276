/*
 * Reads the shared --port and --board options into a LinkState and opens that port the way the
 * editor does, reporting a failure on `err`.
 */
#include "cli/BoardPort.h"

#include "link/OpenDevicePort.h"

namespace tarnwick::cli {

std::optional<LinkState> TakePortOptions(const SplitArgs& split, const char* command, std::ostream& err) {
    LinkState link;
    link.DeviceType = kDefaultBoard;
    // Only --port is required; DeviceType stays kDefaultBoard without --board, and a repeated
    // option keeps the value applied last.
    bool named = false;
    for (const auto& [option, value] : split.options) {
        if (option == kPortOption.name) {
            link.ComPortName = value;
            named = true;
        } else if (option == kBoardOption.name) {
            link.DeviceType = value;
        }
    }
    if (named) return link;
    err << "tarnwick-cli " << command << ": --port NAME is needed\n";
    return std::nullopt;
}

bool HasQuiet(const SplitArgs& split) {
    for (const auto& option : split.options)
        if (option.first == kQuietOption.name) return true;
    return false;
}

bool OpenBoardPort(LinkState& link, SerialPortOps& port, TerminalLine& edit8, std::ostream& err) {
    port.TimeInit();
    OpenDevicePort(link, port, edit8, false);
    if (link.PortOpened) return true;
    err << "COM error\n";
    const OpenError reason = port.LastOpenError();
    if (!reason.text.empty()) err << "tarnwick-cli: " << reason.text << "\n";
    // CloseCom runs on the failing path too, after the reason has been read from the port.
    port.CloseCom();
    return false;
}

}  // namespace tarnwick::cli
