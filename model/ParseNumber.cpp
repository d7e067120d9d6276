/*
 * Reads integers in three ways. ReadPlainInteger is the shared reader of sign and radix prefix,
 * and StrToInt turns its failure into an error. ParseNumber is lenient except for its strict 0x
 * form. ReadNumberStrictly refuses whatever ParseNumber would read only by falling back.
 * Upper-casing first lets every prefix test compare against capitals only. Every digit run goes to
 * ReadDigits with a limit and must fill the rest of the text.
 */
#include "model/ParseNumber.h"

#include "model/QuoteText.h"
#include "model/ReadDigits.h"

namespace tarnwick {

ConversionError::ConversionError(const std::string& textRead)
    : std::runtime_error(InQuotes(textRead) + " is an invalid integer") {}

ConversionError::ConversionError(Message message) : std::runtime_error(message.text) {}

namespace {

// Only a to z change, so bytes outside ASCII pass through unchanged.
std::string UpperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// From pos to the end as digits of the radix, up to limit.
std::optional<uint64_t> DigitsFrom(const std::string& s, size_t pos, unsigned radix, uint64_t limit) {
    // A pos past the end gives nothing instead of making substr throw. A pos at the end gives an
    // empty text, which ReadDigits refuses.
    if (pos > s.size()) return std::nullopt;
    return ReadDigits(std::string_view(s).substr(pos), radix, limit);
}

// A third character is required, so "0x" alone falls through to the plain reader, which also
// refuses it.
bool HexForm(const std::string& upper) { return upper.size() > 2 && upper[0] == '0' && upper[1] == 'X'; }
bool BinaryForm(const std::string& upper) { return upper.size() > 2 && upper[0] == '0' && upper[1] == 'B'; }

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
        // "$", "X" and "0X" all mean hex, so "x1f" reads 31 and "-$10" reads -16.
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
    if (radix == 10) {
        // The limit depends on the sign: "-2147483648" fits, while "2147483648" is refused.
        const std::optional<uint64_t> value = DigitsFrom(text, i, 10, negative ? 2147483648ull : 2147483647ull);
        if (!value) return std::nullopt;
        // The negation is done in 64 bits, so 2147483648 reaches INT32_MIN without overflowing an
        // int32.
        return negative ? static_cast<int32_t>(-static_cast<int64_t>(*value)) : static_cast<int32_t>(*value);
    }
    // Other radixes take the full 32-bit pattern. "$FFFFFFFF" is -1, and a minus negates modulo
    // 2^32.
    const std::optional<uint64_t> value = DigitsFrom(text, i, radix, 0xFFFFFFFFull);
    if (!value) return std::nullopt;
    uint32_t bits = static_cast<uint32_t>(*value);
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
    if (HexForm(s)) {
        // Read as "$" followed by the rest: hex digits only, at most 32 bits.
        const std::optional<uint64_t> value = DigitsFrom(s, 2, 16, 0xFFFFFFFFull);
        // The message quotes the upper-cased rest after a "$", so "0xzz" reports "$ZZ".
        if (!value) throw ConversionError("$" + s.substr(2));
        return static_cast<int32_t>(static_cast<uint32_t>(*value));
    }
    if (BinaryForm(s)) {
        uint32_t value = 0;
        // Any character other than '1' shifts in a 0, and bits beyond 32 fall off the top. So
        // "0b12" gives 2, and 33 ones give -1.
        for (size_t i = 2; i < s.size(); ++i) value = (value << 1) | (s[i] == '1' ? 1u : 0u);
        return static_cast<int32_t>(value);
    }
    return ReadPlainInteger(s).value_or(0);
}

std::optional<int32_t> ReadNumberStrictly(const std::string& text) {
    const std::string s = UpperAscii(text);
    if (HexForm(s) || BinaryForm(s)) {
        // Here the 0b form must consist of 0 and 1 only and fit in 32 bits.
        const std::optional<uint64_t> value = DigitsFrom(s, 2, HexForm(s) ? 16 : 2, 0xFFFFFFFFull);
        if (!value) return std::nullopt;
        return static_cast<int32_t>(static_cast<uint32_t>(*value));
    }
    return ReadPlainInteger(s);
}

}  // namespace tarnwick
