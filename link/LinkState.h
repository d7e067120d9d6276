#pragma once
// The editor's state of the device link. Plain data without Qt, so that the
// window, the link protocol and the command-line tool share it.
#include <string>

namespace tarnwick {

struct LinkState {
    std::string ComPortName;  // "COM3:", as shown in ComboBox2
    std::string ComSettings;  // ComPortName + the line mode, the argument of OpenCom
    std::string DeviceType;   // the board type as last taken from ComboBox1
    int PortOpened = 0;       // result of the last OpenCom
    int ProgramLength = 0;    // instruction lines of the last upload or simulator load
    int UploadDone = 0;       // set by an upload, consumed by the terminal's next tick
};

}  // namespace tarnwick
