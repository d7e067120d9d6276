/*
 * Keeps two stacks of changes. A step takes the latest change from one stack, applies it to the
 * program's lines, swaps the selection it stores for the current one, and pushes it onto the other
 * stack. Label resolution then runs while recording into a separate change, and that change is
 * folded into the same step. RecordedChange brackets one user action: it records from construction
 * and hands a non-empty change to Changed when it is destroyed.
 */
#include "model/ListingHistory.h"

namespace tarnwick {

void ListingHistory::Changed(ListingChange change) {
    redo_.clear();
    undo_.push_back(std::move(change));
    // With kDepth 100, the 101st change drops the first one, so at most 100 undos remain.
    if (undo_.size() > kDepth) undo_.pop_front();
}

HistoryStep ListingHistory::Undo(Program& program) { return Step(program, undo_, redo_, true); }
HistoryStep ListingHistory::Redo(Program& program) { return Step(program, redo_, undo_, false); }

HistoryStep ListingHistory::Step(Program& program, std::deque<ListingChange>& from, std::deque<ListingChange>& to,
                                 bool back) {
    ListingChange& change = from.back();
    if (!(back ? change.Undo(program.lines) : change.Redo(program.lines))) {
        // Both stacks describe the same lines, so once one change no longer fits, neither does the
        // other.
        undo_.clear();
        redo_.clear();
        return {};
    }
    const int selectedNow = program.selected;
    program.selected = back ? change.selectedBefore() : change.selectedAfter();
    back ? change.SetSelectedAfter(selectedNow) : change.SetSelectedBefore(selectedNow);
    to.push_back(std::move(change));
    from.pop_back();
    ListingChange& stepped = to.back();

    HistoryStep step{&stepped, back, nullptr};
    ListingChange resolved;
    // Recording into a separate change lets the resolution's edits be absorbed after the step
    // rather than interleaved with it.
    program.RecordInto(&resolved);
    try {
        program.LabelKorrektur();
    } catch (...) {
        step.labelError = std::current_exception();
    }
    program.RecordInto(nullptr);
    back ? stepped.AbsorbAfterUndo(std::move(resolved)) : stepped.AbsorbAfterRedo(std::move(resolved));
    return step;
}

RecordedChange::RecordedChange(Program& program, ListingHistory& history)
    : program_(program), history_(history), change_(program.selected) {
    program_.RecordInto(&change_);
}

RecordedChange::~RecordedChange() {
    program_.RecordInto(nullptr);
    change_.SetSelectedAfter(program_.selected);
    if (!change_.Empty()) history_.Changed(std::move(change_));
}

}  // namespace tarnwick
