/*
 * Checks the help texts against the command table: how a tooltip is built from caption, meaning
 * and operand kind, which Edit field a command's operand source names, and that each meaning fits
 * one row of a markdown table. It also checks that tags outside the table throw std::out_of_range.
 */
#include "model/CommandHelp.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "model/CommandTable.h"

namespace tarnwick {
namespace {

TEST(CommandHelp, TooltipNamesCaptionMeaningAndField) {
    // Tag 17 has operand source "5", so its tooltip names a label number. Nop, tag 56, has source
    // "0", so its tooltip has no operand part.
    EXPECT_EQ(CommandTooltip(17), "Goto L \u2014 jump to label L (operand: the label number in this row's field)");
    EXPECT_EQ(CommandTooltip(56), "Nop \u2014 do nothing");
    EXPECT_EQ(CommandTooltip(57),
              "Rem \u2014 remark: a line of text for the reader; no instruction (operand: the remark text in this row's field)");
    EXPECT_EQ(CommandTooltip(68), "A = A shr \u2014 A := A shifted right by k bits (0 for k from 8 to 31) "
                                  "(operand: the number in this row's field)");
}

TEST(CommandHelp, FieldFollowsTheOperandSource) {
    // The Edit number is the row's operand-source digit. Tag 24 (A = A + 1) has source "0", which
    // gives "none".
    const struct { int tag; const char* field; } cases[] = {
        {0, "Edit1: number"}, {4, "Edit2: number"}, {12, "Edit4: number"},
        {20, "Edit6: label number"}, {16, "Edit5: label number"}, {24, "none"},
        {68, "Edit4: number"}, {69, "Edit3: number"}, {71, "Edit6: label number"},
    };
    for (const auto& c : cases) EXPECT_EQ(OperandField(c.tag), c.field) << "tag " << c.tag;
}

// The reference is a markdown table: every meaning must be one non-empty line.
TEST(CommandHelp, EveryCommandHasOneLineMeaning) {
    for (int tag = 0; tag < kCommandCount; ++tag) {
        const std::string& meaning = CommandMeaning(tag);
        EXPECT_FALSE(meaning.empty()) << "tag " << tag;
        EXPECT_EQ(meaning.find('\n'), std::string::npos) << "tag " << tag;
        // A trailing blank left in a caption would show up in the reference and in the tooltips.
        EXPECT_NE(TrimmedCaption(tag).back(), ' ') << "tag " << tag;
    }
}

TEST(CommandHelp, RefusesTagsOutsideTheTable) {
    // kCommandCount itself is the first Tag past the table.
    for (int tag : {-1, kCommandCount, 65535}) {
        EXPECT_THROW(CommandMeaning(tag), std::out_of_range);
        EXPECT_THROW(CommandTooltip(tag), std::out_of_range);
    }
}

}  // namespace
}  // namespace tarnwick
