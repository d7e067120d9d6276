#include "PortName.h"

namespace tarnwick {

std::string PortNameForSettings(const std::string& name) {
    const std::size_t last = name.find_last_not_of(" \t");
    if (last == std::string::npos) return {};
    std::string trimmed = name.substr(0, last + 1);
    if (trimmed.back() == ':') return trimmed;
    if (trimmed.find(':') == std::string::npos || trimmed.find('/') != std::string::npos) trimmed += ':';
    return trimmed;
}

}  // namespace tarnwick
