// The mark a watched step puts on the editor's listing.
#include "sim/ListingMark.h"

#include "model/LineRules.h"

namespace tarnwick {

// The address-th line that begins "0x" (the last line is never looked at).
// The listing is read afresh at every step, so edits during a run move the mark.
std::optional<int> ListingLineOf(const std::vector<std::string>& lines, int32_t address) {
    int32_t counter = 0;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        if (!HasCodePrefix(lines[i])) continue;
        if (counter == address) return int(i);
        ++counter;
    }
    return std::nullopt;
}

}  // namespace tarnwick
