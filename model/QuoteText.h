#pragma once
// User or file text inside a message. A message box lays out all of its text
// and a terminal interprets control bytes, so a quoted text is cut short and
// its control bytes are written out.
#include <cstddef>
#include <string>

namespace tarnwick {

inline constexpr std::size_t kQuotedCharacters = 200;

// `text` with each control byte (0x00..0x1F, 0x7F) as \xNN; after the first
// 200 characters (UTF-8 sequences count as one) the rest is replaced by "…".
std::string QuoteText(const std::string& text);

}  // namespace tarnwick
