#pragma once
// One change of the listing, kept as the edits that made it rather than as a
// copy of the listing: an undo step costs what it changed. Each edit holds
// the text that is not in the listing at the moment (an inserted line once
// it was taken back, an erased or rewritten line's other text), so taking a
// change back and making it again only moves texts between the two.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tarnwick {

class ListingChange {
public:
    enum class Kind { Insert, Erase, Rewrite, ReplaceAll };

    explicit ListingChange(int selectedBefore = -1) : selectedBefore_(selectedBefore) {}

    // Recorded as the listing changes, each right after its edit.
    void Inserted(std::size_t index);
    void Erased(std::size_t index, std::string line);
    void Rewritten(std::size_t index, std::string before);
    void Replaced(std::vector<std::string> before);

    bool Empty() const { return edits_.empty(); }

    // Takes the change back from `lines`, or makes it again. False, with
    // `lines` as they were, when they are not the lines the change was made
    // on or taken back from (their number does not fit its edits).
    bool Undo(std::vector<std::string>& lines);
    bool Redo(std::vector<std::string>& lines);

    // Edits made right after an Undo (Redo) of this change, such as label
    // resolution on the restored lines, become part of it: the next Redo
    // (Undo) starts from the lines as they are then.
    void AbsorbAfterUndo(ListingChange&& later);
    void AbsorbAfterRedo(ListingChange&& later);

    // The edits in the order a window showing the lines must follow them to
    // match the last Undo (backwards = true), Redo or recording.
    void ForEachEdit(bool backwards, const std::function<void(Kind, std::size_t)>& edit) const;

    int selectedBefore() const { return selectedBefore_; }
    int selectedAfter() const { return selectedAfter_; }
    void SetSelectedBefore(int selected) { selectedBefore_ = selected; }
    void SetSelectedAfter(int selected) { selectedAfter_ = selected; }

private:
    struct Edit {
        Kind kind;
        std::size_t index = 0;
        std::string text;                // Insert (taken back), Erase (done), Rewrite: the other text
        std::vector<std::string> lines;  // ReplaceAll: the other listing
    };

    static Kind Inverse(Kind kind);
    static void Apply(Edit& edit, Kind kind, std::vector<std::string>& lines);
    bool Fits(std::size_t count, bool backwards) const;

    std::vector<Edit> edits_;
    int selectedBefore_ = -1;
    int selectedAfter_ = -1;
};

}  // namespace tarnwick
