// Command entry by Tag: the composed line, label numbering, warnings, refusals.
#include <gtest/gtest.h>

#include <optional>

#include "model/Opcode.h"
#include "model/ParseNumber.h"
#include "model/Program.h"
#include "model/testing/RecordingView.h"

using namespace tarnwick;
using Lines = std::vector<std::string>;

namespace {

// The exact message expected when an instruction goes in past the 256th one.
const std::string kTooLong = "More than 256 instructions: addresses above 255 do not fit";

// Each test starts from a new Program that reports to a RecordingView, with the start texts in the
// fields. The fields persist across clicks, so a later click sees what an earlier one wrote, such
// as Edit5 after a label.
class CommandEntry : public ::testing::Test {
protected:
    RecordingView view;
    Program program{view};
    OperandFields fields = StartFields();

    // Field 0 means "set no field", because the Edit fields are numbered from 1.
    void Click(int tag, int field = 0, const std::string& text = "") {
        if (field) fields[field] = text;
        program.Button1Click(tag, fields);
    }
    void Click(Tag tag, int field = 0, const std::string& text = "") { Click(TagNumber(tag), field, text); }
};

// One parameter row; the name-returning lambda below uses name as the test's name suffix.
struct Composition {
    const char* name;
    Tag tag;
    int field;  // 0: the start texts
    const char* text;
    std::string line;
};

class ComposedLines : public CommandEntry, public ::testing::WithParamInterface<Composition> {};

}  // namespace

// One click in an empty program must give exactly header, the new line and footer, with no
// message.
TEST_P(ComposedLines, AppendsTheExactLine) {
    const Composition& c = GetParam();
    Click(c.tag, c.field, c.text);
    EXPECT_EQ(program.lines, (Lines{kHeader, c.line, kFooter}));
    EXPECT_TRUE(view.messages.empty());
}

// The operand byte is the low eight bits of the parsed value, while the text stays as typed: 300
// gives 0x2C, -1 gives 0xFF, and "12a" gives 00 but is still shown. Edit2 and Edit4 start as "255"
// and "250". Jumps carry 00 because a new LabelTable holds 0.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, ComposedLines,
    ::testing::Values(Composition{"decimal", Tag::SetA, 1, "300", "0x012C  A = 300"},
                      Composition{"hex_as_typed", Tag::SetA, 1, "0x1F", "0x011F  A = 0x1F"},
                      Composition{"negative", Tag::SetA, 1, "-1", "0x01FF  A = -1"},
                      Composition{"mistyped_decimal_is_0", Tag::SetA, 1, "12a", "0x0100  A = 12a"},
                      Composition{"edit2", Tag::SetPout, 0, "", "0x08FF  Pout = 255"},
                      Composition{"edit3_binary", Tag::SetPwm1, 3, "0b101", "0x1005  PWM1 = 0b101"},
                      Composition{"edit4_micro", Tag::DelayUs, 0, "", "0x18FA  Delay \xC2\xB5s = 250"},
                      Composition{"two_blank_caption", Tag::ShlAX, 3, "3", "0x5B03  A = A shl  3"},
                      Composition{"edit4_shr", Tag::ShrAX, 4, "2", "0x5A02  A = A shr  2"},
                      Composition{"no_operand", Tag::Nop, 0, "", "0x4A00  Nop"},
                      Composition{"no_operand_trailing_blank", Tag::AFromN, 0, "", "0x5100  A = n "},
                      Composition{"jump_edit5", Tag::Goto, 5, "0", "0x2000  Goto L0:"},
                      Composition{"jump_edit6", Tag::IfAAboveBmGoto, 0, "", "0x2300  If A>Bm Goto L1:"},
                      Composition{"edge_jump", Tag::OnHiLoGoto, 0, "", "0x1F00  On hi-lo Goto L1:"},
                      Composition{"remark", Tag::Remark, 7, "Name", std::string(14, ' ') + "Rem Name"},
                      Composition{"label", Tag::Label, 0, "", std::string(14, ' ') + "L1:"}),
    [](const auto& info) { return std::string(info.param.name); });

// Edit5 "0" makes label 1 and sets Edit5 and Edit6 to "1"; the next click reads "1" and makes L2.
// "abc" parses as 0 and gives L1 again, placed after the selected line. AddressCounter goes back
// to 0 after each label.
TEST_F(CommandEntry, LabelCommandNumbersLabelsFromEdit5) {
    Click(Tag::Label, 5, "0");
    EXPECT_EQ(fields[5], "1");
    EXPECT_EQ(fields[6], "1");
    Click(Tag::Label);
    EXPECT_EQ(program.lines, (Lines{kHeader, kBlanks14 + "L1:", kBlanks14 + "L2:", kFooter}));
    EXPECT_EQ(program.LabelCounter, 2);
    Click(Tag::Label, 5, "abc");
    EXPECT_EQ(program.lines[3], kBlanks14 + "L1:");
    EXPECT_EQ(program.AddressCounter, 0);  // labels are no instructions
}

// Three Nops take addresses 0 to 2, so the label after them holds 3 and Goto L1 becomes 0x2003.
// AddressCounter 4 counts the three Nops and the Goto only.
TEST_F(CommandEntry, JumpCarriesItsLabelsAddress) {
    for (int i = 0; i < 3; ++i) Click(Tag::Nop);
    Click(Tag::Label, 5, "0");
    Click(Tag::Remark);  // a remark is no instruction either
    Click(Tag::Goto);
    EXPECT_EQ(program.lines[6], "0x2003  Goto L1:");
    EXPECT_EQ(program.AddressCounter, 4);
}

// Each case first sets n or m where given, then clears the messages and enters the command. A
// warning appears only above 127 for n, above 15 for m and above 7 for x, and the line goes in
// either way. -500 is not above 127, so no warning. "0xFFFFFFFF" draws no warning, yet its low
// byte is 0xFF.
TEST_F(CommandEntry, RangeWarningsAreAdvisory) {
    const struct {
        std::optional<Tag> setTag;
        const char* setText;
        Tag tag;
        int field;
        const char* text;
        const char* message;
        const char* line;
    } cases[] = {
        {Tag::SetN, "200", Tag::AFromBnPlus, 0, "", "n max. = 127 bei Em = A", "0x3A00  A = [Bn+]"},
        {Tag::SetN, "128", Tag::BnPlusFromA, 0, "", "n max. = 127 bei Em = A", "0x3B00  [Bn+] = A"},
        {Tag::SetN, "127", Tag::BnPlusFromA, 0, "", nullptr, "0x3B00  [Bn+] = A"},
        {Tag::SetN, "-500", Tag::AFromBnPlus, 0, "", nullptr, "0x3A00  A = [Bn+]"},
        {Tag::SetM, "16", Tag::BmFromA, 0, "", "m max. = 15 bei Em = A", "0x5600  Bm = A "},
        {Tag::SetM, "15", Tag::AFromBm, 0, "", nullptr, "0x5500  A = Bm "},
        {std::nullopt, "", Tag::AFromInX, 1, "8", "x max. = 7 bei A = in x", "0x5708  A = in 8"},
        {std::nullopt, "", Tag::AFromInX, 1, "7", nullptr, "0x5707  A = in 7"},
        {std::nullopt, "", Tag::OutXFromA, 2, "9", "x max. = 7 bei A = out x", "0x5909  A = out  9"},
        {std::nullopt, "", Tag::OutXFromA, 2, "0xFFFFFFFF", nullptr, "0x59FF  A = out  0xFFFFFFFF"},
    };
    for (const auto& c : cases) {
        if (c.setTag) Click(*c.setTag, 1, c.setText);
        view.messages.clear();
        Click(c.tag, c.field, c.text);
        EXPECT_EQ(view.messages, c.message ? Lines{c.message} : Lines{}) << c.line;
        // The entry lands just above the footer, because the selection follows each new line.
        EXPECT_EQ(program.lines[program.lines.size() - 2], c.line);
    }
}

// EnteredN is kept through New and Open, so the stale n of 200 still triggers the warning.
TEST_F(CommandEntry, EnteredValuesOutliveNewAndOpen) {
    Click(Tag::SetN, 1, "200");
    program.New(fields);
    program.Open("x.fnk", {});
    Click(Tag::AFromBnPlus);
    EXPECT_EQ(view.messages, Lines{"n max. = 127 bei Em = A"});
}

TEST_F(CommandEntry, GosubToBuiltInSubroutineKeepsItsOperand) {
    // Label 247 is a built-in subroutine. After a label L247 is placed at the top and another
    // command goes in, the Gosub must still carry 0xF7, not that label's address.
    Click(Tag::Gosub, 5, "247");
    EXPECT_EQ(program.lines[1], "0x21F7  Gosub L247:");
    program.lines.insert(program.lines.begin() + 1, kBlanks14 + "L247:");
    program.selected = 1;
    Click(Tag::Nop);
    EXPECT_EQ(program.lines[3], "0x21F7  Gosub L247:");
}

// Each case puts "0xZZ" into the field its command reads. A ConversionError must escape
// Button1Click before anything changes: the lines, AddressCounter (1, from the Nop), EnteredN, the
// field itself, and Edit6 still at "1".
TEST_F(CommandEntry, InvalidHexStopsTheEntryBeforeAnyChange) {
    Click(Tag::Nop);
    const Lines before = program.lines;
    const struct {
        Tag tag;
        int field;
        const char* message;
    } cases[] = {{Tag::SetA, 1, "\"$ZZ\" is an invalid integer"},
                 {Tag::SetN, 1, "\"$ZZ\" is an invalid integer"},
                 {Tag::Label, 5, "\"$ZZ\" is an invalid integer"},
                 {Tag::Goto, 5, "\"$ZZ\" is an invalid integer"}};
    for (const auto& c : cases) {
        fields = StartFields();
        fields[c.field] = "0xZZ";
        try {
            program.Button1Click(TagNumber(c.tag), fields);
            ADD_FAILURE() << "no error for Tag " << TagNumber(c.tag);
        } catch (const ConversionError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(program.lines, before);
        EXPECT_EQ(program.AddressCounter, 1);
        EXPECT_EQ(program.EnteredN, 0);
        EXPECT_EQ(fields[c.field], "0xZZ");
        EXPECT_EQ(fields[6], "1");
    }
}

// With selection 0, nothing is inserted, yet AddressCounter still rises from 3 to 4. The label
// still renumbers Edit5 and Edit6 from "6" to "7". Because no line went in, LabelTable[7] takes
// AddressCounter's value, 4.
TEST_F(CommandEntry, WithoutUsableSelectionOnlyTheLineIsMissing) {
    for (int i = 0; i < 3; ++i) Click(Tag::Nop);
    const Lines before = program.lines;
    program.selected = 0;
    Click(Tag::Nop);
    EXPECT_EQ(program.AddressCounter, 4);
    Click(Tag::Label, 5, "6");
    EXPECT_EQ(program.lines, before);
    EXPECT_EQ(fields[5], "7");
    EXPECT_EQ(fields[6], "7");
    EXPECT_EQ(program.LabelTable[7], 4);
}

// A label's number is its field cast to 16 bits plus one: "255" gives 256, "-1" gives 65535 + 1 =
// 65536, and "65535" also gives 65536. A jump uses the parsed number directly, so "-1" stays -1
// and "0x100" is 256. The saved copy proves that the program did not change at all.
TEST_F(CommandEntry, LabelNumbersOutsideTheTableAreRefused) {
    Click(Tag::Nop);
    const struct {
        Tag tag;
        int field;
        const char* text;
        const char* message;
    } cases[] = {
        {Tag::Label, 5, "255", "Label number 256 is out of range (0 to 255)"},
        {Tag::Label, 5, "-1", "Label number 65536 is out of range (0 to 255)"},
        {Tag::Label, 5, "65535", "Label number 65536 is out of range (0 to 255)"},
        {Tag::Goto, 5, "256", "Label number 256 is out of range (0 to 255)"},
        {Tag::Gosub, 5, "-1", "Label number -1 is out of range (0 to 255)"},
        {Tag::IfABelowBmGoto, 6, "0x100", "Label number 256 is out of range (0 to 255)"},
        {Tag::OnLoHiGoto, 5, "2147483647", "Label number 2147483647 is out of range (0 to 255)"},
    };
    for (const auto& c : cases) {
        const Program saved = program;
        fields = StartFields();
        view.messages.clear();
        Click(c.tag, c.field, c.text);
        EXPECT_EQ(view.messages, Lines{c.message}) << c.text;
        EXPECT_EQ(program.lines, saved.lines);
        EXPECT_EQ(program.LabelTable, saved.LabelTable);
        EXPECT_EQ(program.LabelCounter, saved.LabelCounter);
        EXPECT_EQ(program.AddressCounter, saved.AddressCounter);
        EXPECT_EQ(fields[c.field], c.text);
    }
}

TEST_F(CommandEntry, JumpLabelTextMustReadBackStrictly) {
    // ParseNumber would take these (as 0 or 3), but the line could not be
    // resolved afterwards; the entry stops with the invalid-integer error.
    for (const char* text : {"abc", "0b11", "", "12 "}) {
        const Lines before = program.lines;
        fields = StartFields();
        fields[5] = text;
        EXPECT_THROW(program.Button1Click(TagNumber(Tag::Goto), fields), ConversionError) << "'" << text << "'";
        EXPECT_EQ(program.lines, before);
    }
    // "$0A" passes the strict read and is kept in the line as typed; its operand is 00 because
    // that table entry is still 0.
    Click(Tag::Goto, 5, "$0A");
    EXPECT_EQ(program.lines[1], "0x2000  Goto L$0A:");
    Click(Tag::Nop);  // the listing still resolves
}

// 256 Nops fill addresses 0 to 255 without a message. The 257th instruction warns but still lands
// at index 257, right after the header. Labels and remarks do not count. With no usable selection
// no line goes in, so no warning is given either.
TEST_F(CommandEntry, ProgramBeyond256InstructionsWarnsButEnters) {
    for (int i = 0; i < 256; ++i) Click(Tag::Nop);
    EXPECT_TRUE(view.messages.empty());
    Click(Tag::IncA);
    EXPECT_EQ(view.messages, Lines{kTooLong});
    EXPECT_EQ(program.lines[257], "0x2800  A = A + 1");
    Click(Tag::Label);
    Click(Tag::Remark);
    EXPECT_EQ(view.messages.size(), 1u) << "labels and remarks are no instructions";
    program.selected = 0;
    Click(Tag::Nop);
    EXPECT_EQ(view.messages.size(), 1u) << "nothing went in";
}

TEST_F(CommandEntry, GosubToLabelAfterDeletionsUsesTheLabelsRealAddress) {
    // AddressCounter is not lowered by deletions, so it no longer matches the
    // label's address; a Gosub composed from it would freeze at 0xF5.
    for (int i = 0; i < 245; ++i) Click(Tag::Nop);
    for (int i = 0; i < 240; ++i) {
        program.selected = 1;
        program.ListBox1KeyDown(kDeleteKey);
    }
    // After the deletions only five Nops remain, at addresses 0 to 4, so L1 sits at 5 and the
    // Gosub must read 0x2105. AddressCounter, still at 245, would give 0xF5.
    program.selected = static_cast<int>(program.lines.size()) - 1;
    Click(Tag::Label, 5, "0");
    Click(Tag::Gosub);
    EXPECT_EQ(program.lines.back(), kFooter);
    EXPECT_EQ(program.lines[program.lines.size() - 2], "0x2105  Gosub L1:");
}

TEST_F(CommandEntry, UnknownTagChangesNothing) {
    const Lines before = program.lines;
    // -1, kCommandCount (72) and 65535 all fail IsCommandTag, so Button1Click returns before it
    // touches anything.
    for (int tag : {-1, 72, 65535}) Click(tag);
    EXPECT_EQ(program.lines, before);
    EXPECT_EQ(program.AddressCounter, 0);
}
