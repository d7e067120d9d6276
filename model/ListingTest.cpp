// The listing with its selection: start-up, New, Open, insertion, deletion.
#include <gtest/gtest.h>

#include "model/Program.h"
#include "model/testing/RecordingView.h"

using namespace tarnwick;
using Lines = std::vector<std::string>;

namespace {

// Each test gets a fresh program wired to a recording view, which counts how often the simulator
// was closed and collects the messages shown.
class Listing : public ::testing::Test {
protected:
    RecordingView view;
    Program program{view};
};

}  // namespace

// A fresh listing holds only the header and the footer, with the footer selected so that the first
// entry lands before it. The label table is zero except entries 240 to 255, which hold their own
// index.
TEST_F(Listing, StartsWithFrameFooterSelectedAndPresetLabelTable) {
    EXPECT_EQ(program.lines, (Lines{kHeader, kFooter}));
    EXPECT_EQ(program.selected, 1);
    for (int k = 0; k < 256; ++k) EXPECT_EQ(program.LabelTable[k], k >= 240 ? k : 0) << k;
}

// Each insertion goes in at the selected index and pushes the footer down, so the selection
// follows the footer. After three entries it is at 4 (header, three lines), and topIndex follows
// it. Every insertion counts one address and closes the simulator once.
TEST_F(Listing, EntriesAppendInOrderBeforeTheSelectedFooter) {
    for (const char* line : {"0x0101  A = 1", "0x0102  A = 2", "0x0103  A = 3"}) program.ZeileEinfuegen(line);
    EXPECT_EQ(program.lines, (Lines{kHeader, "0x0101  A = 1", "0x0102  A = 2", "0x0103  A = 3", kFooter}));
    EXPECT_EQ(program.selected, 4);
    EXPECT_EQ(program.topIndex, 4);
    EXPECT_EQ(program.AddressCounter, 3);
    EXPECT_EQ(view.simulatorClosed, 3);
}

// Index 2 held A = 3. Inserting there shifts it to 3, and the selection moves with it.
TEST_F(Listing, InsertionAboveSelectedLineKeepsTheSelectionOnIt) {
    program.ZeileEinfuegen("0x0101  A = 1");
    program.ZeileEinfuegen("0x0103  A = 3");
    program.selected = 2;
    program.ZeileEinfuegen("0x0102  A = 2");
    EXPECT_EQ(program.lines, (Lines{kHeader, "0x0101  A = 1", "0x0102  A = 2", "0x0103  A = 3", kFooter}));
    EXPECT_EQ(program.lines[program.selected], "0x0103  A = 3");
}

// With selection -1, 0 (the header) or 99 (past the end), nothing goes in, yet the counter still
// rises by one and resolution still runs. Resolution sets LabelTable[1] back to 0, since no
// instruction stands above L1:.
TEST_F(Listing, NoUsableSelectionInsertsNothingButCountsAndResolves) {
    program.ZeileEinfuegen(kBlanks14 + "L1:");
    program.ZeileEinfuegen("0x2000  Goto L1:");
    const Lines before = program.lines;
    for (int selection : {-1, 0, 99}) {
        program.selected = selection;
        program.LabelTable[1] = 7;  // LabelKorrektur must set it back from the listing
        const int32_t counter = program.AddressCounter;
        program.ZeileEinfuegen("0x0101  A = 1");
        EXPECT_EQ(program.lines, before) << selection;
        EXPECT_EQ(program.AddressCounter, counter + 1);
        EXPECT_EQ(program.LabelTable[1], 0);
    }
}

// Deleting index 1 moves A = 2 up into it, and it stays selected.
TEST_F(Listing, DeleteRemovesProgramLineAndSelectsTheOneMovingUp) {
    for (const char* line : {"0x0101  A = 1", "0x0102  A = 2"}) program.ZeileEinfuegen(line);
    program.selected = 1;
    program.ListBox1KeyDown(kDeleteKey);
    EXPECT_EQ(program.lines, (Lines{kHeader, "0x0102  A = 2", kFooter}));
    EXPECT_EQ(program.selected, 1);
    EXPECT_EQ(program.AddressCounter, 2);  // deletion does not count back
}

// Delete on the header (0), the footer (2), no selection (-1) or past the end (5), and keys 8 and
// 45, all leave the lines unchanged. The count is reset each round because every call still closes
// the simulator exactly once.
TEST_F(Listing, DeleteOnFrameOrWithoutSelectionAndOtherKeysChangeNothing) {
    program.ZeileEinfuegen("0x0101  A = 1");
    const Lines before = program.lines;
    const struct {
        int selection;
        int key;
    } cases[] = {{0, kDeleteKey}, {2, kDeleteKey}, {-1, kDeleteKey}, {5, kDeleteKey}, {1, 8}, {1, 45}};
    for (const auto& c : cases) {
        view.simulatorClosed = 0;
        program.selected = c.selection;
        program.ListBox1KeyDown(c.key);
        EXPECT_EQ(program.lines, before) << c.selection << " " << c.key;
        EXPECT_EQ(view.simulatorClosed, 1) << "every key closes the simulator";
    }
}

// New rebuilds only the frame and zeroes both counters. It sets operand fields 5 and 6 to 0 and 1,
// while LabelTable and EnteredN keep the values set here.
TEST_F(Listing, NewRebuildsFrameAndKeepsLabelTableAndEnteredValues) {
    OperandFields fields = StartFields();
    fields[5] = "7";
    fields[6] = "9";
    program.ZeileEinfuegen(kBlanks14 + "L3:");
    program.ZeileEinfuegen("0x0101  A = 1");
    program.LabelTable[3] = 42;
    program.EnteredN = 200;
    program.New(fields);
    EXPECT_EQ(program.lines, (Lines{kHeader, kFooter}));
    EXPECT_EQ(program.selected, 1);
    EXPECT_EQ(program.AddressCounter, 0);
    EXPECT_EQ(program.LabelCounter, 0);
    EXPECT_EQ(fields[5], "0");
    EXPECT_EQ(fields[6], "1");
    EXPECT_EQ(program.LabelTable[3], 42);
    EXPECT_EQ(program.EnteredN, 200);
    EXPECT_GE(view.simulatorClosed, 1);
}

// Open puts the file name, after two blanks, above a new header and drops the too-short lines ""
// and "x". It keeps the file's own header as an ordinary line and appends the selected footer at
// 6. The earlier insertion's count is gone, and Goto L1 becomes 0x2002 because two instructions
// precede L1:.
TEST_F(Listing, OpenFramesFileLinesDropsShortOnesAndResolvesLabels) {
    program.ZeileEinfuegen("0x0101  A = 1");
    program.Open("prog.fnk", {"0x2000  Goto L1:", "", "x", "0x0101  A = 1", kBlanks14 + "L1:", kHeader});
    EXPECT_EQ(program.lines, (Lines{"  prog.fnk", kHeader, "0x2002  Goto L1:", "0x0101  A = 1", kBlanks14 + "L1:",
                                    kHeader, kFooter}));
    EXPECT_EQ(program.selected, 6);
    EXPECT_EQ(program.AddressCounter, 0);
    EXPECT_TRUE(view.messages.empty());
}

// The file-name line at 0 is frame, so deleting there and inserting there do nothing. The header
// at 1 is then deleted like any program line.
TEST_F(Listing, AfterOpenTheFileNameLineStaysButTheHeaderCanGo) {
    program.Open("prog.fnk", {"0x0101  A = 1"});
    program.selected = 0;
    program.ListBox1KeyDown(kDeleteKey);
    program.ZeileEinfuegen("0x0102  A = 2");
    EXPECT_EQ(program.lines, (Lines{"  prog.fnk", kHeader, "0x0101  A = 1", kFooter}));
    program.selected = 1;
    program.ListBox1KeyDown(kDeleteKey);
    EXPECT_EQ(program.lines, (Lines{"  prog.fnk", "0x0101  A = 1", kFooter}));
}

// 256 instructions open without a word, while 257 bring exactly one warning.
TEST_F(Listing, OpeningMoreThan256InstructionsWarns) {
    program.Open("big.fnk", Lines(256, "0x4A00  Nop"));
    EXPECT_TRUE(view.messages.empty());
    program.Open("big.fnk", Lines(257, "0x4A00  Nop"));
    EXPECT_EQ(view.messages, Lines{"More than 256 instructions: addresses above 255 do not fit"});
}
