// The firmware against the simulator: the same program and inputs give the
// same Print lines, the same port (direction, levels, pull-ups) and the
// same PWM outputs on both. A table of programs that reaches every opcode,
// then random programs from fixed seeds.
#include <gtest/gtest.h>

#include <random>

#include "firmware/testing/ProgramRun.h"
#include "model/Opcode.h"

namespace tarnwick::firmware::testing {
namespace {

constexpr uint16_t W(Op op, uint8_t n = 0) { return uint16_t(unsigned(op) << 8 | n); }
constexpr uint16_t Raw(uint8_t code, uint8_t n = 0) { return uint16_t(code << 8 | n); }

constexpr PinDrive O = PinDrive::Open, H = PinDrive::High, L = PinDrive::Low;

struct Case {
    Case(const char* n, std::vector<uint16_t> w, ProgramInputs in = {}, double limit = 100)
        : name(n), words(std::move(w)), inputs(std::move(in)), limitMs(limit) {}
    const char* name;
    std::vector<uint16_t> words;
    ProgramInputs inputs;
    double limitMs;  // on the board
};

ProgramInputs Pins(std::array<PinDrive, 8> pins) {
    ProgramInputs in;
    in.pins = pins;
    return in;
}

ProgramInputs Value(int v) {
    ProgramInputs in;
    in.value = v;
    return in;
}

ProgramInputs D0Changes(PinDrive start, std::vector<PinChange> changes) {
    ProgramInputs in;
    in.pins[0] = start;
    in.changes = std::move(changes);
    return in;
}

// 300 words: the last 44 wrap around onto addresses 0..43, which is where
// the program ends ((300 - 1) mod 256).
std::vector<uint16_t> Wrapping() {
    std::vector<uint16_t> words(300, W(Op::PrintA));
    for (int i = 256; i < 299; ++i) words[size_t(i)] = W(Op::IncA);
    return words;
}

std::vector<Case> HandCases() {
    return {
        {"loads", {W(Op::SetA, 5), W(Op::PrintA), W(Op::SetB0, 6), W(Op::AFromB0), W(Op::PrintA), W(Op::SetC, 7),
                   W(Op::AFromC), W(Op::PrintA), W(Op::SetD, 8), W(Op::AFromD), W(Op::PrintA), W(Op::End)}},
        {"arithmetic",
         {W(Op::SetA, 200), W(Op::SetB0, 100), W(Op::SetM, 0), W(Op::AddBm), W(Op::PrintA),   // 44
          W(Op::SubBm), W(Op::SubBm), W(Op::PrintA),                                          // 100
          W(Op::SetA, 0), W(Op::DecA), W(Op::PrintA), W(Op::IncA), W(Op::IncA), W(Op::PrintA),  // 255 1
          W(Op::SetA, 0x81), W(Op::ShlA), W(Op::PrintA), W(Op::SetA, 0x0F), W(Op::NotA), W(Op::PrintA),
          W(Op::SetA, 16), W(Op::SetB0, 16), W(Op::MulBm), W(Op::PrintA), W(Op::SetA, 7), W(Op::SetB0, 2),
          W(Op::DivBm), W(Op::PrintA), W(Op::SetB0, 0), W(Op::DivBm), W(Op::PrintA),         // 3, 255 (0 divides)
          W(Op::SetB0, 0x3C), W(Op::AndBm), W(Op::PrintA), W(Op::OrBm), W(Op::PrintA), W(Op::XorBm), W(Op::PrintA),
          W(Op::ShrA), W(Op::PrintA), W(Op::AndN, 0x55), W(Op::PrintA), W(Op::OrN, 0xA0), W(Op::PrintA), W(Op::End)}},
        {"shifts by x",
         {W(Op::SetA, 0xB5), W(Op::ShrAX, 3), W(Op::PrintA), W(Op::SetA, 0xB5), W(Op::ShlAX, 3), W(Op::PrintA),
          W(Op::SetA, 0xB5), W(Op::ShrAX, 9), W(Op::PrintA), W(Op::SetA, 0xB5), W(Op::ShlAX, 40), W(Op::PrintA),
          W(Op::SetA, 0xB5), W(Op::ShrAX, 33), W(Op::PrintA), W(Op::End)}},
        {"registers m and n",
         {W(Op::SetA, 11), W(Op::B0FromA), W(Op::CFromA), W(Op::DFromA), W(Op::SetM, 20), W(Op::SetA, 77),
          W(Op::BmFromA), W(Op::SetM, 4), W(Op::AFromBm), W(Op::PrintA), W(Op::AFromM), W(Op::PrintA),
          W(Op::SetA, 255), W(Op::MFromA), W(Op::SetA, 9), W(Op::BmFromA), W(Op::SetM, 15), W(Op::AFromBm),
          W(Op::PrintA), W(Op::SetN, 42), W(Op::AFromN), W(Op::PrintA), W(Op::IncA), W(Op::NFromA), W(Op::AFromN),
          W(Op::PrintA), W(Op::AFromB0), W(Op::PrintA), W(Op::End)}},
        {"data memory",
         {W(Op::SetN, 254), W(Op::SetA, 1), W(Op::BnPlusFromA), W(Op::IncA), W(Op::BnPlusFromA), W(Op::IncA),
          W(Op::BnPlusFromA), W(Op::AFromN), W(Op::PrintA), W(Op::SetN, 254), W(Op::AFromBnPlus), W(Op::PrintA),
          W(Op::AFromBnPlus), W(Op::PrintA), W(Op::AFromBnPlus), W(Op::PrintA), W(Op::End)}},
        {"jumps",
         {W(Op::Goto, 3), W(Op::PrintA), W(Op::End),                                         // 0..2
          W(Op::SetA, 200), W(Op::SetB0, 100), W(Op::IfAAboveBmGoto, 7), W(Op::PrintA),      // 3..6
          W(Op::IfABelowBmGoto, 2), W(Op::IfAEqualBmGoto, 2), W(Op::SetB0, 200),              // 7..9
          W(Op::IfAEqualBmGoto, 12), W(Op::End), W(Op::SetC, 3), W(Op::IncA), W(Op::PrintA),  // 10..14
          W(Op::CCountGoto, 13), W(Op::SetD, 2), W(Op::DecA), W(Op::PrintA), W(Op::DCountGoto, 17), W(Op::End)}},
        {"gosub and return",
         {W(Op::Gosub, 5), W(Op::PrintA), W(Op::Gosub, 7), W(Op::PrintA), W(Op::End), W(Op::SetA, 9), W(Op::Return),
          W(Op::Gosub, 5), W(Op::IncA), W(Op::Return)}},
        {"gosub to the last address pushes",
         {W(Op::SetB0, 2), W(Op::Gosub, 6), W(Op::IncA), W(Op::PrintA), W(Op::IfAEqualBmGoto, 7), W(Op::Goto, 6),
          W(Op::Return)}},
        {"return with an empty stack",
         {W(Op::SetB0, 3), W(Op::IncA), W(Op::PrintA), W(Op::IfAEqualBmGoto, 5), W(Op::Return), W(Op::End)}},
        {"gosub 240 in a short program", {W(Op::Gosub, 240), W(Op::SetA, 4), W(Op::PrintA), W(Op::End)}},
        {"off the end", {W(Op::SetA, 5), W(Op::PrintA)}},
        {"a delay last goes on from address 0",
         {W(Op::SetB0, 3), W(Op::AFromN), W(Op::IncA), W(Op::NFromA), W(Op::PrintA), W(Op::IfABelowBmGoto, 7),
          W(Op::End), W(Op::DelayMs, 1)}},
        {"delays", {W(Op::PrintA), W(Op::DelayUs, 9), W(Op::DelayMs, 2), W(Op::IncA), W(Op::PrintA), W(Op::DelayS, 1),
                    W(Op::IncA), W(Op::PrintA), W(Op::DelayMin, 0), W(Op::PrintA)},
         {}, 1500},
        {"a delay of 0 stops", {W(Op::PrintA), W(Op::DelayMs, 0), W(Op::PrintA)}},
        {"port",
         {W(Op::SetPdir, 0x0F), W(Op::SetPout, 0x05), W(Op::SetPullup, 0xF0), W(Op::AFromPin), W(Op::PrintA),
          W(Op::DisplayA, 0x30), W(Op::AFromPin), W(Op::PrintA), W(Op::AFromPin0), W(Op::PrintA),
          W(Op::AFromInX, 2), W(Op::PrintA), W(Op::AFromInX, 7), W(Op::PrintA), W(Op::AFromInX, 9), W(Op::PrintA),
          W(Op::SetA, 1), W(Op::OutXFromA, 1), W(Op::AFromPin), W(Op::PrintA), W(Op::SetA, 0), W(Op::OutXFromA, 0),
          W(Op::AFromPin), W(Op::PrintA), W(Op::SetA, 0x0A), W(Op::PoutFromA), W(Op::AFromPin), W(Op::PrintA),
          W(Op::End)},
         Pins({O, O, O, O, O, H, L, H})},
        {"port: outputs over driven pins, pull-ups under them",
         {W(Op::SetPullup, 0xFF), W(Op::AFromPin), W(Op::PrintA), W(Op::SetPdir, 0xC3), W(Op::SetPout, 0x81),
          W(Op::AFromPin), W(Op::PrintA), W(Op::SetPullup, 0), W(Op::AFromPin), W(Op::PrintA), W(Op::End)},
         Pins({H, L, H, L, O, O, L, L})},
        {"pwm", {W(Op::SetPwm1, 0x80), W(Op::SetPwm2, 3), W(Op::SetA, 200), W(Op::Pwm1FromA), W(Op::SetA, 7),
                 W(Op::Pwm2FromA), W(Op::End)}},
        {"analog", {W(Op::AFromAd0), W(Op::PrintA), W(Op::AFromAd1), W(Op::PrintA), W(Op::AFromAd2), W(Op::PrintA),
                    W(Op::End)},
         [] {
             ProgramInputs in;
             in.analog = {17, 200, 255};
             return in;
         }()},
        {"input 300", {W(Op::InputA), W(Op::PrintA), W(Op::End)}, Value(300)},
        {"input -1", {W(Op::InputA), W(Op::PrintA), W(Op::End)}, Value(-1)},
        {"codes without an effect",
         {W(Op::SetA, 21), Raw(0x00, 9), Raw(0x05, 9), Raw(0x1C, 9), Raw(0x27, 9), Raw(0x46, 9), Raw(0x4B, 9),
          Raw(0x5C, 9), Raw(0xFF, 9), W(Op::Nop, 9), W(Op::PrintA), W(Op::End)}},
        {"more than 256 words wrap around", Wrapping()},
        {"on lo-hi waits, then jumps",
         {W(Op::SetA, 3), W(Op::OnLoHiGoto, 4), W(Op::PrintA), W(Op::End), W(Op::PrintA), W(Op::AFromB0),
          W(Op::PrintA)},
         D0Changes(L, {{350, 0, H}}), 1000},
        {"on lo-hi at its firing level falls through",
         {W(Op::SetA, 3), W(Op::OnLoHiGoto, 4), W(Op::PrintA), W(Op::End), W(Op::PrintA)}, D0Changes(H, {})},
        {"on hi-lo waits, then jumps",
         {W(Op::SetA, 3), W(Op::OnHiLoGoto, 4), W(Op::PrintA), W(Op::End), W(Op::PrintA), W(Op::AFromB0),
          W(Op::PrintA)},
         D0Changes(H, {{350, 0, L}}), 1000},
        {"247 times D0 high",
         {W(Op::Gosub, 247), W(Op::PrintA), W(Op::End)}, D0Changes(L, {{600, 0, H}, {3300, 0, L}}), 5000},
        {"247 gives up after 21 counts", {W(Op::Gosub, 247), W(Op::PrintA), W(Op::End)}, D0Changes(L, {}), 6000},
    };
}

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class FirmwareMatchesSimulator : public ::testing::TestWithParam<Case> {};

TEST_P(FirmwareMatchesSimulator, HandMade) {
    const Case& c = GetParam();
    const ProgramOutcome sim = RunOnSimulator(c.words, c.inputs, 5000);
    ASSERT_TRUE(sim.ended) << "the case must end on the simulator";
    EXPECT_EQ(RunOnFirmware(c.words, c.inputs, c.limitMs), sim);
}

INSTANTIATE_TEST_SUITE_P(Table, FirmwareMatchesSimulator, ::testing::ValuesIn(HandCases()),
                         [](const auto& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// Random programs: every opcode but the edge jumps, "Gosub L247" and the
// long delays (those depend on time, which the table covers), and codes
// without an effect; jump targets within the program or just past it.
std::vector<uint16_t> RandomProgram(std::mt19937& rng) {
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
    const size_t length = 1 + rng() % 48;
    std::vector<uint16_t> words;
    for (size_t i = 0; i < length; ++i) {
        if (rng() % 40 == 0) {  // a code without an effect
            static const uint8_t kUnused[] = {0x00, 0x05, 0x0C, 0x14, 0x1C, 0x27, 0x46, 0x4B, 0x5C, 0xFF};
            words.push_back(Raw(kUnused[rng() % std::size(kUnused)], uint8_t(rng())));
            continue;
        }
        const Op op = kOps[rng() % std::size(kOps)];
        uint8_t n = uint8_t(rng());
        if (IsJump(op)) n = uint8_t(rng() % (length + 2));
        if (op == Op::DelayMs) n = uint8_t(rng() % 3);
        if (op == Op::SetM || op == Op::AFromInX || op == Op::OutXFromA) n = uint8_t(rng() % (rng() % 2 ? 16 : 256));
        words.push_back(W(op, n));
    }
    return words;
}

ProgramInputs RandomInputs(std::mt19937& rng) {
    ProgramInputs in;
    for (PinDrive& p : in.pins) p = PinDrive(rng() % 3);
    for (uint8_t& a : in.analog) a = uint8_t(rng());
    if (rng() % 2) in.value = int(rng() % 1000) - 500;
    return in;
}

class FirmwareMatchesSimulatorOnRandomPrograms : public ::testing::TestWithParam<unsigned> {};

TEST_P(FirmwareMatchesSimulatorOnRandomPrograms, Seed) {
    std::mt19937 rng(GetParam());
    int ended = 0;
    constexpr int kPrograms = 80;
    for (int i = 0; i < kPrograms; ++i) {
        const std::vector<uint16_t> words = RandomProgram(rng);
        const ProgramInputs inputs = RandomInputs(rng);
        const ProgramOutcome sim = RunOnSimulator(words, inputs, 3000);
        SCOPED_TRACE("program " + std::to_string(i));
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
    EXPECT_GE(ended, kPrograms / 2) << "too few programs end for the comparison to mean much";
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, FirmwareMatchesSimulatorOnRandomPrograms, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
}  // namespace tarnwick::firmware::testing
