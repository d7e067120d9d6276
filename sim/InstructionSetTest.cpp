// The effect of single instructions on the machine, the port and the events.
#include <gtest/gtest.h>

#include "sim/HeadlessSimulator.h"

namespace tarnwick {
namespace {

constexpr int32_t kAt = 10;  // address the instruction is executed at

class InstructionSet : public ::testing::Test {
protected:
    // Tests set the machine fields in m directly and read the results back from it.
    HeadlessSimulator h;
    SimMachine& m = h.sim.m;

    // SimEnd 200 keeps the labels used here (30, 50, 150) below the program end, since Gosub does
    // not jump to a label at or past SimEnd.
    void SetUp() override {
        m.SimEnd = 200;
        m.SimPC = kAt;
    }
    // Executes one instruction at kAt; returns the SimPC it leaves.
    int32_t Exec(uint8_t code, uint8_t n = 0) {
        // SimPC is reset on each call, so a jump in an earlier call cannot shift where the next
        // one executes.
        m.SimPC = kAt;
        h.sim.ExecuteInstruction(code, n);
        return m.SimPC;
    }
    int32_t Exec(Op op, uint8_t n = 0) { return Exec(uint8_t(op), n); }
    // A running delay shows as Timer1 switched off and Timer2 switched on.
    bool Delaying() const {
        return !h.clock.Enabled(SimTimer::Timer1) && h.clock.Enabled(SimTimer::Timer2);
    }
};

// Results keep the low byte: 200 + 100 = 300 gives 44, 5 - 10 gives 251, 16 * 16 = 256 gives 0,
// and 200 / 7 truncates to 28. Shift counts appear to be taken modulo 32, so 33 acts as 1 and 32
// as 0, while a shift of 8 to 31 empties the byte.
TEST_F(InstructionSet, ArithmeticWrapsAndDivisionByZeroGives255) {
    struct Case {
        const char* what;
        Op code;
        uint8_t n, a, bm, expected;
    };
    const Case cases[] = {
        {"A = n", Op::SetA, 77, 0, 0, 77},
        {"A + Bm wraps", Op::AddBm, 0, 200, 100, 44},
        {"A - Bm wraps", Op::SubBm, 0, 5, 10, 251},
        {"A * Bm keeps low byte", Op::MulBm, 0, 16, 16, 0},
        {"A * Bm", Op::MulBm, 0, 7, 9, 63},
        {"A / Bm truncates", Op::DivBm, 0, 200, 7, 28},
        {"A / 0", Op::DivBm, 0, 7, 0, 255},
        {"A And Bm", Op::AndBm, 0, 0xF0, 0x3C, 0x30},
        {"A Or Bm", Op::OrBm, 0, 0xF0, 0x3C, 0xFC},
        {"A Xor Bm", Op::XorBm, 0, 0xF0, 0x3C, 0xCC},
        {"A AND = n", Op::AndN, 0x3C, 0xF0, 0, 0x30},
        {"A OR = n", Op::OrN, 0x3C, 0xF0, 0, 0xFC},
        {"A + 1 wraps", Op::IncA, 0, 255, 0, 0},
        {"A - 1 wraps", Op::DecA, 0, 0, 0, 255},
        {"Shl 1 drops bit 7", Op::ShlA, 0, 0x81, 0, 0x02},
        {"Shr 1", Op::ShrA, 0, 0x81, 0, 0x40},
        {"Not A", Op::NotA, 0, 0x0F, 0, 0xF0},
        {"A = Bm", Op::AFromBm, 0, 0, 99, 99},
        {"shr 7", Op::ShrAX, 7, 0x80, 0, 1},
        {"shr 8 empties", Op::ShrAX, 8, 0xFF, 0, 0},
        {"shr 33 is shr 1", Op::ShrAX, 33, 0x80, 0, 0x40},
        {"shl 3 keeps low byte", Op::ShlAX, 3, 0x21, 0, 0x08},
        {"shl 31 empties", Op::ShlAX, 31, 0xFF, 0, 0},
        {"shl 32 is shl 0", Op::ShlAX, 32, 0x21, 0, 0x21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m.SimA = c.a;
        // SimM 3 makes B[3] the Bm operand.
        m.SimM = 3;
        m.SimB[3] = c.bm;
        // None of these instructions moves the program counter.
        EXPECT_EQ(Exec(c.code, c.n), kAt);
        EXPECT_EQ(m.SimA, c.expected);
    }
}

TEST_F(InstructionSet, ReadsTakeTheirSource) {
    m.SimAD0 = 11;
    m.SimAD1 = 22;
    m.SimAD2 = 33;
    // AFromPin reads the whole PortValue 0x85, while AFromPin0 reads only its bit 0, which is 1.
    m.PortValue = 0x85;
    m.SimInputValue = 44;
    m.SimN = 7;
    m.SimM = 9;
    m.SimC = 55;
    m.SimD = 66;
    m.SimB[0] = 77;
    const std::pair<Op, uint8_t> cases[] = {
        {Op::AFromAd0, 11}, {Op::AFromAd1, 22}, {Op::AFromAd2, 33}, {Op::AFromPin, 0x85},
        {Op::AFromPin0, 1}, {Op::InputA, 44},   {Op::AFromN, 7},    {Op::AFromM, 9},
        {Op::AFromC, 55},   {Op::AFromD, 66},   {Op::AFromB0, 77},
    };
    for (auto [code, expected] : cases) {
        SCOPED_TRACE(int(code));
        m.SimA = 0xEE;
        Exec(code);
        EXPECT_EQ(m.SimA, expected);
    }
}

// [Bn+] uses SimN as the RAM address, records it in SimBnAddress, and then advances SimN with
// 8-bit wrap, so 255 becomes 0.
TEST_F(InstructionSet, BnPlusWalksRamAndWraps) {
    m.SimN = 255;
    m.SimA = 42;
    Exec(Op::BnPlusFromA);  // [Bn+] = A
    EXPECT_EQ(m.SimRam[255], 42);
    EXPECT_EQ(m.SimBnAddress, 255);
    EXPECT_EQ(m.SimN, 0);
    m.SimRam[0] = 9;
    Exec(Op::AFromBnPlus);  // A = [Bn+]
    EXPECT_EQ(m.SimA, 9);
    EXPECT_EQ(m.SimBnAddress, 0);
    EXPECT_EQ(m.SimN, 1);
}

// Bm is B[M mod 16]: M 19 selects B[3] and M 255 selects B[15].
TEST_F(InstructionSet, MAbove15SelectsBModulo16AndTouchesNothingElse) {
    m.SimA = 123;
    m.SimM = 19;
    SimMachine expected = m;
    expected.SimB[3] = 123;
    Exec(Op::BmFromA);  // Bm = A
    m.SimPC = kAt;
    // Comparing the whole machine shows that the write touched only B[3].
    EXPECT_EQ(m, expected);
    m.SimM = 255;
    m.SimB[15] = 8;
    Exec(Op::AFromBm);  // A = Bm
    EXPECT_EQ(m.SimA, 8);
}

// The comparisons are unsigned, so 200 counts as above 100.
TEST_F(InstructionSet, ConditionalJumpsCompareUnsigned) {
    struct Case {
        const char* what;
        Op code;
        uint8_t a, bm;
        bool jumps;
    };
    const Case cases[] = {
        {"A=Bm equal", Op::IfAEqualBmGoto, 7, 7, true},      {"A=Bm differ", Op::IfAEqualBmGoto, 7, 8, false},
        {"200 > 100", Op::IfAAboveBmGoto, 200, 100, true},   {"100 > 200", Op::IfAAboveBmGoto, 100, 200, false},
        {"A>Bm equal", Op::IfAAboveBmGoto, 9, 9, false},     {"100 < 200", Op::IfABelowBmGoto, 100, 200, true},
        {"200 < 100", Op::IfABelowBmGoto, 200, 100, false},  {"A<Bm equal", Op::IfABelowBmGoto, 9, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m.SimA = c.a;
        m.SimM = 1;
        m.SimB[1] = c.bm;
        // A taken jump leaves SimPC one below its label, here 49 for label 50, because the advance
        // after each instruction adds one.
        EXPECT_EQ(Exec(c.code, 50), c.jumps ? 49 : kAt);
    }
    EXPECT_EQ(Exec(Op::Goto, 0), -1) << "Goto 0 lands on 0 after the advance";
}

// With the counter at 3, the instruction jumps three times while counting down to 0 and then falls
// through. At 0 the counter stays 0 and does not wrap to 255.
TEST_F(InstructionSet, CountedLoopsJumpNTimesThenFallThrough) {
    for (Op code : {Op::CCountGoto, Op::DCountGoto}) {
        SCOPED_TRACE(int(code));
        uint8_t& counter = code == Op::CCountGoto ? m.SimC : m.SimD;
        counter = 3;
        int jumps = 0;
        // A jump to label 5 leaves SimPC at 4.
        for (int i = 0; i < 4; ++i) jumps += Exec(code, 5) == 4;
        EXPECT_EQ(jumps, 3);
        EXPECT_EQ(counter, 0);
        EXPECT_EQ(Exec(code, 5), kAt) << "stays at 0";
        EXPECT_EQ(counter, 0);
    }
}

// Gosub stores the return address at SimStack[SimSP] and then raises SimSP. Return takes the entry
// below SimSP and sets SimPC to that Gosub's own address.
TEST_F(InstructionSet, GosubPushesItsAddressAndReturnComesBack) {
    m.SimSP = 4;
    EXPECT_EQ(Exec(Op::Gosub, 30), 29);
    EXPECT_EQ(m.SimStack[4], kAt);
    EXPECT_EQ(m.SimSP, 5);
    m.SimPC = 31;
    h.sim.ExecuteInstruction(Op::Return, 0);
    EXPECT_EQ(m.SimPC, kAt) << "the advance then takes the instruction after the Gosub";
    EXPECT_EQ(m.SimSP, 4);
}

// Gosub to a label at or past SimEnd still pushes the return address but stays where it is.
TEST_F(InstructionSet, GosubAtOrBeyondSimEndPushesWithoutJumping) {
    struct Case {
        const char* what;
        uint8_t simEnd, L;
    };
    const Case cases[] = {
        {"label at the last address", 20, 20},
        {"label 240 in a short program", 200, 240},
        {"label past the end", 20, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m.SimEnd = c.simEnd;
        m.SimSP = 0;
        EXPECT_EQ(Exec(Op::Gosub, c.L), kAt);
        EXPECT_EQ(m.SimSP, 1);
        EXPECT_EQ(m.SimStack[0], kAt);
    }
}

// SimSP is an 8-bit index into a 256-entry ring. Return at 0 reads entry 255, and after 256 pushes
// SimSP is back at 0.
TEST_F(InstructionSet, StackIsARingOf256) {
    m.SimStack[255] = 0;
    m.SimSP = 0;
    EXPECT_EQ(Exec(Op::Return), 0) << "Return with SimSP 0 takes entry 255";
    EXPECT_EQ(m.SimSP, 255);

    m.SimSP = 0;
    for (int call = 0; call < 257; ++call) {
        // Each call pushes a different address, so the entry that gets overwritten can be
        // identified.
        m.SimPC = call % 100;
        h.sim.ExecuteInstruction(Op::Gosub, 150);
    }
    EXPECT_EQ(m.SimSP, 1);
    EXPECT_EQ(m.SimStack[0], 256 % 100) << "the 257th call overwrites the first";
    EXPECT_EQ(m.SimStack[255], 255 % 100);
}

// The delay length goes into Timer2's interval in milliseconds. DelayS multiplies by 1000 and
// DelayMin by 60000, so 255 minutes gives 15,300,000. In step mode no delay starts.
TEST_F(InstructionSet, DelaysSwitchToTimer2UnlessSingleStepping) {
    struct Case {
        const char* what;
        Op code;
        uint8_t n;
        bool stepMode;
        int64_t interval;  // 0: no delay
    };
    const Case cases[] = {
        {"ms", Op::DelayMs, 7, false, 7},
        {"s", Op::DelayS, 2, false, 2000},
        {"min, longest", Op::DelayMin, 255, false, 15300000},
        {"ms in step mode", Op::DelayMs, 7, true, 0},
        {"min in step mode", Op::DelayMin, 1, true, 0},
        {"us does nothing", Op::DelayUs, 250, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The timers are reset for each case, because the previous case may have left Timer2
        // running.
        h.clock.SetEnabled(SimTimer::Timer2, false);
        h.clock.SetEnabled(SimTimer::Timer1, true);
        m.SimStepMode = c.stepMode;
        EXPECT_EQ(Exec(c.code, c.n), kAt);
        EXPECT_EQ(Delaying(), c.interval != 0);
        if (c.interval) {
            EXPECT_EQ(h.clock.Interval(SimTimer::Timer2), c.interval);
        }
    }
}

// With operand 0xFF, every unassigned code leaves the machine, the printed values and both timers
// exactly as they were.
TEST_F(InstructionSet, UnassignedCodesChangeNothing) {
    m.SimA = 1;
    m.SimB[0] = 2;
    m.SimC = 3;
    m.SimD = 4;
    m.SimSP = 5;
    m.SimPout = 6;
    h.clock.SetEnabled(SimTimer::Timer1, true);
    std::vector<int> codes{0x00, 0x05, 0x06, 0x07, 0x0C, 0x0D, 0x0E, 0x0F, 0x14, 0x15, 0x16,
                           0x17, 0x18, 0x1C, 0x1D, 0x27, 0x46, 0x47, 0x4A, 0x4B, 0x4C, 0x4D,
                           0x4E, 0x4F};
    // Every code from 0x5C through 0xFF is unassigned.
    for (int code = 0x5C; code <= 0xFF; ++code) codes.push_back(code);
    const SimMachine before = m;
    for (int code : codes) {
        SCOPED_TRACE(code);
        Exec(uint8_t(code), 0xFF);
        EXPECT_EQ(m, before);
        EXPECT_TRUE(h.printed.empty());
        EXPECT_TRUE(h.clock.Enabled(SimTimer::Timer1));
        EXPECT_FALSE(h.clock.Enabled(SimTimer::Timer2));
    }
}

// D0 High and pull-ups 0xF0 give 0xF1. Clearing D0 to D5 pull-ups leaves 0xC0. Pout affects pins
// only once Pdir makes them outputs: 0xC1 | 0x06 gives 0xC7, and then Pout 0 gives 0xC1.
TEST_F(InstructionSet, PortWritesRecomputePortValue) {
    h.sim.SetPin(0, PinLevel::High);  // D0 High
    Exec(Op::SetPullup, 0xF0);                // Pullup
    EXPECT_EQ(m.PortValue, 0xF1);
    Exec(Op::DisplayA, 0x3F);  // "display A" clears pull-ups D0..D5
    EXPECT_EQ(m.SimPullup, 0xC0);
    EXPECT_EQ(m.PortValue, 0xC1);
    Exec(Op::SetPout, 0x0F);  // Pout, not yet an output
    EXPECT_EQ(m.PortValue, 0xC1);
    Exec(Op::SetPdir, 0x06);  // Pdir: D1, D2 drive 1
    EXPECT_EQ(m.PortValue, 0xC7);
    m.SimA = 0;
    Exec(Op::PoutFromA);  // Pout = A
    EXPECT_EQ(m.PortValue, 0xC1);
    // The count is one report from SetPin plus one from each of the five port writes.
    EXPECT_EQ(h.portChanges, 6u) << "one report for the pin and each write";
}

// The bit stays in its place, so D3 reads as 8 rather than 1. x 35 selects bit 3, while x 11 lies
// beyond the byte and reads 0.
TEST_F(InstructionSet, InReadsOneBitInItsPlace) {
    h.sim.SetPin(3, PinLevel::High);  // D3 High
    const std::pair<uint8_t, uint8_t> cases[] = {{3, 8}, {2, 0}, {35, 8}, {11, 0}};
    for (auto [x, expected] : cases) {
        SCOPED_TRACE(int(x));
        m.SimA = 0xEE;
        Exec(Op::AFromInX, x);
        EXPECT_EQ(m.SimA, expected);
    }
}

// Out copies the current pin levels into Pout, then sets bit x when A is nonzero or clears it when
// A is 0. A bit index past 7, such as 9, changes nothing, and x 34 acts as 2.
TEST_F(InstructionSet, OutSetsOneBitOverThePinLevels) {
    struct Case {
        uint8_t x, a, expectedPout;
    };
    // Pins read 0x81 (D0 High box, D7 pull-up); the old SimPout 0x70 is not used.
    const Case cases[] = {{2, 1, 0x85}, {0, 0, 0x80}, {34, 200, 0x85}, {9, 1, 0x81}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.x));
        h.sim.SetPin(0, PinLevel::High);
        m.SimPullup = 0x80;
        m.SimPdir = 0;
        m.SimPout = 0x70;
        h.sim.PortCheck();
        m.SimA = c.a;
        Exec(Op::OutXFromA, c.x);
        EXPECT_EQ(m.SimPout, c.expectedPout);
    }
    m.SimPdir = 0xFF;
    m.SimA = 0;
    Exec(Op::OutXFromA, 7);
    // With every pin an output, clearing bit 7 of 0x81 leaves Pout 0x01, and PortValue then
    // follows it.
    EXPECT_EQ(m.PortValue, 0x01) << "PortCheck ran after the write";
}

// Only SetPdir sends DirectionSet. Neither a Pout write nor an Out instruction changes the
// reported outputs.
TEST_F(InstructionSet, OnlyPdirReportsTheOutputs) {
    h.outputs = 0x55;
    Exec(Op::SetPout, 0xFF);
    Exec(Op::OutXFromA, 3);
    EXPECT_EQ(h.outputs, 0x55);
    Exec(Op::SetPdir, 0x81);
    EXPECT_EQ(h.outputs, 0x81);
    h.sim.Start();  // clears SimPdir, reports nothing
    EXPECT_EQ(m.SimPdir, 0);
    EXPECT_EQ(h.outputs, 0x81);
}

// Print A reports A, SetPwm1 reports its operand, and Pwm2FromA reports A.
TEST_F(InstructionSet, PrintAndPwmAreReported) {
    m.SimA = 200;
    Exec(Op::PrintA);
    EXPECT_EQ(h.printed, std::vector<uint8_t>{200});
    Exec(Op::SetPwm1, 17);
    Exec(Op::Pwm2FromA);
    EXPECT_EQ(h.pwm[1], 17);
    EXPECT_EQ(h.pwm[2], 200);
}

// While D0 is still on the wrong side of the edge, the instruction arms itself and repeats,
// leaving SimPC at kAt - 1. Once armed and past the edge, it jumps and disarms. If it is unarmed,
// it falls through. A taken jump also leaves A at 29 and B[0] at 1.
TEST_F(InstructionSet, EdgeJumpsWaitForTheirEdge) {
    struct Case {
        const char* what;
        Op code;
        bool high, armed;
        int32_t pc;
        bool armedAfter;
    };
    const Case cases[] = {
        {"lo-hi waits while low", Op::OnLoHiGoto, false, false, kAt - 1, true},
        {"lo-hi fires when armed", Op::OnLoHiGoto, true, true, 29, false},
        {"lo-hi falls through unarmed", Op::OnLoHiGoto, true, false, kAt, false},
        {"hi-lo waits while high", Op::OnHiLoGoto, true, false, kAt - 1, true},
        {"hi-lo fires when armed", Op::OnHiLoGoto, false, true, 29, false},
        {"hi-lo falls through unarmed", Op::OnHiLoGoto, false, false, kAt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.sim.SetPin(0, c.high ? PinLevel::High : PinLevel::Open);
        m.SimEdgeArmed = c.armed;
        m.SimA = 5;
        m.SimB[0] = 6;
        EXPECT_EQ(Exec(c.code, 30), c.pc);
        EXPECT_EQ(m.SimEdgeArmed, c.armedAfter);
        const bool jumped = c.pc == 29;
        EXPECT_EQ(m.SimA, jumped ? 29 : 5);
        EXPECT_EQ(m.SimB[0], jumped ? 1 : 6);
    }
}

// D0 is checked in the High box and not in PortValue, which reads 0 here.
TEST_F(InstructionSet, EdgeJumpReadsTheHighBoxNotThePin) {
    // D0 an output driving 0 and a pull-up: only the High box counts.
    h.sim.SetPin(0, PinLevel::High);
    Exec(Op::SetPullup, 0x01);
    Exec(Op::SetPdir, 0x01);
    ASSERT_EQ(m.PortValue & 1, 0);
    m.SimEdgeArmed = true;
    EXPECT_EQ(Exec(Op::OnLoHiGoto, 30), 29);
}

// With D0 low, each execution raises A, starts a 250 ms delay and repeats itself. The 22nd
// execution finishes with A 0 and SimImp 0, and it pushes no return address.
TEST_F(InstructionSet, Subroutine247CountsWhileD0Low) {
    m.SimImp = 0;
    m.SimImpDone = false;
    m.SimSP = 0;
    for (int count = 1; count <= 21; ++count) {
        SCOPED_TRACE(count);
        EXPECT_EQ(Exec(Op::Gosub, 247), kAt - 1);
        EXPECT_EQ(m.SimA, count);
        EXPECT_TRUE(Delaying());
        EXPECT_EQ(h.clock.Interval(SimTimer::Timer2), 250);
        // Timer2 is switched off so that the next Delaying check sees only the new delay.
        h.clock.SetEnabled(SimTimer::Timer2, false);
    }
    EXPECT_EQ(Exec(Op::Gosub, 247), kAt) << "the 22nd execution completes";
    EXPECT_EQ(m.SimA, 0);
    EXPECT_EQ(m.SimImp, 0);
    EXPECT_FALSE(h.clock.Enabled(SimTimer::Timer2));
    EXPECT_EQ(m.SimSP, 0) << "pushes nothing";
}

// Once D0 is high, counting restarts from 1 with 1000 ms delays, even in step mode. When D0 opens
// again the subroutine finishes and keeps the count in A.
TEST_F(InstructionSet, Subroutine247CountsTheRepetitionsWithD0High) {
    m.SimImp = 0;
    m.SimImpDone = false;
    m.SimStepMode = true;  // its delays happen all the same
    for (int i = 0; i < 3; ++i) Exec(Op::Gosub, 247);
    ASSERT_EQ(m.SimA, 3);
    h.sim.SetPin(0, PinLevel::High);  // D0 high
    for (int count = 1; count <= 4; ++count) {
        EXPECT_EQ(Exec(Op::Gosub, 247), kAt - 1);
        EXPECT_EQ(m.SimA, count);
        EXPECT_TRUE(Delaying());
        EXPECT_EQ(h.clock.Interval(SimTimer::Timer2), 1000);
    }
    h.sim.SetPin(0, PinLevel::Open);
    EXPECT_EQ(Exec(Op::Gosub, 247), kAt);
    EXPECT_EQ(m.SimA, 4);
    EXPECT_FALSE(m.SimImpDone);

    m.SimA = 10;  // entered with D0 already high: continues from A + 1
    h.sim.SetPin(0, PinLevel::High);
    Exec(Op::Gosub, 247);
    EXPECT_EQ(m.SimA, 11);
}

}  // namespace
}  // namespace tarnwick
