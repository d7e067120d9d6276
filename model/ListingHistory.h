#pragma once
// Undo and redo for the listing: the states before the user's changes.
// Neighbouring states share the text of the lines they have in common, so
// a long line is held once however many steps keep it.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tarnwick {

// The listing's lines and its selected index.
class ListingState {
public:
    ListingState() = default;
    // Lines found in `shareWith` are shared with it instead of copied.
    ListingState(const std::vector<std::string>& lines, int selected, const ListingState* shareWith = nullptr);

    std::vector<std::string> Lines() const;
    int Selected() const { return selected_; }
    bool SameLines(const std::vector<std::string>& lines) const;

private:
    std::vector<std::shared_ptr<const std::string>> lines_;
    int selected_ = -1;
};

class ListingHistory {
public:
    static constexpr std::size_t kDepth = 100;

    // The listing before a change; a new change drops what could be redone.
    // The oldest state goes beyond kDepth steps.
    void Changed(const std::vector<std::string>& before, int selectedBefore);
    // A state as the listing is now, sharing lines with the latest one kept.
    ListingState Capture(const std::vector<std::string>& lines, int selected) const;
    void Changed(ListingState before);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The state to go back (forward) to from the current one, which is kept
    // for the opposite direction. Only when CanUndo (CanRedo).
    ListingState Undo(const std::vector<std::string>& current, int selected);
    ListingState Redo(const std::vector<std::string>& current, int selected);

private:
    std::vector<ListingState> undo_, redo_;
    const ListingState* Latest() const;
};

}  // namespace tarnwick
