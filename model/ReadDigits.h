#pragma once
// Digits read as a number: the one place where a text of digits becomes a
// value, for the number syntax, port names and settings, and the board's
// protocol lines.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tarnwick {

// The whole of `text` as digits of `radix` (2 to 16, letters in either
// case): nothing when it is empty, holds any other character, or its value
// exceeds `limit`. However long the text, the value never overflows.
std::optional<uint64_t> ReadDigits(std::string_view text, unsigned radix = 10, uint64_t limit = UINT32_MAX);

}  // namespace tarnwick
