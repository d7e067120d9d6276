// The firmware against the simulator: the same program and inputs give the
// same Print lines, the same port (direction, levels, pull-ups) and the
// same PWM outputs on both. A table of programs that reaches every opcode,
// then random programs from fixed seeds.
#include <gtest/gtest.h>

#include <random>

#include "firmware/testing/ProgramRun.h"
#include "model/Opcode.h"
#include "sim/testing/TestListing.h"

namespace tarnwick::firmware::testing {
namespace {

using test::Word;
// Builds a word from a bare code byte, for codes that have no Op name: the code in the high byte
// and the operand in the low byte, so Raw(0x1C, 9) is 0x1C09.
constexpr uint16_t Raw(uint8_t code, uint8_t n = 0) { return uint16_t(code << 8 | n); }

// One-letter pin levels, so that each Pins row reads D0 to D7 across one line.
constexpr PinLevel O = PinLevel::Open, H = PinLevel::High, L = PinLevel::Low;

// One hand-made case: the program words, the inputs that both runs get, and how long the board may
// run.
struct Case {
    // The board's limit defaults to 100 ms; cases that delay or wait on D0 raise it, such as 1500
    // for the one-second delay and 6000 for subroutine 247 with D0 held low.
    Case(const char* n, std::vector<uint16_t> w, ProgramInputs in = {}, double limit = 100)
        : name(n), words(std::move(w)), inputs(std::move(in)), limitMs(limit) {}
    const char* name;
    std::vector<uint16_t> words;
    ProgramInputs inputs;
    double limitMs;  // on the board
};

// Inputs with only the eight pin levels set; the other fields keep ProgramInputs' defaults.
ProgramInputs Pins(std::array<PinLevel, 8> pins) {
    ProgramInputs in;
    in.pins = pins;
    return in;
}

// Inputs with only the value that Input A reads; the cases pass 300 and -1, values outside 0..255,
// which the board takes through ValueLow8.
ProgramInputs Value(int v) {
    ProgramInputs in;
    in.value = v;
    return in;
}

// Sets D0's starting level and hands on the timed changes as given; the other pins keep their
// defaults.
ProgramInputs D0Changes(PinLevel start, std::vector<PinChange> changes) {
    ProgramInputs in;
    in.pins[0] = start;
    in.changes = std::move(changes);
    return in;
}

// 300 words: the last 44 wrap around onto addresses 0..43, which is where
// the program ends ((300 - 1) mod 256).
std::vector<uint16_t> Wrapping() {
    // Words 256..298 become Inc A and land on addresses 0..42, while word 299 stays Print A and
    // lands on 43, the last address. The run therefore adds 1 forty-three times, prints 43 and
    // runs off the end.
    std::vector<uint16_t> words(300, Word(Op::PrintA));
    for (int i = 256; i < 299; ++i) words[size_t(i)] = Word(Op::IncA);
    return words;
}

// Each must end on the simulator within 5000 ms. Together the cases reach every named opcode and
// the cases at its edges: wrapping arithmetic, division by 0, m past 15, gosub and return at the
// ends of the program, running off the end, delays, D0 edges and codes with no effect.
std::vector<Case> HandCases() {
    return {
        {"loads", {Word(Op::SetA, 5), Word(Op::PrintA), Word(Op::SetB0, 6), Word(Op::AFromB0), Word(Op::PrintA), Word(Op::SetC, 7),
                   Word(Op::AFromC), Word(Op::PrintA), Word(Op::SetD, 8), Word(Op::AFromD), Word(Op::PrintA), Word(Op::End)}},
        {"arithmetic",
         {Word(Op::SetA, 200), Word(Op::SetB0, 100), Word(Op::SetM, 0), Word(Op::AddBm), Word(Op::PrintA),   // 44
          Word(Op::SubBm), Word(Op::SubBm), Word(Op::PrintA),                                          // 100
          Word(Op::SetA, 0), Word(Op::DecA), Word(Op::PrintA), Word(Op::IncA), Word(Op::IncA), Word(Op::PrintA),  // 255 1
          Word(Op::SetA, 0x81), Word(Op::ShlA), Word(Op::PrintA), Word(Op::SetA, 0x0F), Word(Op::NotA), Word(Op::PrintA),
          Word(Op::SetA, 16), Word(Op::SetB0, 16), Word(Op::MulBm), Word(Op::PrintA), Word(Op::SetA, 7), Word(Op::SetB0, 2),
          Word(Op::DivBm), Word(Op::PrintA), Word(Op::SetB0, 0), Word(Op::DivBm), Word(Op::PrintA),         // 3, 255 (0 divides)
          Word(Op::SetB0, 0x3C), Word(Op::AndBm), Word(Op::PrintA), Word(Op::OrBm), Word(Op::PrintA), Word(Op::XorBm), Word(Op::PrintA),
          Word(Op::ShrA), Word(Op::PrintA), Word(Op::AndN, 0x55), Word(Op::PrintA), Word(Op::OrN, 0xA0), Word(Op::PrintA), Word(Op::End)}},
        {"shifts by x",
         {Word(Op::SetA, 0xB5), Word(Op::ShrAX, 3), Word(Op::PrintA), Word(Op::SetA, 0xB5), Word(Op::ShlAX, 3), Word(Op::PrintA),
          Word(Op::SetA, 0xB5), Word(Op::ShrAX, 9), Word(Op::PrintA), Word(Op::SetA, 0xB5), Word(Op::ShlAX, 40), Word(Op::PrintA),
          Word(Op::SetA, 0xB5), Word(Op::ShrAX, 33), Word(Op::PrintA), Word(Op::End)}},
        {"registers m and n",
         {Word(Op::SetA, 11), Word(Op::B0FromA), Word(Op::CFromA), Word(Op::DFromA), Word(Op::SetM, 20), Word(Op::SetA, 77),
          Word(Op::BmFromA), Word(Op::SetM, 4), Word(Op::AFromBm), Word(Op::PrintA), Word(Op::AFromM), Word(Op::PrintA),
          Word(Op::SetA, 255), Word(Op::MFromA), Word(Op::SetA, 9), Word(Op::BmFromA), Word(Op::SetM, 15), Word(Op::AFromBm),
          Word(Op::PrintA), Word(Op::SetN, 42), Word(Op::AFromN), Word(Op::PrintA), Word(Op::IncA), Word(Op::NFromA), Word(Op::AFromN),
          Word(Op::PrintA), Word(Op::AFromB0), Word(Op::PrintA), Word(Op::End)}},
        {"data memory",
         {Word(Op::SetN, 254), Word(Op::SetA, 1), Word(Op::BnPlusFromA), Word(Op::IncA), Word(Op::BnPlusFromA), Word(Op::IncA),
          Word(Op::BnPlusFromA), Word(Op::AFromN), Word(Op::PrintA), Word(Op::SetN, 254), Word(Op::AFromBnPlus), Word(Op::PrintA),
          Word(Op::AFromBnPlus), Word(Op::PrintA), Word(Op::AFromBnPlus), Word(Op::PrintA), Word(Op::End)}},
        {"jumps",
         {Word(Op::Goto, 3), Word(Op::PrintA), Word(Op::End),                                         // 0..2
          Word(Op::SetA, 200), Word(Op::SetB0, 100), Word(Op::IfAAboveBmGoto, 7), Word(Op::PrintA),      // 3..6
          Word(Op::IfABelowBmGoto, 2), Word(Op::IfAEqualBmGoto, 2), Word(Op::SetB0, 200),              // 7..9
          Word(Op::IfAEqualBmGoto, 12), Word(Op::End), Word(Op::SetC, 3), Word(Op::IncA), Word(Op::PrintA),  // 10..14
          Word(Op::CCountGoto, 13), Word(Op::SetD, 2), Word(Op::DecA), Word(Op::PrintA), Word(Op::DCountGoto, 17), Word(Op::End)}},
        {"gosub and return",
         {Word(Op::Gosub, 5), Word(Op::PrintA), Word(Op::Gosub, 7), Word(Op::PrintA), Word(Op::End), Word(Op::SetA, 9), Word(Op::Return),
          Word(Op::Gosub, 5), Word(Op::IncA), Word(Op::Return)}},
        {"gosub to the last address pushes",
         {Word(Op::SetB0, 2), Word(Op::Gosub, 6), Word(Op::IncA), Word(Op::PrintA), Word(Op::IfAEqualBmGoto, 7), Word(Op::Goto, 6),
          Word(Op::Return)}},
        {"return with an empty stack",
         {Word(Op::SetB0, 3), Word(Op::IncA), Word(Op::PrintA), Word(Op::IfAEqualBmGoto, 5), Word(Op::Return), Word(Op::End)}},
        {"gosub 240 in a short program", {Word(Op::Gosub, 240), Word(Op::SetA, 4), Word(Op::PrintA), Word(Op::End)}},
        {"off the end", {Word(Op::SetA, 5), Word(Op::PrintA)}},
        {"a delay last goes on from address 0",
         {Word(Op::SetB0, 3), Word(Op::AFromN), Word(Op::IncA), Word(Op::NFromA), Word(Op::PrintA), Word(Op::IfABelowBmGoto, 7),
          Word(Op::End), Word(Op::DelayMs, 1)}},
        {"delays", {Word(Op::PrintA), Word(Op::DelayUs, 9), Word(Op::DelayMs, 2), Word(Op::IncA), Word(Op::PrintA), Word(Op::DelayS, 1),
                    Word(Op::IncA), Word(Op::PrintA), Word(Op::DelayMin, 0), Word(Op::PrintA)},
         {}, 1500},
        {"a delay of 0 stops", {Word(Op::PrintA), Word(Op::DelayMs, 0), Word(Op::PrintA)}},
        {"port",
         {Word(Op::SetPdir, 0x0F), Word(Op::SetPout, 0x05), Word(Op::SetPullup, 0xF0), Word(Op::AFromPin), Word(Op::PrintA),
          Word(Op::DisplayA, 0x30), Word(Op::AFromPin), Word(Op::PrintA), Word(Op::AFromPin0), Word(Op::PrintA),
          Word(Op::AFromInX, 2), Word(Op::PrintA), Word(Op::AFromInX, 7), Word(Op::PrintA), Word(Op::AFromInX, 9), Word(Op::PrintA),
          Word(Op::SetA, 1), Word(Op::OutXFromA, 1), Word(Op::AFromPin), Word(Op::PrintA), Word(Op::SetA, 0), Word(Op::OutXFromA, 0),
          Word(Op::AFromPin), Word(Op::PrintA), Word(Op::SetA, 0x0A), Word(Op::PoutFromA), Word(Op::AFromPin), Word(Op::PrintA),
          Word(Op::End)},
         Pins({O, O, O, O, O, H, L, H})},
        {"port: outputs over driven pins, pull-ups under them",
         {Word(Op::SetPullup, 0xFF), Word(Op::AFromPin), Word(Op::PrintA), Word(Op::SetPdir, 0xC3), Word(Op::SetPout, 0x81),
          Word(Op::AFromPin), Word(Op::PrintA), Word(Op::SetPullup, 0), Word(Op::AFromPin), Word(Op::PrintA), Word(Op::End)},
         Pins({H, L, H, L, O, O, L, L})},
        {"pwm", {Word(Op::SetPwm1, 0x80), Word(Op::SetPwm2, 3), Word(Op::SetA, 200), Word(Op::Pwm1FromA), Word(Op::SetA, 7),
                 Word(Op::Pwm2FromA), Word(Op::End)}},
        {"analog", {Word(Op::AFromAd0), Word(Op::PrintA), Word(Op::AFromAd1), Word(Op::PrintA), Word(Op::AFromAd2), Word(Op::PrintA),
                    Word(Op::End)},
         [] {
             // A lambda called at once, so the case can set the three analog levels that Ad0..Ad2
             // read.
             ProgramInputs in;
             in.analog = {17, 200, 255};
             return in;
         }()},
        {"input 300", {Word(Op::InputA), Word(Op::PrintA), Word(Op::End)}, Value(300)},
        {"input -1", {Word(Op::InputA), Word(Op::PrintA), Word(Op::End)}, Value(-1)},
        {"codes without an effect",
         {Word(Op::SetA, 21), Raw(0x00, 9), Raw(0x05, 9), Raw(0x1C, 9), Raw(0x27, 9), Raw(0x46, 9), Raw(0x4B, 9),
          Raw(0x5C, 9), Raw(0xFF, 9), Word(Op::Nop, 9), Word(Op::PrintA), Word(Op::End)}},
        {"more than 256 words wrap around", Wrapping()},
        {"on lo-hi waits, then jumps",
         {Word(Op::SetA, 3), Word(Op::OnLoHiGoto, 4), Word(Op::PrintA), Word(Op::End), Word(Op::PrintA), Word(Op::AFromB0),
          Word(Op::PrintA)},
         D0Changes(L, {{350, 0, H}}), 1000},
        {"on lo-hi at its firing level falls through",
         {Word(Op::SetA, 3), Word(Op::OnLoHiGoto, 4), Word(Op::PrintA), Word(Op::End), Word(Op::PrintA)}, D0Changes(H, {})},
        {"on hi-lo waits, then jumps",
         {Word(Op::SetA, 3), Word(Op::OnHiLoGoto, 4), Word(Op::PrintA), Word(Op::End), Word(Op::PrintA), Word(Op::AFromB0),
          Word(Op::PrintA)},
         D0Changes(H, {{350, 0, L}}), 1000},
        {"247 times D0 high",
         {Word(Op::Gosub, 247), Word(Op::PrintA), Word(Op::End)}, D0Changes(L, {{600, 0, H}, {3300, 0, L}}), 5000},
        {"247 gives up after 21 counts", {Word(Op::Gosub, 247), Word(Op::PrintA), Word(Op::End)}, D0Changes(L, {}), 6000},
    };
}

// Lets gtest show a case by its name rather than by its bytes when a comparison fails.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class FirmwareMatchesSimulator : public ::testing::TestWithParam<Case> {};

TEST_P(FirmwareMatchesSimulator, HandMade) {
    const Case& c = GetParam();
    // The simulator gives the reference outcome; it always gets 5000 ms, whatever the case's board
    // limit.
    const ProgramOutcome sim = RunOnSimulator(c.words, c.inputs, 5000);
    // A simulator run that did not end gives no full outcome to compare, so the case stops here.
    ASSERT_TRUE(sim.ended) << "the case must end on the simulator";
    EXPECT_EQ(RunOnFirmware(c.words, c.inputs, c.limitMs), sim);
}

// The suffix comes from the case name, since gtest needs each test name to be unique and valid.
INSTANTIATE_TEST_SUITE_P(Table, FirmwareMatchesSimulator, ::testing::ValuesIn(HandCases()),
                         [](const auto& info) {
                             std::string name;
                             // Only letters and digits stay; every other character becomes '_', so
                             // "on lo-hi waits, then jumps" gives on_lo_hi_waits__then_jumps.
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// Random programs: every opcode but the edge jumps, "Gosub L247" and the
// long delays (those depend on time, which the table covers), and codes
// without an effect; jump targets within the program or just past it.
std::vector<uint16_t> RandomProgram(std::mt19937& rng) {
    // Print A appears three times among the 68 entries, so about one word in 23 prints, and each
    // program leaves more lines to compare.
    static const Op kOps[] = {
        Op::SetA, Op::SetB0, Op::SetC, Op::SetD, Op::SetPout, Op::SetPdir, Op::SetPullup, Op::DisplayA,
        Op::SetPwm1, Op::SetPwm2, Op::AndN, Op::OrN, Op::DelayUs, Op::DelayMs, Op::Goto, Op::Gosub,
        Op::IfAEqualBmGoto, Op::IfAAboveBmGoto, Op::IfABelowBmGoto, Op::CCountGoto, Op::DCountGoto, Op::IncA,
        Op::DecA, Op::AddBm, Op::SubBm, Op::MulBm, Op::DivBm, Op::AndBm, Op::OrBm, Op::XorBm, Op::ShlA, Op::ShrA,
        Op::NotA, Op::B0FromA, Op::AFromB0, Op::CFromA, Op::AFromC, Op::DFromA, Op::AFromD, Op::AFromBnPlus,
        Op::BnPlusFromA, Op::AFromAd0, Op::AFromAd1, Op::AFromAd2, Op::AFromPin, Op::AFromPin0, Op::InputA,
        Op::PrintA, Op::PrintA, Op::PrintA, Op::Pwm1FromA, Op::Pwm2FromA, Op::PoutFromA, Op::Return, Op::End,
        Op::Nop, Op::SetM, Op::AFromN, Op::NFromA, Op::AFromM, Op::MFromA, Op::AFromBm, Op::BmFromA,
        Op::AFromInX, Op::SetN, Op::OutXFromA, Op::ShrAX, Op::ShlAX};
    // From 1 to 48 words.
    const size_t length = 1 + rng() % 48;
    std::vector<uint16_t> words;
    for (size_t i = 0; i < length; ++i) {
        // About one word in 40 is a code with no Op name, with a random operand.
        if (rng() % 40 == 0) {  // a code without an effect
            static const uint8_t kUnused[] = {0x00, 0x05, 0x0C, 0x14, 0x1C, 0x27, 0x46, 0x4B, 0x5C, 0xFF};
            words.push_back(Raw(kUnused[rng() % std::size(kUnused)], uint8_t(rng())));
            continue;
        }
        const Op op = kOps[rng() % std::size(kOps)];
        uint8_t n = uint8_t(rng());
        // Targets run from 0 to length + 1: with 10 words, 0..11, so 10 and 11 lie just past the
        // last address 9.
        if (IsJump(op)) n = uint8_t(rng() % (length + 2));
        // Only 0, 1 or 2 ms: 0 stops the program, and the others keep the run short.
        if (op == Op::DelayMs) n = uint8_t(rng() % 3);
        // Half the time the operand falls in 0..15 and otherwise in 0..255, so small indexes come
        // often while larger ones still appear.
        if (op == Op::SetM || op == Op::AFromInX || op == Op::OutXFromA) n = uint8_t(rng() % (rng() % 2 ? 16 : 256));
        words.push_back(Word(op, n));
    }
    return words;
}

ProgramInputs RandomInputs(std::mt19937& rng) {
    ProgramInputs in;
    // Each pin takes one of the three levels at random.
    for (PinLevel& p : in.pins) p = PinLevel(rng() % 3);
    for (uint8_t& a : in.analog) a = uint8_t(rng());
    // Half the programs get a value from -500 to 499, so Input A also sees negative values and
    // values above 255.
    if (rng() % 2) in.value = int(rng() % 1000) - 500;
    return in;
}

class FirmwareMatchesSimulatorOnRandomPrograms : public ::testing::TestWithParam<unsigned> {};

TEST_P(FirmwareMatchesSimulatorOnRandomPrograms, Seed) {
    std::mt19937 rng(GetParam());
    int ended = 0;
    // 80 programs for each of the four seeds, 320 in all.
    constexpr int kPrograms = 80;
    for (int i = 0; i < kPrograms; ++i) {
        const std::vector<uint16_t> words = RandomProgram(rng);
        const ProgramInputs inputs = RandomInputs(rng);
        // The simulator gets 3000 ms; if it ended, the board then gets 7000 ms for the full
        // comparison.
        const ProgramOutcome sim = RunOnSimulator(words, inputs, 3000);
        SCOPED_TRACE("program " + std::to_string(i));
        // Only a program that ended on the simulator has a complete outcome to compare as a whole.
        if (sim.ended) {
            ++ended;
            EXPECT_EQ(RunOnFirmware(words, inputs, 7000), sim);
            continue;
        }
        // Still running: the board's lines so far and the simulator's agree.
        const ProgramOutcome board = RunOnFirmware(words, inputs, 20);
        const size_t n = std::min(sim.prints.size(), board.prints.size());
        EXPECT_EQ(std::vector<std::string>(board.prints.begin(), board.prints.begin() + long(n)),
                  std::vector<std::string>(sim.prints.begin(), sim.prints.begin() + long(n)));
    }
    // At least 40 of the 80 must end; otherwise most programs would get only the weaker comparison
    // of the lines both runs printed.
    EXPECT_GE(ended, kPrograms / 2) << "too few programs end for the comparison to mean much";
}

// With fixed seeds, the seed and the program index in SCOPED_TRACE lead back to a failing program.
INSTANTIATE_TEST_SUITE_P(FixedSeeds, FirmwareMatchesSimulatorOnRandomPrograms, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
}  // namespace tarnwick::firmware::testing
