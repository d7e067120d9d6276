#pragma once
// COM name mapping: how a COM name selects a device where there are no COM
// names (Linux).
#include <string>
#include <vector>

namespace tarnwick::SerialPort {

// The serial devices present in devDir, as COM1, COM2, ... see them:
// ttyACM<n> then ttyUSB<n>, each group sorted by number.
std::vector<std::string> SerialDeviceNames(const std::string& devDir);

// n for a name "COM<n>" (any case, n of 1 to 9 decimal digits), else -1.
long ComNumber(const std::string& name);

// The path to open for a COM name: a file or link of exactly that name in the
// working directory if there is one (for "com<n>" in another case also one
// named "COM<n>"), else for "COM<n>" (any case) the n-th of
// SerialDeviceNames(devDir). A name holding a '/' is a path and is taken as it
// is. Empty when the name selects nothing.
std::string ComDevicePath(const std::string& name, const std::string& devDir = "/dev");

}  // namespace tarnwick::SerialPort
