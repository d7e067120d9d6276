#pragma once
// Whether a character device is a serial terminal, asked before it is
// opened: opening some devices (a watchdog) already has an effect.
#include <sys/types.h>

#include <string>

namespace tarnwick::SerialPort {

// True for a device of the kernel's tty class (sysfsRoot/dev/char/MAJOR:MINOR/
// subsystem names "tty"), except the controlling terminal, the console and
// the pty multiplexer, which are no serial ports; and for a pseudo-terminal's
// terminal end on a devpts file system, which has no sysfs entry.
// `path` is the device's name (for the devpts check), `device` its st_rdev.
bool IsTtyDevice(const std::string& path, dev_t device, const std::string& sysfsRoot = "/sys");

}  // namespace tarnwick::SerialPort
