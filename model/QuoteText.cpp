#include "model/QuoteText.h"

namespace tarnwick {

namespace {

bool StartsCharacter(unsigned char c) { return (c & 0xC0) != 0x80; }

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

}  // namespace

std::string QuoteText(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string quoted;
    std::size_t characters = 0;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (StartsCharacter(c) && ++characters > kQuotedCharacters) {
            quoted += "\u2026";
            break;
        }
        if (IsControl(c)) {
            quoted += "\\x";
            quoted += kHex[c >> 4];
            quoted += kHex[c & 15];
        } else {
            quoted += ch;
        }
    }
    return quoted;
}

}  // namespace tarnwick
