/*
 * Builds the settings text from the port name and the line mode, opens the port, reports the
 * outcome on Edit8 and sets DTR for the board type.
 */
#include "link/OpenDevicePort.h"

#include "link/PortName.h"

namespace tarnwick {

int DtrForBoard(const std::string& deviceType) {
    return deviceType == "Pico" ? 1 : 0;
}

void OpenDevicePort(LinkState& link, SerialPortOps& port, TerminalLine& edit8, bool announce) {
    link.ComSettings = PortNameForSettings(link.ComPortName) + wire::kLineMode;
    link.PortOpened = port.OpenCom(link.ComSettings.c_str());
    if (link.PortOpened == 0)
        edit8.SetText("COM error");
    else if (announce)
        edit8.SetText("COM open");
    // This runs even after a failed open.
    port.SetDtr(DtrForBoard(link.DeviceType));
}

}  // namespace tarnwick
