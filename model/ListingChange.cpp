/*
 * Records one listing change as a sequence of edits: single-line inserts, erases and rewrites, and
 * whole-list replacements. Undo applies each edit's inverse kind from last to first, and Redo
 * applies the edits in order. Both first dry-run the sequence over the line count with Fits and
 * change nothing if an index would fall outside. Apply moves or swaps text between edit and
 * listing, so each edit afterwards holds what the opposite direction needs.
 */
#include "model/ListingChange.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tarnwick {

// No text is stored: an Undo, which erases the line, moves its text into the edit, and Redo
// inserts it back.
void ListingChange::Inserted(std::size_t index) { edits_.push_back({Kind::Insert, index, {}, {}}); }

// The erased line is kept so that Undo, applying Insert, can put it back.
void ListingChange::Erased(std::size_t index, std::string line) {
    edits_.push_back({Kind::Erase, index, std::move(line), {}});
}

// The old text is swapped in by Undo, and the newer text it replaces is kept for Redo.
void ListingChange::Rewritten(std::size_t index, std::string before) {
    edits_.push_back({Kind::Rewrite, index, std::move(before), {}});
}

// The index stays 0 and unused; the whole previous listing is kept and swapped in on Undo.
void ListingChange::Replaced(std::vector<std::string> before) {
    edits_.push_back({Kind::ReplaceAll, 0, {}, std::move(before)});
}

ListingChange::Kind ListingChange::Inverse(Kind kind) {
    if (kind == Kind::Insert) return Kind::Erase;
    if (kind == Kind::Erase) return Kind::Insert;
    return kind;  // a rewrite or replacement swaps texts either way
}

void ListingChange::Apply(Edit& edit, Kind kind, std::vector<std::string>& lines) {
    const auto at = lines.begin() + static_cast<std::ptrdiff_t>(edit.index);
    switch (kind) {
    case Kind::Insert:
        lines.insert(at, std::move(edit.text));
        // A moved-from string holds an unspecified value, so it is reset to empty; the next Erase
        // will refill it.
        edit.text = std::string();
        break;
    case Kind::Erase:
        // The removed line is moved into the edit so that the inverse Insert can restore it.
        edit.text = std::move(*at);
        lines.erase(at);
        break;
    // Swapping makes a rewrite its own inverse: old and new text trade places on every
    // application.
    case Kind::Rewrite: std::swap(edit.text, *at); break;
    case Kind::ReplaceAll: std::swap(edit.lines, lines); break;
    }
}

// Walks the edits over the number of lines only: every index must fall
// inside the listing as it is at that edit.
bool ListingChange::Fits(std::size_t count, bool backwards) const {
    const auto fits = [&count](const Edit& edit, Kind kind) {
        switch (kind) {
        case Kind::Insert:
            // An insert may append at index == count, but erase and rewrite need index < count.
            // For example, with count 3 an insert at 3 passes and makes count 4, while an erase at
            // 3 fails.
            if (edit.index > count) return false;
            ++count;
            return true;
        case Kind::Erase:
            if (edit.index >= count) return false;
            --count;
            return true;
        case Kind::Rewrite: return edit.index < count;
        // After a replacement, the listing has as many lines as the stored list about to be
        // swapped in.
        case Kind::ReplaceAll: count = edit.lines.size(); return true;
        }
        return false;
    };
    // The backwards walk mirrors Undo, using reversed order and inverse kinds, so the check
    // matches exactly what Undo would do.
    if (backwards) return std::all_of(edits_.rbegin(), edits_.rend(), [&](const Edit& e) { return fits(e, Inverse(e.kind)); });
    return std::all_of(edits_.begin(), edits_.end(), [&](const Edit& e) { return fits(e, e.kind); });
}

bool ListingChange::Undo(std::vector<std::string>& lines) {
    // The check comes before any change, so an Undo that returns false leaves the lines untouched.
    if (!Fits(lines.size(), true)) return false;
    for (auto edit = edits_.rbegin(); edit != edits_.rend(); ++edit) Apply(*edit, Inverse(edit->kind), lines);
    return true;
}

bool ListingChange::Redo(std::vector<std::string>& lines) {
    if (!Fits(lines.size(), false)) return false;
    for (Edit& edit : edits_) Apply(edit, edit.kind, lines);
    return true;
}

void ListingChange::AbsorbAfterUndo(ListingChange&& later) {
    // Making this change again first takes the later edits back.
    std::vector<Edit> edits;
    // For example, this change [Insert 2] absorbing a later [Rewrite 5, Erase 1] becomes [Insert
    // 1, Rewrite 5, Insert 2].
    edits.reserve(later.edits_.size() + edits_.size());
    for (auto edit = later.edits_.rbegin(); edit != later.edits_.rend(); ++edit) {
        edits.push_back(std::move(*edit));
        // Each later edit is turned into its inverse, so it is stored in the form that takes it
        // back.
        edits.back().kind = Inverse(edits.back().kind);
    }
    std::move(edits_.begin(), edits_.end(), std::back_inserter(edits));
    edits_ = std::move(edits);
}

void ListingChange::AbsorbAfterRedo(ListingChange&& later) {
    // Appended in order, so a Redo replays this change and then the later one.
    std::move(later.edits_.begin(), later.edits_.end(), std::back_inserter(edits_));
}

void ListingChange::ForEachEdit(bool backwards, const std::function<void(Kind, std::size_t)>& edit) const {
    // Reports each kind and index exactly as Undo (backwards) or Redo would apply them, without
    // touching any listing.
    if (backwards)
        for (auto e = edits_.rbegin(); e != edits_.rend(); ++e) edit(Inverse(e->kind), e->index);
    else
        for (const Edit& e : edits_) edit(e.kind, e.index);
}

}  // namespace tarnwick
