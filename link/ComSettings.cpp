#include "link/ComSettings.h"

#include <cctype>
#include <cstring>

namespace tarnwick::SerialPort {

std::optional<ComSplit> SplitComSettings(const char* settings) {
    if (settings == nullptr) return std::nullopt;
    const std::size_t length = std::strlen(settings);
    for (std::size_t colon = 4; colon <= 6; ++colon) {
        if (length > colon && settings[colon] == ':')
            return ComSplit{std::string(settings, colon), std::string(settings + colon + 1), colon > 4};
    }
    return std::nullopt;
}

std::optional<ComSplit> SplitAtLastColon(const char* settings) {
    if (settings == nullptr) return std::nullopt;
    const std::string text(settings);
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos) return std::nullopt;
    const std::size_t mode = text.find_first_not_of(' ', colon + 1);
    return ComSplit{text.substr(0, colon), mode == std::string::npos ? std::string() : text.substr(mode), false};
}

namespace {

// A whole field of 1 to 9 decimal digits.
bool ReadNumber(const std::string& field, unsigned long& value) {
    if (field.empty() || field.size() > 9) return false;
    value = 0;
    for (char c : field) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        value = value * 10 + static_cast<unsigned long>(c - '0');
    }
    return true;
}

}  // namespace

std::optional<ComMode> ParseComMode(const std::string& text) {
    std::string fields[4];
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = text.find(',', start);
        if ((comma == std::string::npos) != (i == 3)) return std::nullopt;
        fields[i] = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        start = comma + 1;
    }
    unsigned long baud = 0, dataBits = 0, stopBits = 0;
    if (!ReadNumber(fields[0], baud) || baud == 0) return std::nullopt;
    if (fields[1].size() != 1) return std::nullopt;
    const char parity = static_cast<char>(std::toupper(static_cast<unsigned char>(fields[1][0])));
    if (std::string("NEOMS").find(parity) == std::string::npos) return std::nullopt;
    if (!ReadNumber(fields[2], dataBits) || dataBits < 5 || dataBits > 8) return std::nullopt;
    if (!ReadNumber(fields[3], stopBits) || stopBits < 1 || stopBits > 2) return std::nullopt;
    return ComMode{baud, parity, static_cast<int>(dataBits), static_cast<int>(stopBits)};
}

}  // namespace tarnwick::SerialPort
