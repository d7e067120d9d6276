// The mark a watched step puts on the editor's listing.
#include "sim/Simulator.h"

#include "model/LineRules.h"

namespace tarnwick {

// Selects the SimPC-th listing line that begins "0x" (the last line is never
// looked at). The listing is read afresh, so edits during a run move the mark.
void Simulator::MarkListingLine() {
    const std::vector<std::string>& lines = hooks_.ListingLines();
    int32_t counter = 0;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        if (!HasCodePrefix(lines[i])) continue;
        if (counter == m.SimPC) {
            hooks_.SelectListingLine(int(i));
            return;
        }
        ++counter;
    }
}

}  // namespace tarnwick
