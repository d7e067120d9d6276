/*
 * Turns a user's port name into the prefix of the settings text, and tells an absolute printable
 * path apart from other text.
 */
#include "link/PortName.h"

namespace tarnwick {

std::string PortNameForSettings(const std::string& name) {
    const std::size_t last = name.find_last_not_of(" \t");
    if (last == std::string::npos) return {};
    std::string trimmed = name.substr(0, last + 1);
    if (trimmed.back() == ':') return trimmed;
    // A slash marks a device path whose own colons do not count, so "/dev/ttyUSB0" becomes
    // "/dev/ttyUSB0:" while "COM7:junk" is left unchanged.
    if (trimmed.find(':') == std::string::npos || trimmed.find('/') != std::string::npos) trimmed += ':';
    return trimmed;
}

bool IsDevicePath(const std::string& name) {
    if (name.size() < 2 || name.size() > 4096 || name[0] != '/') return false;
    for (const char c : name)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

}  // namespace tarnwick
