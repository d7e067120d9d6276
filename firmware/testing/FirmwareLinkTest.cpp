// The board's side of the link on the simulated chip: uploads at the
// editor's pacing and back to back, the EEPROM, pause and go, value lines,
// and malformed input.
#include <gtest/gtest.h>

#include "firmware/testing/Atmega328p.h"
#include "firmware/testing/ProgramRun.h"
#include "firmware/testing/SimulatedBoard.h"
#include "firmware/testing/WirePort.h"
#include "model/Opcode.h"
#include "sim/testing/TestListing.h"

namespace tarnwick::firmware::testing {
namespace {

using test::Word;

// "A = 7", "Print A", "End": the good upload after each bad input.
const std::vector<uint16_t> kPrintSeven{Word(Op::SetA, 7), Word(Op::PrintA), Word(Op::End)};

// 256 straight-line words of every length on the wire (3 to 5 digits),
// with a Print A every eighth: a word lost, doubled or garbled shows.
std::vector<uint16_t> FullProgram() {
    const uint16_t ops[] = {Word(Op::IncA), Word(Op::AddBm), Word(Op::XorBm), Word(Op::ShlA), Word(Op::B0FromA), Word(Op::NotA)};
    std::vector<uint16_t> words;
    for (int i = 0; i < 255; ++i) {
        if (i % 8 == 7)
            words.push_back(Word(Op::PrintA));
        else if (i % 8 == 3)
            words.push_back(Word(Op::SetA, uint8_t(i * 37)));
        else if (i % 8 == 5)
            words.push_back(Word(Op::SetB0, uint8_t(i)));
        else
            words.push_back(ops[i % 6]);
    }
    words.push_back(Word(Op::End));
    return words;
}

// Runs a fresh chip whose EEPROM holds `eeprom` for `ms`; gives what it sent.
std::string PowerUp(const std::vector<uint8_t>& eeprom, double ms = 20) {
    SimulatedBoard board(eeprom);
    board.RunMs(ms);
    return board.Output();
}

struct Pacing {
    const char* name;
    UploadPacing pacing;
};

void PrintTo(const Pacing& p, std::ostream* out) { *out << p.name; }

class FirmwarePacing : public ::testing::TestWithParam<Pacing> {};

// The editor's Run (1 ms per word), EEPROM (10 ms per word) and words back
// to back at full wire speed: all 256 words arrive, none overruns the
// receiver, and the program runs as on the simulator.
TEST_P(FirmwarePacing, KeepsUpWithAFullProgram) {
    const std::vector<uint16_t> words = FullProgram();
    SimulatedBoard board;
    Upload(board, words, GetParam().pacing);
    board.RunMs(20);
    const std::vector<std::string> expected = RunOnSimulator(words, {}, 1000).prints;
    EXPECT_EQ(board.Lines(), expected);
    EXPECT_EQ(board.Overruns(), 0u);
    EXPECT_LE(board.MaxBacklog(), 2u);
    if (GetParam().pacing.letter != wire::kEepromLetter) return;
    board.RunMs(2000);  // 515 bytes of 3.4 ms: the writer may trail the wire
    std::string lines;
    for (const std::string& line : expected) lines += line + "\r";
    EXPECT_EQ(PowerUp(board.Eeprom(), 30), lines);
    EXPECT_EQ(board.EepromWritesWhileBusy(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Uploads, FirmwarePacing,
                         ::testing::Values(Pacing{"Run", kRunPacing}, Pacing{"EEPROM", kEepromPacing},
                                           Pacing{"RunBackToBack", kBackToBack},
                                           Pacing{"EepromBackToBack", kEepromBackToBack}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FirmwareEeprom, StoredProgramRunsAtPowerUp) {
    SimulatedBoard board;
    Upload(board, kPrintSeven, kEepromPacing);
    board.RunMs(50);
    EXPECT_EQ(board.Output(), "7\r");
    EXPECT_EQ(PowerUp(board.Eeprom()), "7\r");
    EXPECT_EQ(board.EepromWritesWhileBusy(), 0u);

    // A later Run leaves the stored program as it is.
    Upload(board, {Word(Op::SetA, 8), Word(Op::PrintA), Word(Op::End)});
    board.RunMs(5);
    EXPECT_EQ(board.Output(), "7\r8\r");
    EXPECT_EQ(PowerUp(board.Eeprom()), "7\r");

    // An empty EEPROM upload stores the empty program: nothing runs.
    Upload(board, {}, kEepromPacing);
    board.RunMs(50);
    EXPECT_EQ(PowerUp(board.Eeprom()), "");
}

// The words go in while more arrive, and the mark that makes them a
// program comes last: cut off halfway (power lost, an upload broken off),
// the EEPROM holds no program rather than half of one.
TEST(FirmwareEeprom, HalfWrittenIsNoProgram) {
    std::vector<uint16_t> words(60, Word(Op::IncA));
    words.push_back(Word(Op::PrintA));
    words.push_back(Word(Op::End));
    SimulatedBoard board;
    Upload(board, kPrintSeven, kEepromPacing);
    board.RunMs(50);
    const uint64_t before = board.EepromWrites();
    Upload(board, words, kEepromBackToBack);  // the writer trails the wire
    board.RunUntil([&] { return board.EepromWrites() >= before + 20; }, 200);
    EXPECT_EQ(PowerUp(board.Eeprom()), "");
    board.RunMs(500);
    EXPECT_EQ(PowerUp(board.Eeprom()), "60\r");

    // Broken off after a few words: no program.
    board.Send("e3\r261\r16896\r");
    board.RunMs(50);
    board.Send("x\r");
    board.RunMs(50);
    EXPECT_EQ(PowerUp(board.Eeprom()), "");
    EXPECT_EQ(board.EepromWritesWhileBusy(), 0u);
}

TEST(FirmwareEeprom, ErasedOrForeignEepromRunsNothing) {
    EXPECT_EQ(PowerUp({}), "");
    std::vector<uint8_t> foreign(1024);
    for (size_t i = 0; i < foreign.size(); ++i) foreign[i] = uint8_t(i * 7 + 1);
    EXPECT_EQ(PowerUp(foreign), "");
}

// How closely one Print A follows the one before across a delay.
constexpr double kPrecisionMs = 0.05;

// The print times of a program: A counts up, one Print A every 10 ms.
constexpr double kTick = 10;
const std::vector<uint16_t> kCounter{Word(Op::PrintA), Word(Op::IncA), Word(Op::DelayMs, uint8_t(kTick)), Word(Op::Goto, 0)};

std::vector<double> PrintTimes(const SimulatedBoard& board) {
    std::vector<double> times;
    bool lineStart = true;
    for (const OutputByte& b : board.OutputBytes()) {
        if (lineStart) times.push_back(double(b.cycle) / double(m328p::kCyclesPerMs));
        lineStart = b.byte == '\r';
    }
    return times;
}

// "I" pauses the program, delay included, and puts the LED out; "J" goes
// on where it stopped.
TEST(FirmwareLink, PauseAndGo) {
    SimulatedBoard board;
    Upload(board, kCounter);
    board.RunMs(35);
    EXPECT_TRUE(board.Led());
    board.Send("I");
    board.RunMs(50);
    EXPECT_FALSE(board.Led());
    EXPECT_EQ(board.Lines(), (std::vector<std::string>{"0", "1", "2", "3"}));
    board.Send("J");
    board.RunMs(20);
    EXPECT_TRUE(board.Led());
    EXPECT_EQ(board.Lines(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
    const std::vector<double> t = PrintTimes(board);
    ASSERT_EQ(t.size(), 6u);
    EXPECT_NEAR(t[1] - t[0], kTick, kPrecisionMs);
    EXPECT_NEAR(t[4] - t[3], kTick + 50, 0.2);  // the pause added to the delay it caught
    EXPECT_NEAR(t[5] - t[4], kTick, kPrecisionMs);
}

// Delays take their real time; a delay of 0 stops the program until the
// next upload.
TEST(FirmwareLink, DelaysTakeTheirTime) {
    SimulatedBoard board;
    Upload(board, {Word(Op::PrintA), Word(Op::DelayMs, 10), Word(Op::PrintA), Word(Op::DelayS, 2), Word(Op::PrintA),
                   Word(Op::DelayMin, 1), Word(Op::PrintA), Word(Op::DelayUs, 200), Word(Op::PrintA), Word(Op::DelayMs, 0),
                   Word(Op::PrintA)});
    board.RunMs(62100);
    const std::vector<double> t = PrintTimes(board);
    ASSERT_EQ(t.size(), 5u);
    EXPECT_NEAR(t[1] - t[0], 10, kPrecisionMs);
    EXPECT_NEAR(t[2] - t[1], 2000, kPrecisionMs);
    EXPECT_NEAR(t[3] - t[2], 60000, kPrecisionMs);
    EXPECT_LT(t[4] - t[3], kPrecisionMs);  // "Delay µs" waits for nothing, as in the simulator
    EXPECT_FALSE(board.Led());
    board.Send("J");
    board.RunMs(10);
    EXPECT_EQ(board.Lines().size(), 5u);
}

// A value line sets what "Input A" reads: its low 8 bits; a malformed one
// changes nothing.
TEST(FirmwareLink, ValueLines) {
    SimulatedBoard board;
    Upload(board, {Word(Op::InputA), Word(Op::PrintA), Word(Op::DelayMs, 5), Word(Op::Goto, 0)});
    const std::pair<const char*, const char*> cases[] = {
        {"300\r", "44"}, {"-1\r", "255"}, {"0\r", "0"}, {"12a\r", "0"}, {"- 5\r", "0"},
        {"255\n", "0"},  // LF alone ends no line
        {"\r", "255"},   // with the LF before: "255" CR LF reads as "255" CR
        {"-000000000000000007\r", "249"},
        {"1000000000000000007\r", "249"},  // 19 digits: dropped
    };
    for (const auto& [line, shown] : cases) {
        board.Send(line);
        board.RunMs(12);
        EXPECT_EQ(board.Lines().back(), shown) << line;
    }
}

// Each malformed input is dropped, whatever the board was doing, and the
// next upload runs as if nothing had come before.
TEST(FirmwareLink, MalformedInputThenAGoodUpload) {
    const std::string cases[] = {
        "p2\r261\rx\r",            // a word that is no number
        "pX\r",                    // a count that is no number
        "p\r",                     // no count
        "p1234567890\r",           // a count of 10 digits
        "p2\r70000\r",             // a word above 65535
        "p1\r123456\r",            // a word of 6 digits
        "p2\r-261\r",              // a sign in a word
        "p2\r\r",                  // an empty word line
        std::string("p1\r26\0" "1\r", 7),  // a byte lost on the line
        "p3\r261\r16896\r",        // broken off by the next count line
        "hello\r",
        "\r\r\r",
        "--5\r5-\r",
        "e2\r261\rz\r",            // a broken EEPROM upload
        std::string(300, '7'),     // a flood without CR
        "I",                       // a pause before the upload: the start clears it
    };
    for (const std::string& bad : cases) {
        SCOPED_TRACE(bad);
        SimulatedBoard board;
        board.Send(bad);
        board.RunMs(5);
        Upload(board, kPrintSeven);
        board.RunMs(5);
        EXPECT_EQ(board.Output(), "7\r");
    }
}

// A count letter ends whatever ran: the old program stops at once.
TEST(FirmwareLink, CountLineStopsTheRunningProgram) {
    SimulatedBoard board;
    Upload(board, kCounter);
    board.RunMs(25);
    board.Send("p3\r261\r");
    board.RunMs(30);
    EXPECT_EQ(board.Lines(), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_FALSE(board.Led());
}

// Two seconds of silence end a half-received upload: a line after them is
// a value again.
TEST(FirmwareLink, SilenceEndsAHalfUpload) {
    SimulatedBoard board;
    board.Send("p3\r261\r");
    board.RunMs(2100);
    board.Send("9\r");
    Upload(board, {Word(Op::InputA), Word(Op::PrintA), Word(Op::End)});
    board.RunMs(5);
    EXPECT_EQ(board.Output(), "9\r");
}

}  // namespace
}  // namespace tarnwick::firmware::testing
