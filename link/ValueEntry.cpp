/*
 * Sends a typed number to the board as a value line and gives back its low byte.
 */
#include "link/ValueEntry.h"

#include "link/WireProtocol.h"
#include "model/ParseNumber.h"

namespace tarnwick {

bool SendNumber(SerialPortOps& port, int32_t value) {
    return port.SendString((std::to_string(value) + wire::kLineEnd).c_str());
}

std::optional<uint8_t> SendValue(SerialPortOps& port, const std::string& text) {
    int32_t value = 0;
    try {
        value = ParseNumber(text);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
    SendNumber(port, value);
    // Through uint32_t, -1 becomes 0xFFFFFFFF and masks to 255.
    return static_cast<uint8_t>(static_cast<uint32_t>(value) & 0xFF);
}

}  // namespace tarnwick
