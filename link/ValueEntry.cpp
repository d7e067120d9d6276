#include "link/ValueEntry.h"

#include "model/ParseNumber.h"

namespace tarnwick {

std::optional<uint8_t> SendValue(SerialPortOps& port, const std::string& text) {
    int32_t value = 0;
    try {
        value = ParseNumber(text);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
    port.SendString((std::to_string(value) + '\r').c_str());
    return static_cast<uint8_t>(static_cast<uint32_t>(value) & 0xFF);
}

}  // namespace tarnwick
