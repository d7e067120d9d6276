#pragma once
// What the simulator window needs of the editor window: the listing, in
// which a step marks its line, and the terminal line Edit8, which the load
// echo and "Print A" write. The editor window implements it.
#include <string>
#include <vector>

namespace tarnwick {

class SimEditorSide {
public:
    virtual ~SimEditorSide() = default;
    virtual const std::vector<std::string>& ListingLines() const = 0;
    // Selects line `index` of the listing and scrolls it into view.
    virtual void SelectListingLine(int index) = 0;
    virtual void SetEdit8(const std::string& text) = 0;
};

}  // namespace tarnwick
