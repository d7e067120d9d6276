// Loading instruction words into the simulator memory: from the listing
// ("simulate") and as words (the virtual board's uploads).
#include <gtest/gtest.h>

#include "sim/HeadlessSimulator.h"
#include "model/ParseNumber.h"
#include "sim/testing/TestListing.h"

namespace tarnwick {
namespace {

using test::Instruction;
using test::Listing;
using test::ProgramOf;

// Indented label and remark lines carry no "0x" word and take no address.
const std::string kLabel = std::string(14, ' ') + "L1:";
const std::string kRemark = std::string(14, ' ') + "Rem Name";

TEST(Loader, LoadsTheWordsAndEchoesThemLikeAnUpload) {
    HeadlessSimulator h;
    h.listing = Listing({kRemark, "0x0105  A = 5", kLabel, "0x4200  Print A", "0x4900  End"});
    h.sim.m.SimPC = 7;
    const ListingLoad load = h.Load();
    EXPECT_FALSE(load.failure);
    EXPECT_EQ(load.programLength, 3);
    // The echo is "p", the instruction count and two spaces, then each word in decimal with a
    // trailing space: 0x0105 is 261, 0x4200 is 16896 and 0x4900 is 18688.
    EXPECT_EQ(load.echo, "p3  261 16896 18688 ");
    const SimMachine& m = h.sim.m;
    EXPECT_EQ((std::array{m.SimCode[0], m.SimCode[1], m.SimCode[2]}), (std::array<uint8_t, 3>{0x01, 0x42, 0x49}));
    EXPECT_EQ((std::array{m.SimArg[0], m.SimArg[1], m.SimArg[2]}), (std::array<uint8_t, 3>{0x05, 0, 0}));
    EXPECT_EQ(m.SimEnd, 2);
    EXPECT_EQ(m.SimPC, 0);
}

// With no instructions, SimEnd is 0 - 1 kept to a byte, which is 255, and program memory is left
// untouched.
TEST(Loader, EmptyListingLeavesMemoryAndGivesSimEnd255) {
    HeadlessSimulator h;
    h.sim.m.SimCode[0] = 0x28;
    EXPECT_EQ(h.Load().echo, "p0  ");
    EXPECT_EQ(h.ProgramLength, 0);
    EXPECT_EQ(h.sim.m.SimEnd, 255);
    EXPECT_EQ(h.sim.m.SimCode[0], 0x28);
}

// The first and last lines act as the listing's frame and are skipped, so only 0x0202, which is
// 514, loads.
TEST(Loader, FrameLinesAreNeverLoaded) {
    HeadlessSimulator h;
    h.listing = {"0x0101  A = 1", "0x0202  B0 = 2", "0x0303  C = 3"};
    EXPECT_EQ(h.Load().echo, "p1  514 ");
    EXPECT_EQ(h.ProgramLength, 1);
    EXPECT_EQ(h.sim.m.SimCode[0], 0x02);
    EXPECT_EQ(h.sim.m.SimEnd, 0);
}

// Addresses wrap at 256. With 300 lines, SimEnd is 299 mod 256 = 43. With 257 lines, word 0x0200
// lands on address 0 and SimEnd is 0.
TEST(Loader, AddressIsEightBitsWide) {
    struct Case {
        int lines;
        uint8_t simEnd;
    };
    // Line k carries opcode k / 256 + 1 and operand k mod 256; line 256
    // lands on address 0 again. Words load the same way.
    for (Case c : {Case{256, 255}, Case{300, 43}, Case{257, 0}}) {
        for (bool asWords : {false, true}) {
            SCOPED_TRACE(std::to_string(c.lines) + (asWords ? " words" : " lines"));
            HeadlessSimulator h;
            std::vector<uint16_t> words;
            for (int k = 0; k < c.lines; ++k) words.push_back(uint16_t(((k / 256 + 1) << 8) | (k % 256)));
            h.sim.m.SimPC = 3;
            if (asWords) {
                h.sim.LoadWords(words);
            } else {
                h.listing = ProgramOf(words);
                EXPECT_EQ(h.Load().programLength, c.lines);
            }
            EXPECT_EQ(h.sim.m.SimEnd, c.simEnd);
            EXPECT_EQ(h.sim.m.SimPC, 0);
            EXPECT_EQ(h.sim.m.SimCode[0], c.lines > 256 ? 2 : 1);
            EXPECT_EQ(h.sim.m.SimCode[255], 1);
            EXPECT_EQ(h.sim.m.SimArg[255], 255);
        }
    }
}

// A load writes only its own addresses, so the argument 0x04 at address 3 stays from the longer
// program.
TEST(Loader, ShorterProgramLeavesTheLongerOnesTail) {
    HeadlessSimulator h;
    h.listing = ProgramOf({0x0101, 0x0102, 0x0103, 0x0104});
    h.Load();
    h.listing = ProgramOf({0x0201});
    h.Load();
    EXPECT_EQ(h.sim.m.SimEnd, 0);
    EXPECT_EQ(h.sim.m.SimCode[0], 0x02);
    EXPECT_EQ(h.sim.m.SimArg[3], 0x04);
}

// Words before the bad one are stored and echoed, but SimEnd and SimPC keep their old values of 3
// and 2. The length is counted before conversion, so it still reads 3.
TEST(Loader, BadWordEndsLoadingAfterItsPartialEffects) {
    HeadlessSimulator h;
    h.listing = ProgramOf({0x4A00, 0x4A00, 0x4A00, 0x4A00});
    h.Load();
    h.sim.m.SimPC = 2;
    h.listing = Listing({"0x0105  A = 5", "0x01G5  A = 5", "0x0106  A = 6"});
    const ListingLoad load = h.Load();
    ASSERT_TRUE(load.failure);
    EXPECT_NE(std::string(load.failure->what()).find("01G5"), std::string::npos) << load.failure->what();
    EXPECT_EQ(load.programLength, 3);
    EXPECT_EQ(load.echo, "p3  261 ");
    EXPECT_EQ(h.sim.m.SimCode[0], 0x01);
    EXPECT_EQ(h.sim.m.SimCode[1], 0x4A);
    EXPECT_EQ(h.sim.m.SimEnd, 3);
    EXPECT_EQ(h.sim.m.SimPC, 2);
}

}  // namespace
}  // namespace tarnwick
