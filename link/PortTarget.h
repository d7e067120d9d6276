#pragma once
// Which device a settings text names and how it is to be set, found before
// anything is opened (opening some devices, a watchdog, already has an
// effect).
#include <sys/types.h>

#include <optional>
#include <string>

#include "link/ComSettings.h"
#include "link/OpenError.h"

namespace tarnwick::SerialPort {

struct PortTarget {
    std::string path;  // what to open: "/dev/ttyACM0", a link "COM3"
    ComMode mode;
    dev_t device;      // the terminal it is, as stat() gave it
};

struct TargetLookup {
    std::optional<PortTarget> target;
    OpenError error;  // why there is none
};

// The settings read, the name mapped to a device (see ComDevicePath), and
// that device checked to be a serial terminal.
TargetLookup FindPortTarget(const char* settings);

}  // namespace tarnwick::SerialPort
