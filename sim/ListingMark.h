#pragma once
// Which line of the editor's listing holds the instruction at an address.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

// The index of the line a step at `address` marks; nothing when no line
// matches (the selection then stays as it was).
std::optional<int> ListingLineOf(const std::vector<std::string>& lines, int32_t address);

}  // namespace tarnwick
