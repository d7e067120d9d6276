#pragma once
// Undo and redo for the listing: the user's last changes, each kept as the
// edits that made it (ListingChange), never as a copy of the listing.
#include <cstddef>
#include <deque>
#include <exception>

#include "model/ListingChange.h"
#include "model/Program.h"

namespace tarnwick {

// A change just taken back or made again.
struct HistoryStep {
    const ListingChange* change = nullptr;  // none: the lines did not fit it, and the history is cleared
    bool backwards = false;                 // taken back (Undo)
    std::exception_ptr labelError;          // label resolution failed afterwards; the lines stay
};

class ListingHistory {
public:
    static constexpr std::size_t kDepth = 100;

    // A change the user made; it drops what could be redone, and beyond
    // kDepth steps the oldest goes.
    void Changed(ListingChange change);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // Takes the latest change back from the program's listing (makes the
    // next one again) and selects the line selected then; the selection now
    // is what the opposite step restores. Then the labels are resolved again,
    // as after any change, and what that rewrites joins the step. Only when
    // CanUndo (CanRedo); the step stays valid until the history changes.
    HistoryStep Undo(Program& program);
    HistoryStep Redo(Program& program);

private:
    std::deque<ListingChange> undo_, redo_;

    HistoryStep Step(Program& program, std::deque<ListingChange>& from, std::deque<ListingChange>& to, bool back);
};

// Records what `program` changes while it lives; at its end a change that
// changed any line becomes the latest step of `history`, also when it ends
// by an exception half-way.
class RecordedChange {
public:
    RecordedChange(Program& program, ListingHistory& history);
    ~RecordedChange();
    RecordedChange(const RecordedChange&) = delete;
    RecordedChange& operator=(const RecordedChange&) = delete;

    const ListingChange& change() const { return change_; }

private:
    Program& program_;
    ListingHistory& history_;
    ListingChange change_;
};

}  // namespace tarnwick
