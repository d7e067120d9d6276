#pragma once
// The port name as a user gives it ("COM3", "com3:", "/dev/ttyUSB0", a
// by-id link), made into the first part of OpenCom's settings text.
#include <string>

namespace tarnwick {

// Trailing blanks go; a name without a colon (and a device path, which may
// hold colons of its own) gets one, so that the line mode follows a colon.
// A name that already ends in a colon, like the selector's "COM3:", stays
// as it is; so does one with other text after its colon ("COM7:junk"),
// which the port then refuses.
std::string PortNameForSettings(const std::string& name);

// A name the port selector shows although it is none of its items: an
// absolute path of printable characters ("/dev/ttyUSB0"), not just any text
// with a '/' that a damaged settings file may hold.
bool IsDevicePath(const std::string& name);

}  // namespace tarnwick
