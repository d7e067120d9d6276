/*
 * Turns a whole text of digits into a bounded value, refusing it rather than wrapping.
 */
#include "model/ReadDigits.h"

namespace tarnwick {

namespace {

unsigned DigitValue(char c) {
    if (c >= '0' && c <= '9') return unsigned(c - '0');
    if (c >= 'A' && c <= 'F') return unsigned(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return unsigned(c - 'a' + 10);
    // This is above any radix up to 16, so the radix check refuses it.
    return 99;
}

}  // namespace

std::optional<uint64_t> ReadDigits(std::string_view text, unsigned radix, uint64_t limit) {
    if (text.empty()) return std::nullopt;
    uint64_t value = 0;
    for (const char c : text) {
        const unsigned digit = DigitValue(c);
        if (digit >= radix) return std::nullopt;
        // value * radix + digit <= limit, asked without computing the product.
        if (digit > limit || value > (limit - digit) / radix) return std::nullopt;
        value = value * radix + digit;
    }
    return value;
}

}  // namespace tarnwick
