#include "BoardPort.h"

#include "OpenDevicePort.h"

namespace tarnwick::cli {

bool TakePortOptions(const SplitArgs& split, const char* command, LinkState& link, std::ostream& err) {
    link.DeviceType = kDefaultBoard;
    bool named = false;
    for (const auto& [option, value] : split.options) {
        if (option == kPortOption.name) {
            link.ComPortName = value;
            named = true;
        } else if (option == kBoardOption.name) {
            link.DeviceType = value;
        }
    }
    if (!named) err << "tarnwick-cli " << command << ": --port NAME is needed\n";
    return named;
}

bool OpenBoardPort(LinkState& link, SerialPortOps& port, TerminalLine& edit8, std::ostream& err) {
    port.TimeInit();
    OpenDevicePort(link, port, edit8, false);
    if (link.PortOpened) return true;
    err << "COM error\n";
    port.CloseCom();
    return false;
}

}  // namespace tarnwick::cli
