/*
 * Reads an OpenCom settings text into a device name and a line mode, or into a refusal sentence
 * for the user. ReadPortSettings picks the splitter: the last colon for Linux device paths, else a
 * colon at a fixed place. It then drops the blanks after the colon and hands the rest to
 * ParseComMode. NoPortName and NoLineMode word the failure from the same text.
 */
#include "link/ComSettings.h"

#include <cctype>
#include <cstring>

#include "link/WireProtocol.h"
#include "model/QuoteText.h"
#include "model/ReadDigits.h"

namespace tarnwick::SerialPort {

std::optional<ComSplit> SplitComSettings(const char* settings) {
    if (settings == nullptr) return std::nullopt;
    const std::size_t length = std::strlen(settings);
    // Index 4 is tried first, so "COM3::x" splits there with mode ":x". A colon at index 5 or 6
    // marks the name as extended.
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
    // An empty or all-blank tail gives an empty mode rather than a failure.
    const std::size_t mode = text.find_first_not_of(' ', colon + 1);
    return ComSplit{text.substr(0, colon), mode == std::string::npos ? std::string() : text.substr(mode), false};
}

namespace {

// A whole field of decimal digits, at most 999,999,999.
std::optional<unsigned long> ReadField(const std::string& field) {
    const std::optional<uint64_t> value = ReadDigits(field, 10, 999'999'999);
    if (!value) return std::nullopt;
    return static_cast<unsigned long>(*value);
}

SettingsReading Refused(const std::string& reason) { return {std::nullopt, {OpenErrorKind::BadSettings, reason}}; }

// Why a text with the colon where no port name ends names no port.
SettingsReading NoPortName(const std::string& text) {
    // A text without any colon, or one that starts with its colon, reports no port chosen.
    // "C:9600,N,8,1" reports "C" as no port name.
    const std::size_t colon = text.rfind(':');
    const std::string name = colon == std::string::npos ? std::string() : text.substr(0, colon);
    if (name.empty()) return Refused("no port chosen");
    return Refused(InQuotes(name) + " is not a port name like COM3");
}

// Why the text after the port name's colon (`modeText`, without the blanks
// before it) is no line mode. When it ends in the line mode, the name
// itself went on after its colon.
SettingsReading NoLineMode(const ComSplit& split, const std::string& modeText) {
    const std::string lineMode = wire::kLineMode;
    // The untrimmed split.mode is used, so the quoted name keeps any blanks that came after the
    // colon, with the line mode's length cut from its end.
    if (modeText.size() > lineMode.size() && modeText.ends_with(lineMode))
        return Refused("nothing may follow the colon of the port name " +
                       InQuotes(split.device + ":" + split.mode.substr(0, split.mode.size() - lineMode.size())));
    return Refused(InQuotes(modeText) + " is not a line mode like " + lineMode);
}

}  // namespace

std::optional<ComMode> ParseComMode(const std::string& text) {
    std::string fields[4];
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = text.find(',', start);
        // Requires exactly four fields: a comma must follow each of the first three and none may
        // follow the fourth, so a trailing comma fails.
        if ((comma == std::string::npos) != (i == 3)) return std::nullopt;
        fields[i] = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // After the fourth field start wraps from npos to 0, but it is no longer read.
        start = comma + 1;
    }
    const std::optional<unsigned long> baud = ReadField(fields[0]);
    // A baud of zero passes ReadField and is refused here.
    if (!baud || *baud == 0) return std::nullopt;
    if (fields[1].size() != 1) return std::nullopt;
    // Stored in upper case, so "e" and "E" parse alike.
    const char parity = static_cast<char>(std::toupper(static_cast<unsigned char>(fields[1][0])));
    if (std::string("NEOMS").find(parity) == std::string::npos) return std::nullopt;
    const std::optional<unsigned long> dataBits = ReadField(fields[2]);
    if (!dataBits || *dataBits < 5 || *dataBits > 8) return std::nullopt;
    const std::optional<unsigned long> stopBits = ReadField(fields[3]);
    if (!stopBits || *stopBits < 1 || *stopBits > 2) return std::nullopt;
    return ComMode{*baud, parity, static_cast<int>(*dataBits), static_cast<int>(*stopBits)};
}

SettingsReading ReadPortSettings(const char* settings, bool devicePaths) {
    const std::string text = settings ? settings : "";
    // Without devicePaths, a name holding '/' goes through SplitComSettings like any other.
    const bool path = devicePaths && text.find('/') != std::string::npos;
    const std::optional<ComSplit> split = path ? SplitAtLastColon(settings) : SplitComSettings(settings);
    if (!split) return NoPortName(text);
    // Only the last-colon split can leave the device empty, e.g. for ":9600,N,8,1/".
    if (split->device.empty()) return Refused("no port chosen");
    // Blanks after the colon were the port name's trailing blanks.
    const std::size_t modeStart = split->mode.find_first_not_of(' ');
    const std::string modeText = modeStart == std::string::npos ? std::string() : split->mode.substr(modeStart);
    const std::optional<ComMode> mode = ParseComMode(modeText);
    if (!mode) return NoLineMode(*split, modeText);
    // On success the error stays default-constructed.
    return {PortSettings{split->device, split->extended, modeText, *mode}, {}};
}

}  // namespace tarnwick::SerialPort
