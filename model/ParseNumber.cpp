#include "model/ParseNumber.h"

#include "model/QuoteText.h"

namespace tarnwick {

ConversionError::ConversionError(const std::string& textRead)
    : std::runtime_error("\"" + QuoteText(textRead) + "\" is an invalid integer") {}

ConversionError::ConversionError(Message message) : std::runtime_error(message.text) {}

namespace {

std::string UpperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 99;
}

// Reads digits of the given radix from pos to the end into at most 32 bits.
bool ReadDigits(const std::string& s, size_t pos, unsigned radix, uint64_t limit, uint64_t& value) {
    if (pos >= s.size()) return false;
    value = 0;
    for (; pos < s.size(); ++pos) {
        int d = DigitValue(s[pos]);
        if (d < 0 || static_cast<unsigned>(d) >= radix) return false;
        value = value * radix + static_cast<unsigned>(d);
        if (value > limit) return false;
    }
    return true;
}

}  // namespace

std::optional<int32_t> ReadPlainInteger(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    unsigned radix = 10;
    if (i < text.size()) {
        char c = text[i];
        if (c == '$' || c == 'x' || c == 'X') {
            radix = 16;
            ++i;
        } else if (c == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
            radix = 16;
            i += 2;
        } else if (c == '%') {
            radix = 2;
            ++i;
        } else if (c == '&') {
            radix = 8;
            ++i;
        }
    }
    uint64_t value = 0;
    if (radix == 10) {
        const uint64_t limit = negative ? 2147483648ull : 2147483647ull;
        if (!ReadDigits(text, i, 10, limit, value)) return std::nullopt;
        return negative ? static_cast<int32_t>(-static_cast<int64_t>(value)) : static_cast<int32_t>(value);
    }
    if (!ReadDigits(text, i, radix, 0xFFFFFFFFull, value)) return std::nullopt;
    uint32_t bits = static_cast<uint32_t>(value);
    if (negative) bits = 0u - bits;
    return static_cast<int32_t>(bits);
}

int32_t StrToInt(const std::string& text) {
    const std::optional<int32_t> v = ReadPlainInteger(text);
    if (!v) throw ConversionError(text);
    return *v;
}

int32_t ParseNumber(const std::string& text) {
    const std::string s = UpperAscii(text);
    if (s.size() > 2 && s[0] == '0' && s[1] == 'X') {
        // Read as "$" followed by the rest: hex digits only, at most 32 bits.
        uint64_t value = 0;
        if (!ReadDigits(s, 2, 16, 0xFFFFFFFFull, value)) throw ConversionError("$" + s.substr(2));
        return static_cast<int32_t>(static_cast<uint32_t>(value));
    }
    if (s.size() > 2 && s[0] == '0' && s[1] == 'B') {
        uint32_t value = 0;
        for (size_t i = 2; i < s.size(); ++i) value = (value << 1) | (s[i] == '1' ? 1u : 0u);
        return static_cast<int32_t>(value);
    }
    return ReadPlainInteger(s).value_or(0);
}

}  // namespace tarnwick
