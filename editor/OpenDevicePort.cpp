/*
 * Joins ComPortName with kLineMode, e.g. "COM3:" gives "COM3:1000000,N,8,1", opens that, keeps the
 * result in PortOpened, then sets DTR.
 */
#include "OpenDevicePort.h"

std::optional<std::string> OpenDevicePort(LinkState& link, SerialPortOps& port, bool announce) {
    link.ComSettings = link.ComPortName + kLineMode;
    link.PortOpened = port.OpenCom(link.ComSettings.c_str());
    std::optional<std::string> status;
    if (link.PortOpened == 0)
        status = "COM error";
    else if (announce)
        status = "COM open";
    port.SetDtr(link.DeviceType == "Pico" ? 1 : 0);
    return status;
}
