#pragma once
// User, file or board text inside a message. A message box lays out all of
// its text and a terminal interprets control bytes, so a quoted text is cut
// short and its control bytes are written out. This is the one place that
// tells which bytes may be shown as they are.
#include <cstddef>
#include <string>
#include <string_view>

namespace tarnwick {

inline constexpr std::size_t kQuotedCharacters = 200;

// `text` with each control byte (0x00..0x1F, 0x7F) and each byte of no valid
// UTF-8 sequence as \xNN; after the first 200 characters (a UTF-8 sequence
// or a written-out byte counts as one) the rest is replaced by "…".
std::string QuoteText(const std::string& text);
// QuoteText(text) between double quotes: "text".
std::string InQuotes(const std::string& text);

// The length of the character at text[pos] when it may be shown as it is: a
// valid UTF-8 sequence that is no control character. 0 for a byte to be
// written out some other way: a control byte, or one that starts no valid
// sequence (a stray continuation byte, a sequence cut short, an overlong
// form, a surrogate, a code point above U+10FFFF).
std::size_t ShownCharacterLength(std::string_view text, std::size_t pos);

}  // namespace tarnwick
