// Whole programs, step by step on the virtual clock, as the window runs them.
#include <gtest/gtest.h>

#include "sim/HeadlessSimulator.h"
#include "sim/testing/TestListing.h"

namespace tarnwick {
namespace {

using test::Instruction;
using test::Listing;
using test::ProgramOf;
using test::Word;

class Run : public ::testing::Test {
protected:
    HeadlessSimulator h;
    SimMachine& m = h.sim.m;
    const SimPanel& panel = h.sim.panel;

    void Start(const std::vector<uint16_t>& words) {
        h.listing = ProgramOf(words);
        h.Load();
        h.sim.Button9Click();
    }
    // Moves to `t` ms after the start click.
    void At(int64_t t) { h.clock.RunUntil(start_ + t); }
    void SetUp() override { start_ = h.clock.Now(); }
    bool Timer1() const { return h.clock.Enabled(SimTimer::Timer1); }
    bool Timer2() const { return h.clock.Enabled(SimTimer::Timer2); }

    int64_t start_ = 0;
};

TEST_F(Run, WorkedExample) {
    Start({Word(Op::SetA, 5), Word(Op::PrintA), Word(Op::End)});
    At(99);
    EXPECT_EQ(h.label1, "");
    At(100);
    EXPECT_EQ(h.label1, "Zeile: 0");
    EXPECT_EQ(h.selected, 1);
    EXPECT_EQ(h.label8, "A = 5  C = 0  D = 0  Bn+(0) = 0   n = 0   m = 0 x= 0 imp= 0");
    At(200);
    EXPECT_EQ(h.label1, "Zeile: 1");
    EXPECT_EQ(h.edit8, "5");
    At(300);
    EXPECT_EQ(h.label1, "Zeile: 2");
    EXPECT_EQ(h.selected, 3);
    EXPECT_EQ(m.SimPC, 0);
    EXPECT_FALSE(Timer1());
    EXPECT_TRUE(h.messages.empty());
    EXPECT_EQ(panel.Button9Caption, "Start");
    EXPECT_EQ(panel.Button9Tag, 1);
    EXPECT_EQ(panel.Button9Width, 30);
    At(10000);
    EXPECT_EQ(h.label1, "Zeile: 2") << "nothing runs after End";
    h.sim.Button9Click();
    At(10100);
    EXPECT_EQ(h.label1, "Zeile: 0") << "the next start begins at address 0";
}

TEST_F(Run, StateLineAndRegisterLines) {
    Start({Word(Op::Nop), Word(Op::Nop)});
    At(100);
    EXPECT_EQ(h.label8, "A = 0  C = 0  D = 0  Bn+(0) = 0   n = 0   m = 0 x= 0 imp= 0");
    ASSERT_EQ(h.registerLines.size(), 16u);
    EXPECT_EQ(h.registerLines[0], "B 0 =  0");
    m.SimA = 5;
    m.SimC = 1;
    m.SimD = 2;
    m.SimBnAddress = 3;
    m.SimRam[3] = 200;
    m.SimN = 4;
    m.SimM = 15;
    m.SimImp = 6;
    m.SimB[15] = 255;
    At(200);
    EXPECT_EQ(h.label8, "A = 5  C = 1  D = 2  Bn+(3) = 200   n = 4   m = 15 x= 0 imp= 6");
    EXPECT_EQ(h.registerLines[15], "B 15 =  255");
}

TEST_F(Run, CallsAndLoopsLandOnTheirTargets) {
    // 0 C = 2 / 1 Gosub 4 / 2 C*Goto 1 / 3 End / 4 A = A + 1 / 5 Return
    Start({Word(Op::SetC, 2), Word(Op::Gosub, 4), Word(Op::CCountGoto, 1), Word(Op::End), Word(Op::IncA),
           Word(Op::Return)});
    At(5000);
    EXPECT_EQ(m.SimA, 3);
    EXPECT_EQ(m.SimC, 0);
    EXPECT_EQ(m.SimSP, 0);
    EXPECT_TRUE(h.messages.empty());
    EXPECT_EQ(panel.Button9Caption, "Start");
}

TEST_F(Run, FallingOffTheEndStopsWithTheMessage) {
    Start({Word(Op::SetA, 1), Word(Op::IncA)});  // no End
    At(200);
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0], kProgramLeftMessage);
    EXPECT_EQ(m.SimPC, 0);
    EXPECT_EQ(m.SimA, 2);
    EXPECT_FALSE(Timer1());
    EXPECT_EQ(panel.Button9Caption, "Stop") << "the button keeps its running state";
    At(5000);
    EXPECT_EQ(h.messages.size(), 1u);
}

TEST_F(Run, JumpOrReturnBeyondTheProgramIsReported) {
    for (uint16_t leave : {Word(Op::Goto, 5), Word(Op::Return)}) {  // Return to 255 + 1
        SCOPED_TRACE(leave);
        HeadlessSimulator fresh;
        fresh.listing = ProgramOf({leave, Word(Op::End)});
        fresh.sim.m.SimStack[255] = 255;
        fresh.Load();
        fresh.sim.Button9Click();
        fresh.clock.RunFor(100);
        EXPECT_EQ(fresh.messages.size(), 1u);
        EXPECT_EQ(fresh.sim.m.SimPC, 0);
    }
}

TEST_F(Run, DelayAsLastInstructionReportsAtOnceThenRunsOnFromZero) {
    Start({Word(Op::SetA, 1), Word(Op::DelayMs, 50)});
    At(200);
    EXPECT_EQ(h.messages.size(), 1u);
    EXPECT_TRUE(Timer2());
    m.SimA = 9;
    At(349);
    EXPECT_EQ(m.SimA, 9);
    At(350);  // 50 ms delay, then one 100 ms tick
    EXPECT_EQ(h.label1, "Zeile: 0");
    EXPECT_EQ(m.SimA, 1);
}

TEST_F(Run, DelayPostponesTheNextStep) {
    Start({Word(Op::DelayMs, 30), Word(Op::SetA, 1), Word(Op::End)});
    At(229);
    EXPECT_EQ(m.SimA, 0);
    At(230);
    EXPECT_EQ(m.SimA, 1);
}

TEST_F(Run, DelayOfZeroPausesUntilStep) {
    for (uint16_t delay : {Word(Op::DelayMs, 0), Word(Op::DelayS, 0), Word(Op::DelayMin, 0)}) {
        SCOPED_TRACE(delay);
        HeadlessSimulator fresh;
        fresh.listing = ProgramOf({delay, Word(Op::SetA, 7), Word(Op::End)});
        fresh.Load();
        fresh.sim.Button9Click();
        fresh.clock.RunFor(100000);
        EXPECT_EQ(fresh.sim.m.SimA, 0);
        EXPECT_FALSE(fresh.clock.Enabled(SimTimer::Timer1));
        EXPECT_TRUE(fresh.clock.Enabled(SimTimer::Timer2));
        fresh.sim.Button10Click();
        fresh.clock.RunFor(400);
        EXPECT_EQ(fresh.sim.m.SimA, 7);
    }
}

TEST_F(Run, StepRunsOneInstructionAbout400msAfterTheClick) {
    // The delay is skipped in step mode.
    h.listing = ProgramOf({Word(Op::IncA), Word(Op::DelayMs, 100), Word(Op::IncA), Word(Op::End)});
    h.Load();
    h.sim.Button9Click();
    h.sim.Button9Click();  // stopped
    EXPECT_EQ(panel.Button9Caption, "Start");
    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE(press);
        const int64_t click = h.clock.Now();
        h.sim.Button10Click();
        EXPECT_EQ(panel.Button10Width, 30);
        h.clock.RunUntil(click + 399);
        EXPECT_EQ(m.SimPC, press - 1);
        h.clock.RunUntil(click + 400);
        EXPECT_EQ(m.SimPC, press);
        EXPECT_EQ(panel.Button10Width, 25);
        h.clock.RunUntil(click + 5000);
        EXPECT_EQ(m.SimPC, press) << "halted after one instruction";
        EXPECT_FALSE(Timer2());
    }
    EXPECT_EQ(m.SimA, 2);
    h.sim.Button10Click();
    h.clock.RunFor(400);  // End from a stop: no stop transition, no message
    EXPECT_EQ(m.SimPC, 0);
    EXPECT_TRUE(h.messages.empty());
    EXPECT_EQ(panel.Button9Caption, "Start");
}

TEST_F(Run, SecondStepClickCutsThePauseShort) {
    Start({Word(Op::IncA), Word(Op::IncA), Word(Op::IncA), Word(Op::End)});
    h.sim.Button9Click();  // stop
    h.sim.Button10Click();
    h.sim.Button10Click();
    h.clock.RunFor(100);
    EXPECT_EQ(m.SimA, 1);
    h.clock.RunFor(1000);
    EXPECT_EQ(m.SimA, 1);
}

TEST_F(Run, StepWhileRunningHaltsAfterTheNextTick) {
    Start({Word(Op::IncA), Word(Op::IncA), Word(Op::IncA), Word(Op::IncA), Word(Op::IncA),
           Word(Op::End)});
    At(250);
    ASSERT_EQ(m.SimA, 2);
    h.sim.Button10Click();
    At(300);
    EXPECT_EQ(m.SimA, 3);
    EXPECT_FALSE(Timer1());
    At(649);
    EXPECT_EQ(m.SimA, 3);
    At(650);  // Timer3 at 550, then one tick
    EXPECT_EQ(m.SimA, 4);
    At(5000);
    EXPECT_EQ(m.SimA, 4);
    EXPECT_EQ(panel.Button9Caption, "Stop");
}

TEST_F(Run, Subroutine247CompletesFromOneStepPress) {
    // Its delays switch the step timer on again even in single-step mode.
    h.listing = ProgramOf({Word(Op::Gosub, 247), Word(Op::End)});
    h.Load();
    h.sim.Button9Click();
    h.sim.Button9Click();
    m.SimImp = 0;
    m.SimImpDone = false;
    h.sim.Button10Click();
    h.clock.RunFor(60000);
    EXPECT_EQ(m.SimPC, 1);
    EXPECT_EQ(m.SimA, 0);
    EXPECT_FALSE(Timer1());
}

TEST_F(Run, MarkFollowsTheEditedListingWhileMemoryRuns) {
    Start({Word(Op::SetA, 1), Word(Op::SetA, 2), Word(Op::SetA, 3), Word(Op::End)});
    At(100);
    EXPECT_EQ(h.selected, 1);
    // The user inserts a remark and an instruction at the top.
    h.listing.insert(h.listing.begin() + 1, {std::string(14, ' ') + "Rem x", Instruction(Word(Op::SetA, 99))});
    At(200);
    EXPECT_EQ(h.label1, "Zeile: 1");
    EXPECT_EQ(h.selected, 3) << "the second line beginning 0x";
    EXPECT_EQ(m.SimA, 2) << "memory still holds the loaded program";
}

TEST_F(Run, MarkKeepsTheSelectionWhenNoLineMatches) {
    Start({Word(Op::Nop), Word(Op::Nop), Word(Op::End)});
    At(100);
    // Only the last line could match address 1, and it is never looked at.
    h.listing = {kHeader, "0x4A00", "0x4A00"};
    h.selected = 0;
    At(200);
    EXPECT_EQ(h.selected, 0);
}

TEST_F(Run, LoadingWhileRunningRestartsAtZeroWithRegistersKept) {
    Start({Word(Op::IncA), Word(Op::IncA), Word(Op::IncA), Word(Op::End)});
    At(200);
    m.SimB[2] = 8;
    m.SimPout = 3;
    h.listing = ProgramOf({Word(Op::CFromA), Word(Op::End)});
    h.Load();
    At(300);
    EXPECT_EQ(h.label1, "Zeile: 0");
    EXPECT_EQ(m.SimC, 2);
    EXPECT_EQ(m.SimB[2], 8);
    EXPECT_EQ(m.SimPout, 3);
}

TEST_F(Run, UnwatchedRunSkipsTheDisplayButKeepsOutput) {
    h.watching = false;
    Start({Word(Op::SetA, 5), Word(Op::PrintA), Word(Op::SetPout, 1), Word(Op::End)});
    At(1000);
    EXPECT_EQ(h.edit8, "5");
    EXPECT_EQ(h.label1, "");
    EXPECT_EQ(h.selected, -1);
    EXPECT_EQ(h.port.Label21, "");
    EXPECT_EQ(panel.Button9Caption, "Start");
}

}  // namespace
}  // namespace tarnwick

namespace tarnwick {
namespace {

// A message box during which the timers keep firing, as a modal box does.
class ModalBoxSimulator : public HeadlessSimulator {
public:
    int depth = 0;
    void ShowMessage(const std::string& text) override {
        HeadlessSimulator::ShowMessage(text);
        if (depth++ == 0) clock.RunFor(300);
        --depth;
    }
};

TEST(RunModal, StepsDuringTheMessageBoxStartFromZero) {
    ModalBoxSimulator h;
    h.listing = test::ProgramOf({test::Word(Op::IncA), test::Word(Op::DelayMs, 50)});
    h.Load();
    h.sim.Button9Click();
    h.clock.RunFor(200);  // the box opens on the second step
    EXPECT_EQ(h.messages.size(), 2u);
    EXPECT_EQ(h.sim.m.SimA, 2) << "address 0 ran again while the box was open";
}

}  // namespace
}  // namespace tarnwick
