#pragma once
// Why a device did not open, as one line for the user (the editor's tooltip
// on Edit8, tarnwick-cli's line after "COM error"). Names come from a file
// or an argument and may hold control bytes: they are shown written out.
#include <string>

#include "link/OpenError.h"

namespace tarnwick::SerialPort {

// For a failed open() or stat() of `path` with errno `error`.
OpenError ReasonForErrno(int error, const std::string& path);

// "no such device: NAME (serial devices present: /dev/ttyACM0, ...)", or
// "(no serial device present)".
OpenError MissingDevice(const std::string& name, const std::string& devDir = "/dev");

// "PATH is not a terminal": a file, a folder, /dev/null, the console.
OpenError NotATerminal(const std::string& path);

// "PATH is in use by another program".
OpenError InUse(const std::string& path);

}  // namespace tarnwick::SerialPort
