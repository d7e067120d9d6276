// Label addresses and jump operands, on listings built directly.
#include <gtest/gtest.h>

#include "model/LabelNumber.h"
#include "model/LineRules.h"
#include "model/Program.h"
#include "model/testing/RecordingView.h"

using namespace tarnwick;
using Lines = std::vector<std::string>;

namespace {

// A Nop begins with "0x", so it advances the address counter, but it is no jump, so its operand is
// never touched.
const std::string kNop = "0x4A00  Nop";

// LabelKorrektur reads the text between "L" and the final character, so Label("12") yields the
// number text "12".
std::string Label(const std::string& number) { return kBlanks14 + "L" + number + ":"; }

class LabelResolution : public ::testing::Test {
protected:
    RecordingView view;
    Program program{view};

    // The listing as Open leaves it for these program lines, header first.
    void Load(const Lines& body) {
        // Header and footer frame the body because LabelKorrektur examines neither the first nor
        // the last line.
        program.lines = {kHeader};
        program.lines.insert(program.lines.end(), body.begin(), body.end());
        program.lines.push_back(kFooter);
        program.selected = static_cast<int>(program.lines.size()) - 1;
        program.LabelKorrektur();
    }
};

}  // namespace

TEST_F(LabelResolution, LabelAddressIsTheNumberOfInstructionsAboveIt) {
    // Trace: label 1 comes before any instruction and gets 0; two Nops give label 2 address 2; one
    // more gives label 3 address 3; the three Gotos bring label 4 to 6.
    Load({Label("1"), kNop, kNop, Label("2"), kNop, Label("3"), "0x2000  Goto L1:", "0x2000  Goto L2:",
          "0x2000  Goto L3:", Label("4")});
    EXPECT_EQ(program.LabelTable[1], 0);
    EXPECT_EQ(program.LabelTable[2], 2);
    EXPECT_EQ(program.LabelTable[3], 3);
    EXPECT_EQ(program.LabelTable[4], 6);  // after the last instruction: one past the end
    EXPECT_EQ(program.lines[7], "0x2000  Goto L1:");
    // Only characters 4 and 5 are replaced, with HexByte of the label's address: "0x2000" naming
    // L2, at 2, becomes "0x2002".
    EXPECT_EQ(program.lines[8], "0x2002  Goto L2:");
    EXPECT_EQ(program.lines[9], "0x2003  Goto L3:");
}

TEST_F(LabelResolution, JumpsFollowTheirLabelOnInsertionAndDeletion) {
    // Label 5 follows one Nop, so its address is 1, and both jumps must first be written with
    // operand 01.
    Load({kNop, Label("5"), "0x2200  If A=Bm Goto L5:", "0x1E00  On lo-hi Goto L5:"});
    EXPECT_EQ(program.lines[3], "0x2201  If A=Bm Goto L5:");
    program.selected = 1;
    // A line is added at selection 1, which per the expectations puts a second instruction above
    // label 5; both jump lines then read 02, and the deletion below brings them back to 01.
    program.ZeileEinfuegen(kNop);
    EXPECT_EQ(program.lines[4], "0x2202  If A=Bm Goto L5:");
    EXPECT_EQ(program.lines[5], "0x1E02  On lo-hi Goto L5:");
    program.selected = 1;
    program.ListBox1KeyDown(kDeleteKey);
    EXPECT_EQ(program.lines[3], "0x2201  If A=Bm Goto L5:");
}

TEST_F(LabelResolution, DuplicateLabelTheLowerOneWins) {
    Load({Label("1"), kNop, kNop, Label("1"), "0x2000  Goto L1:"});
    // Both labels are assigned in listing order, so the second "L1", at address 2, overwrites the
    // 0 left by the first.
    EXPECT_EQ(program.lines[5], "0x2002  Goto L1:");
}

TEST_F(LabelResolution, MissingLabelUsesWhatTheTableHolds) {
    Load({kNop, kNop, Label("9"), "0x2000  Goto L7:", "0x2000  Goto L250:", "0x2000  Goto L9:"});
    EXPECT_EQ(program.lines[4], "0x2000  Goto L7:");   // never set
    EXPECT_EQ(program.lines[5], "0x20FA  Goto L250:");  // preset to its own number
    program.selected = 3;
    program.ListBox1KeyDown(kDeleteKey);  // label 9 is gone, its address stays
    program.selected = 1;
    program.ListBox1KeyDown(kDeleteKey);
    // Label 9's line is gone, so resolution no longer assigns label 9 and its entry keeps 2; the
    // Goto still reads 02 even though a Nop above it was deleted.
    EXPECT_EQ(program.lines[4], "0x2002  Goto L9:");
}

TEST_F(LabelResolution, GosubAt240OrMoreIsRewrittenOnceThenNeverAgain) {
    // 245 Nops put label 1 at 245 (0xF5), so the Gosub becomes "0x21F5". From then on its operand
    // starts with "F", and it counts as a call into the built-in subroutines.
    Lines body(245, kNop);
    body.push_back(Label("1"));
    body.push_back("0x2100  Gosub L1:");
    Load(body);
    EXPECT_EQ(program.lines[247], "0x21F5  Gosub L1:");
    program.selected = 1;
    program.ListBox1KeyDown(kDeleteKey);
    EXPECT_EQ(program.LabelTable[1], 244);
    // The label now stands at 244, yet the line keeps F5, because the "0x21F" prefix excludes it
    // from rewriting.
    EXPECT_EQ(program.lines[246], "0x21F5  Gosub L1:");
}

TEST_F(LabelResolution, OnlyTheOperandDigitsChange) {
    // Operand FF becomes 01. The lower-case opcode is still read as a jump, and because only
    // characters 4 and 5 are replaced, "1e" stays lower case.
    Load({kNop, Label("1"), "0x20FF  Goto L1:", "0x1e00  lower-case opcode L1:"});
    EXPECT_EQ(program.lines[3], "0x2001  Goto L1:");
    EXPECT_EQ(program.lines[4], "0x1e01  lower-case opcode L1:");
}

TEST_F(LabelResolution, RewritesExactlyTheJumpOpcodes) {
    // Label 1 stands at address 1; every opcode gets a line naming it.
    Lines body{kNop, Label("1")};
    // Every line has operand 00 and names label 1 at address 1, so exactly the lines whose opcode
    // is a jump should end up with 01.
    for (int code = 0; code <= 0xFF; ++code) body.push_back("0x" + HexByte(uint8_t(code)) + "00  x L1:");
    Load(body);
    for (int code = 0; code <= 0xFF; ++code) {
        // The expected jump opcodes are 0x1E..0x26; every other value must be left alone.
        const bool jump = code >= 0x1E && code <= 0x26;
        EXPECT_EQ(program.lines[3 + code], "0x" + HexByte(uint8_t(code)) + (jump ? "01" : "00") + "  x L1:") << code;
    }
}

TEST_F(LabelResolution, OnlyAGosubAsTheEditorWritesItKeepsABuiltInTarget) {
    Load({kNop, Label("1"), "0x21F7  Gosub L1:", "0x21f7  Gosub L1:", "0x20F7  Goto L1:", "0X21F7  Gosub L1:"});
    EXPECT_EQ(program.lines[3], "0x21F7  Gosub L1:");
    // The prefix comparison is case-sensitive, so "0x21f" does not match "0x21F" and this Gosub is
    // resolved.
    EXPECT_EQ(program.lines[4], "0x2101  Gosub L1:") << "the first five characters decide";
    EXPECT_EQ(program.lines[5], "0x2001  Goto L1:");
    // The upper-case X misses the "0x21F" prefix, yet the line is still taken as a jump, so its
    // operand is rewritten while "0X" stays as written.
    EXPECT_EQ(program.lines[6], "0X2101  Gosub L1:");
}

struct BadLine {
    const char* name;
    std::string line;
    std::string message;
};

class UnreadableLines : public LabelResolution, public ::testing::WithParamInterface<BadLine> {};

TEST_P(UnreadableLines, StopAtTheLineWithAClearMessage) {
    const BadLine& c = GetParam();
    // Presetting 99 shows that the label line above the bad one was processed before the error:
    // the entry ends at 1.
    program.LabelTable[1] = 99;
    try {
        Load({kNop, Label("1"), "0x2000  Goto L1:", c.line, "0x2000  Goto L1:"});
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.what(), c.message);
    }
    EXPECT_EQ(program.LabelTable[1], 1);  // the lines above the bad one were done
    // A bad label line stops the first pass, so no jump is rewritten. A bad jump line stops the
    // second pass after the Goto above it got 01. Either way, the Goto below keeps 00.
    const bool labelLine = c.line.compare(0, 15, kBlanks14 + "L") == 0;
    EXPECT_EQ(program.lines[3], labelLine ? "0x2000  Goto L1:" : "0x2001  Goto L1:");
    EXPECT_EQ(program.lines[5], "0x2000  Goto L1:");
}

// Per these messages, a line without 'L' yields empty number text, "0x2G" reaches the integer
// reader as "$2G", and "$7FFFFFFF" reads as hexadecimal up to the largest int32 before the range
// check refuses it.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableLines,
    ::testing::Values(BadLine{"label_not_integer", Label("1x"), "\"1x\" is an invalid integer"},
                      BadLine{"label_empty", kBlanks14 + "L", "\"\" is an invalid integer"},
                      BadLine{"jump_not_integer", "0x2000  Goto Lx:", "\"x\" is an invalid integer"},
                      BadLine{"jump_without_L", "0x2000  Goto 1:", "\"\" is an invalid integer"},
                      BadLine{"bad_opcode_digits", "0x2G00  Goto L1:", "\"$2G\" is an invalid integer"},
                      BadLine{"label_above_255", Label("256"), "Label number 256 is out of range (0 to 255)"},
                      BadLine{"label_negative", Label("-1"), "Label number -1 is out of range (0 to 255)"},
                      BadLine{"jump_above_255", "0x2000  Goto L300:", "Label number 300 is out of range (0 to 255)"},
                      BadLine{"jump_huge", "0x2100  Gosub L$7FFFFFFF:",
                              "Label number 2147483647 is out of range (0 to 255)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LabelNumber, RangeErrorIsAConversionError) {
    // "$10" is read as hexadecimal, giving 16. Because LabelRangeError derives from
    // ConversionError, one catch of ConversionError handles both failures.
    EXPECT_EQ(ReadLabelNumber("255"), 255);
    EXPECT_EQ(ReadLabelNumber("$10"), 16);
    EXPECT_THROW(ReadLabelNumber("256"), LabelRangeError);
    EXPECT_THROW(ReadLabelNumber("0b1"), ConversionError);
}
