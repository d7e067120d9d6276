/*
 * Checks the command table only through its public functions. Every row except label and remark
 * must carry a distinct opcode written "0x" and two upper-case hex digits, and together these
 * opcodes must be exactly a fixed set of ranges. Jump rows must agree with their operand source
 * and caption. The two code-less rows and tags outside the table must behave as the header says.
 * Each loop walks tags 0..kCommandCount-1 and skips the two special rows through IsInstructionRow.
 */
#include "model/CommandTable.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "model/ParseNumber.h"

using namespace tarnwick;

namespace {

// Label and remark are the only rows without an opcode, so every other tag counts as an
// instruction row here.
bool IsInstructionRow(int tag) { return tag != kLabelTag && tag != kRemarkTag; }

}  // namespace

TEST(CommandTable, OpcodesAreExactlyTheInstructionSet) {
    std::set<int> expected;
    // Inclusive ranges: {0x01, 0x04} adds 0x01, 0x02, 0x03 and 0x04, while gaps such as 0x05..0x07
    // must belong to no row.
    const std::pair<int, int> groups[] = {{0x01, 0x04}, {0x08, 0x0B}, {0x10, 0x13}, {0x18, 0x1B},
                                          {0x1E, 0x26}, {0x28, 0x45}, {0x48, 0x4A}, {0x50, 0x5B}};
    for (auto [first, last] : groups)
        for (int op = first; op <= last; ++op) expected.insert(op);

    std::set<int> seen;
    for (int tag = 0; tag < kCommandCount; ++tag) {
        if (!IsInstructionRow(tag)) continue;
        const std::string& code = CodeText(tag);
        ASSERT_EQ(code.size(), 4u) << tag;
        ASSERT_EQ(code.substr(0, 2), "0x") << tag;
        for (char c : code.substr(2)) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << "Tag " << tag << ": " << code;
        // The second member of insert is false when the opcode is already in the set, so a
        // duplicate fails on its own row and does not just vanish into the final set comparison.
        EXPECT_TRUE(seen.insert(ParseNumber(code)).second) << "opcode twice: " << code;
    }
    EXPECT_EQ(seen, expected);
}

TEST(CommandTable, JumpRowsTakeLabelOperandsAndEndInL) {
    for (int tag = 0; tag < kCommandCount; ++tag) {
        if (!IsInstructionRow(tag)) continue;
        ASSERT_TRUE(OpcodeOf(tag)) << "Tag " << tag;
        // The Op must equal the digits shown, so a row displaying "0x20" must yield opcode 0x20.
        EXPECT_EQ(int(*OpcodeOf(tag)), ParseNumber(CodeText(tag))) << "Tag " << tag;
        const bool jump = IsJump(*OpcodeOf(tag));
        const std::string& source = OperandSource(tag);
        // A jump row, and only a jump row, takes its operand from Edit5 or Edit6 (source "5" or
        // "6").
        EXPECT_EQ(jump, source == "5" || source == "6") << "Tag " << tag;
        // A jump row's listing caption ends in 'L', as in the label row's "Label L", and no other
        // row's caption does.
        EXPECT_EQ(jump, Caption(tag).back() == 'L') << "Tag " << tag;
    }
}

TEST(CommandTable, LabelAndRemarkRowsHoldNoCode) {
    for (int tag : {kLabelTag, kRemarkTag}) {
        EXPECT_EQ(CodeText(tag), std::string(14, ' '));
        EXPECT_FALSE(OpcodeOf(tag)) << tag;
    }
    EXPECT_EQ(Caption(kLabelTag), "Label L");
    EXPECT_EQ(Caption(kRemarkTag), "Rem ");
    EXPECT_EQ(OperandSource(kRemarkTag), "7");
}

TEST(CommandTable, CaptionsKeepTrailingBlanksAndUtf8) {
    // The two escaped bytes are one UTF-8 character; the comparison is byte for byte, so both the
    // encoding and the trailing blank must survive.
    EXPECT_EQ(Caption(TagNumber(Tag::DelayUs)), "Delay \xC2\xB5s = ");
    EXPECT_EQ(Caption(TagNumber(Tag::AFromN)), "A = n ");
    EXPECT_EQ(Caption(TagNumber(Tag::OutXFromA)), "A = out  ");
    EXPECT_EQ(Caption(TagNumber(Tag::ShrAX)), "A = A shr  ");
    EXPECT_EQ(Caption(TagNumber(Tag::DisplayA)), "display A, Pos: ");
}

// The buttons' own captions, blanks and all, where they differ from the listing's.
TEST(CommandTable, ButtonCaptionsKeepTheirOwnBlanks) {
    const struct { Tag tag; const char* button; } cases[] = {
        {Tag::SetA, "A = "},           {Tag::OutXFromA, " out x = A"}, {Tag::DelayUs, "Delay \xC2\xB5s =  "},
        {Tag::AndBm, "A = A And  Bm"}, {Tag::Pwm1FromA, "PWM1=A"},      {Tag::AFromPin0, "A = Pin D0"},
        {Tag::Goto, "Goto L "},        {Tag::OnHiLoGoto, "On H-L Goto"},
    };
    for (const auto& c : cases) EXPECT_EQ(ButtonCaption(TagNumber(c.tag)), c.button);
}

TEST(CommandTable, TagOutsideTableThrows) {
    // -1, the first tag past the table and 65535 all lie outside 0..kCommandCount-1, so each
    // accessor must throw instead of reading past the table.
    for (int tag : {-1, kCommandCount, 65535}) {
        EXPECT_FALSE(IsCommandTag(tag));
        EXPECT_THROW(CodeText(tag), std::out_of_range);
        EXPECT_THROW(Caption(tag), std::out_of_range);
        EXPECT_THROW(OperandSource(tag), std::out_of_range);
        EXPECT_THROW(OpcodeOf(tag), std::out_of_range);
        EXPECT_THROW(ButtonCaption(tag), std::out_of_range);
    }
}
