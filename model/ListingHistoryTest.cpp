// Undo and redo on the program: every kind of change taken back and made
// again in order, with its selection, the depth of the history, and label
// resolution after a step.
#include "model/ListingHistory.h"

#include <gtest/gtest.h>

#include "model/CommandTable.h"
#include "model/ParseNumber.h"
#include "model/testing/RecordingView.h"

using namespace tarnwick;
using Lines = std::vector<std::string>;

namespace {

class History : public ::testing::Test {
protected:
    RecordingView view;
    Program program{view};
    ListingHistory history;
    OperandFields fields = StartFields();

    // One action of the user: what it changes becomes an undo step.
    template <class Action>
    void Do(Action action) {
        RecordedChange record(program, history);
        action();
    }
    void Press(Tag tag) {
        Do([&] { program.Button1Click(TagNumber(tag), fields); });
    }

    struct State {
        Lines lines;
        int selected;
    };
    State Now() const { return {program.lines, program.selected}; }
};

}  // namespace

// Undoing action k gives the listing just before it; redoing it gives the
// listing just before action k + 1 (or the last one), with the selection
// the user had made by then.
TEST_F(History, EveryKindOfChangeGoesBackAndForth) {
    std::vector<State> states;
    const auto act = [&](int select, auto action) {
        if (select >= 0) program.selected = select;
        states.push_back(Now());
        action();
    };
    act(-1, [&] { Press(Tag::SetA); });
    act(-1, [&] { Press(Tag::Label); });  // L1 after one instruction
    act(-1, [&] { Press(Tag::Goto); });   // 0x2001  Goto L1:
    act(1, [&] { Press(Tag::Nop); });     // above A = 1: the label moves, the jump is rewritten
    act(2, [&] { Do([&] { program.ListBox1KeyDown(kDeleteKey); }); });  // A = 1 goes, the jump follows
    act(-1, [&] { Do([&] { program.Open("p.fnk", Lines{"0x0105  A = 5", "0x2000  Goto L1:"}); }); });
    act(2, [&] { Do([&] { program.New(fields); }); });
    states.push_back(Now());
    ASSERT_EQ(states[4].lines[4], "0x2002  Goto L1:");

    for (size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(history.CanUndo()) << i;
        const HistoryStep step = history.Undo(program);
        ASSERT_TRUE(step.change);
        EXPECT_TRUE(step.backwards);
        EXPECT_EQ(program.lines, states[i - 1].lines) << "undo to state " << i - 1;
        EXPECT_EQ(program.selected, states[i - 1].selected) << "undo to state " << i - 1;
    }
    EXPECT_FALSE(history.CanUndo());
    for (size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(history.CanRedo()) << i;
        ASSERT_TRUE(history.Redo(program).change);
        EXPECT_EQ(program.lines, states[i].lines) << "redo to state " << i;
        EXPECT_EQ(program.selected, states[i].selected) << "redo to state " << i;
    }
    EXPECT_FALSE(history.CanRedo());
}

TEST_F(History, ChangesOfNothingAreNoStepsAndANewChangeDropsRedo) {
    Do([&] { program.New(fields); });  // the fresh listing again
    program.selected = 0;
    Press(Tag::Nop);  // the header selected: nothing goes in
    EXPECT_FALSE(history.CanUndo());

    program.selected = 1;
    Press(Tag::Nop);
    history.Undo(program);
    ASSERT_TRUE(history.CanRedo());
    Press(Tag::End);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(program.lines, (Lines{kHeader, "0x4900  End", kFooter}));
}

TEST_F(History, OnlyTheLast100ChangesAreKept) {
    const int changes = static_cast<int>(ListingHistory::kDepth) + 20;
    for (int n = 0; n < changes; ++n) Press(Tag::Nop);
    int undone = 0;
    while (history.CanUndo()) history.Undo(program), ++undone;
    EXPECT_EQ(undone, static_cast<int>(ListingHistory::kDepth));
    EXPECT_EQ(program.lines.size(), 2u + 20u);  // the oldest steps went
}

// Label resolution runs after a step; a jump to a label that no longer has
// a line takes the label table's last value, which may have changed since.
// The next step starts from the lines as they are then.
TEST_F(History, LabelResolutionAfterAStepBelongsToIt) {
    fields[5] = "7";
    Press(Tag::Goto);  // no line L7: the table's entry 0
    Press(Tag::Nop);
    program.LabelTable[7] = 9;  // as after a label 7 placed and deleted meanwhile
    history.Undo(program);
    EXPECT_EQ(program.lines, (Lines{kHeader, "0x2009  Goto L7:", kFooter}));
    history.Redo(program);
    EXPECT_EQ(program.lines, (Lines{kHeader, "0x2009  Goto L7:", "0x4A00  Nop", kFooter}));
    history.Undo(program);
    history.Undo(program);
    EXPECT_EQ(program.lines, (Lines{kHeader, kFooter}));
    history.Redo(program);
    EXPECT_EQ(program.lines, (Lines{kHeader, "0x2009  Goto L7:", kFooter}));
}

// An unreadable label stops resolution after a step as after any change:
// the step is done, and the error comes with it.
TEST_F(History, ALabelErrorAfterAStepIsReportedWithIt) {
    EXPECT_THROW(Do([&] { program.Open("p.fnk", Lines{"0x0101  A = 1", kBlanks14 + "L0xZZ:"}); }), ConversionError);
    EXPECT_THROW(Press(Tag::Nop), ConversionError);
    const HistoryStep step = history.Undo(program);
    ASSERT_TRUE(step.change);
    EXPECT_TRUE(step.labelError);
    EXPECT_EQ(program.lines.size(), 5u);
}

// A listing changed behind the history's back (its number of lines no
// longer fits the steps) is never edited out of bounds: the history goes.
TEST_F(History, LinesThatNoLongerFitClearTheHistory) {
    Press(Tag::Nop);
    Press(Tag::Nop);
    program.lines.erase(program.lines.begin() + 1, program.lines.end() - 1);
    program.selected = 1;
    const Lines before = program.lines;
    EXPECT_FALSE(history.Undo(program).change);
    EXPECT_EQ(program.lines, before);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}
