#include "model/ListingHistory.h"

#include <gtest/gtest.h>

using tarnwick::ListingHistory;
using Lines = std::vector<std::string>;

namespace {

// The listing after `n` entries: header, lines "1".."n", footer.
Lines After(int n) {
    Lines lines{"<<<"};
    for (int i = 1; i <= n; ++i) lines.push_back(std::to_string(i));
    lines.push_back(">>>");
    return lines;
}

}  // namespace

TEST(ListingHistory, UndoAndRedoRoundTrip) {
    ListingHistory history;
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    for (int n = 0; n < 3; ++n) history.Changed(After(n), n + 1);

    Lines now = After(3);
    int selected = 4;
    for (int n = 2; n >= 0; --n) {
        ASSERT_TRUE(history.CanUndo());
        const auto back = history.Undo(now, selected);
        now = back.Lines();
        selected = back.Selected();
        EXPECT_EQ(now, After(n));
        EXPECT_EQ(selected, n + 1);
    }
    EXPECT_FALSE(history.CanUndo());
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(history.CanRedo());
        const auto forward = history.Redo(now, selected);
        now = forward.Lines();
        selected = forward.Selected();
        EXPECT_EQ(now, After(n));
        EXPECT_EQ(selected, n + 1);
    }
    EXPECT_FALSE(history.CanRedo());
}

TEST(ListingHistory, NewChangeDropsRedoAndDepthIsKept) {
    ListingHistory history;
    history.Changed(After(0), 1);
    history.Undo(After(1), 2);
    ASSERT_TRUE(history.CanRedo());
    history.Changed(After(0), 1);
    EXPECT_FALSE(history.CanRedo());

    ListingHistory deep;
    const int changes = static_cast<int>(ListingHistory::kDepth) + 20;
    for (int n = 0; n < changes; ++n) deep.Changed(After(n), 0);
    Lines now = After(changes);
    int undone = 0;
    while (deep.CanUndo()) now = deep.Undo(now, 0).Lines(), ++undone;
    EXPECT_EQ(undone, static_cast<int>(ListingHistory::kDepth));
    EXPECT_EQ(now, After(changes - static_cast<int>(ListingHistory::kDepth)));  // the oldest steps went
}

TEST(ListingHistory, StatesKeepLongLinesWhole) {
    const std::string remark = "              Rem " + std::string(3'000'000, 'r');
    ListingHistory history;
    history.Changed(Lines{"<<<", remark, ">>>"}, 2);
    const auto back = history.Undo(Lines{"<<<", remark, "x", ">>>"}, 3);
    EXPECT_TRUE(back.SameLines(Lines{"<<<", remark, ">>>"}));
    EXPECT_FALSE(back.SameLines(Lines{"<<<", remark + "!", ">>>"}));
    EXPECT_EQ(history.Redo(back.Lines(), 2).Lines(), (Lines{"<<<", remark, "x", ">>>"}));
}
