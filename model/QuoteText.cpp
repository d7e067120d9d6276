/*
 * Copies text into a quotation that can be shown as it is. ShownCharacterLength decides at each
 * position whether a valid, non-control UTF-8 sequence is copied whole. Any other byte becomes
 * \xNN and the walk moves on by one byte, so the result stays valid UTF-8.
 */
#include "model/QuoteText.h"

namespace tarnwick {

namespace {

// The byte as \xNN, upper-case hexadecimal.
std::string EscapedByte(unsigned char byte) {
    static const char kHex[] = "0123456789ABCDEF";
    // 0xFC gives kHex[15] and kHex[12], so \xFC.
    return {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

bool InRange(std::string_view text, std::size_t pos, unsigned char low, unsigned char high) {
    if (pos >= text.size()) return false;
    const auto c = static_cast<unsigned char>(text[pos]);
    return c >= low && c <= high;
}

}  // namespace

std::size_t ShownCharacterLength(std::string_view text, std::size_t pos) {
    const auto c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) return IsControl(c) ? 0 : 1;
    // The second byte's range rules out overlong forms, surrogates and
    // code points above U+10FFFF.
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        // C0, C1, F5..FF and the continuation bytes 80..BF start no sequence.
        return 0;
    }
    // InRange is false past the end, so a sequence cut short gives 0.
    if (!InRange(text, pos + 1, low, high)) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!InRange(text, pos + i, 0x80, 0xBF)) return 0;
    return length;
}

std::string QuoteText(const std::string& text) {
    std::string quoted;
    std::size_t characters = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        // Counted before the copy: 200 characters pass whole, and the 201st is replaced by the
        // ellipsis.
        if (++characters > kQuotedCharacters) {
            quoted += "\u2026";
            break;
        }
        const std::size_t length = ShownCharacterLength(text, pos);
        if (length == 0) {
            quoted += EscapedByte(static_cast<unsigned char>(text[pos]));
            // Only one byte is skipped, so a valid sequence right after it is still found.
            ++pos;
        } else {
            quoted.append(text, pos, length);
            pos += length;
        }
    }
    return quoted;
}

std::string InQuotes(const std::string& text) { return '"' + QuoteText(text) + '"'; }

}  // namespace tarnwick
