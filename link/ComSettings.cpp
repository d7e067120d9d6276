#include "ComSettings.h"

#include <cctype>
#include <cstring>

namespace SerialPort {

bool SplitComSettings(const char* settings, ComSplit& split) {
    if (settings == nullptr) return false;
    const std::size_t length = std::strlen(settings);
    for (std::size_t colon = 4; colon <= 6; ++colon) {
        if (length > colon && settings[colon] == ':') {
            split.device.assign(settings, colon);
            split.mode.assign(settings + colon + 1);
            split.extended = colon > 4;
            return true;
        }
    }
    return false;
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

bool ParseComMode(const std::string& text, ComMode& mode) {
    std::string fields[4];
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = text.find(',', start);
        if ((comma == std::string::npos) != (i == 3)) return false;
        fields[i] = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        start = comma + 1;
    }
    unsigned long baud = 0, dataBits = 0, stopBits = 0;
    if (!ReadNumber(fields[0], baud) || baud == 0) return false;
    if (fields[1].size() != 1) return false;
    const char parity = static_cast<char>(std::toupper(static_cast<unsigned char>(fields[1][0])));
    if (std::string("NEOMS").find(parity) == std::string::npos) return false;
    if (!ReadNumber(fields[2], dataBits) || dataBits < 5 || dataBits > 8) return false;
    if (!ReadNumber(fields[3], stopBits) || stopBits < 1 || stopBits > 2) return false;
    mode = {baud, parity, static_cast<int>(dataBits), static_cast<int>(stopBits)};
    return true;
}

}  // namespace SerialPort
