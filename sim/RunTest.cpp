// Whole programs, step by step on the virtual clock, as the window runs them.
#include <gtest/gtest.h>

#include "sim/HeadlessSimulator.h"
#include "sim/ListingMark.h"
#include "sim/StateText.h"
#include "sim/testing/TestListing.h"

namespace tarnwick {
namespace {

using test::Instruction;
using test::Word;

// Each test gets a fresh HeadlessSimulator. At() counts from the clock time taken in SetUp, so
// after Start the first Timer1 tick is At(100), and each later step comes 100 ms after the one
// before.
class Run : public ::testing::Test {
protected:
    HeadlessSimulator h;
    // This reference is bound at construction to h's machine, so it must stay declared after h,
    // because members are initialized in declaration order.
    SimMachine& m = h.sim.m;

    void Start(const std::vector<uint16_t>& words) {
        h.sim.LoadWords(words);
        h.sim.Start();
    }
    // Moves to `t` ms after the start.
    void At(int64_t t) { h.clock.RunUntil(start_ + t); }
    // start_ is read before any test starts the machine, so every At() offset counts from this
    // moment.
    void SetUp() override { start_ = h.clock.Now(); }
    bool Timer1() const { return h.clock.Enabled(SimTimer::Timer1); }
    bool Timer2() const { return h.clock.Enabled(SimTimer::Timer2); }

    int64_t start_ = 0;
};

TEST_F(Run, WorkedExample) {
    Start({Word(Op::SetA, 5), Word(Op::PrintA), Word(Op::End)});
    At(99);
    EXPECT_EQ(h.sim.StepCount, 0u);
    At(100);
    EXPECT_EQ(h.sim.LastStepAddress, 0);
    // This is the state line as SimStep hands it to Label8 after the first step, with only A
    // changed from the reset state.
    EXPECT_EQ(StateLine(m), "A = 5  C = 0  D = 0  Bn+(0) = 0   n = 0   m = 0 x= 0 imp= 0");
    At(200);
    EXPECT_EQ(h.sim.LastStepAddress, 1);
    EXPECT_EQ(h.printed, std::vector<uint8_t>{5});
    At(300);
    EXPECT_EQ(h.sim.LastStepAddress, 2);
    // End leaves SimPC at 0, switches Timer1 off, reports Ended once and never reports
    // LeftProgram.
    EXPECT_EQ(m.SimPC, 0);
    EXPECT_FALSE(Timer1());
    EXPECT_EQ(h.leftProgram, 0u);
    EXPECT_EQ(h.ends, 1u);
    EXPECT_FALSE(h.sim.Running());
    At(10000);
    EXPECT_EQ(h.sim.StepCount, 3u) << "nothing runs after End";
    // The program stays in memory, so a new Start needs no reload, and its first tick comes a full
    // 100 ms later, at 10100.
    h.sim.Start();
    At(10100);
    EXPECT_EQ(h.sim.StepCount, 4u);
    EXPECT_EQ(h.sim.LastStepAddress, 0) << "the next start begins at address 0";
}

// What a watched step reports, in order.
class Recorder : public HeadlessSimulator {
public:
    std::vector<std::string> log;
    // A is read when each event arrives, so "began" shows A before the instruction and "ended"
    // shows it after.
    void StepBegan(int32_t address) override { log.push_back("began " + std::to_string(address) + " A " + A()); }
    void StepEnded() override { log.push_back("ended A " + A()); }
    void PortChanged() override { log.push_back("port " + std::to_string(sim.m.PortValue)); }
    void Printed(uint8_t value) override { log.push_back("printed " + std::to_string(value)); }
    void PwmChanged(int output, uint8_t value) override {
        log.push_back("pwm" + std::to_string(output) + " " + std::to_string(value));
    }
    void DirectionSet(uint8_t outputs) override { log.push_back("outputs " + std::to_string(outputs)); }
    void Ended() override { log.push_back("end"); }
    void LeftProgram() override { log.push_back("left"); }

private:
    std::string A() const { return std::to_string(sim.m.SimA); }
};

TEST(RunEvents, AStepReportsAroundItsInstruction) {
    for (bool watching : {true, false}) {
        SCOPED_TRACE(watching);
        Recorder r;
        r.watching = watching;
        r.sim.LoadWords({Word(Op::SetA, 3), Word(Op::PrintA), Word(Op::SetPdir, 1), Word(Op::Pwm1FromA)});
        r.sim.Start();
        // The start's reset and port check.
        std::vector<std::string> started = {"pwm1 5", "pwm2 5"};
        // Start's Reset reports both PWM outputs at 5 either way, while ClearPort's PortCheck is
        // reported only when watched.
        if (watching) started.push_back("port 0");
        EXPECT_EQ(r.log, started);
        r.log.clear();
        // Ten steps are allowed, but the run stops after four: the step at address 3 moves past
        // SimEnd and reports "left".
        r.RunSteps(10);
        // In step 2, PortCheck's report comes before DirectionSet. Unwatched, the began, ended and
        // port entries drop out, and program output keeps its order.
        const std::vector<std::string> watched = {
            "began 0 A 0", "ended A 3",   "began 1 A 3", "printed 3", "ended A 3", "began 2 A 3", "port 0",
            "outputs 1",   "ended A 3",   "began 3 A 3", "pwm1 3",    "ended A 3", "left"};
        const std::vector<std::string> unwatched = {"printed 3", "outputs 1", "pwm1 3", "left"};
        EXPECT_EQ(r.log, watching ? watched : unwatched);
    }
}

TEST_F(Run, CallsAndLoopsLandOnTheirTargets) {
    // 0 C = 2 / 1 Gosub 4 / 2 C*Goto 1 / 3 End / 4 A = A + 1 / 5 Return
    Start({Word(Op::SetC, 2), Word(Op::Gosub, 4), Word(Op::CCountGoto, 1), Word(Op::End), Word(Op::IncA),
           Word(Op::Return)});
    // A = 3 means the subroutine ran three times with C starting at 2. SP back at 0 means every
    // Gosub met its Return. End at address 3 stopped the run without leaving the program.
    At(5000);
    EXPECT_EQ(m.SimA, 3);
    EXPECT_EQ(m.SimC, 0);
    EXPECT_EQ(m.SimSP, 0);
    EXPECT_EQ(h.leftProgram, 0u);
    EXPECT_FALSE(h.sim.Running());
}

TEST_F(Run, FallingOffTheEndStopsTheMachine) {
    Start({Word(Op::SetA, 1), Word(Op::IncA)});  // no End
    At(200);
    EXPECT_EQ(h.leftProgram, 1u);
    // Leaving the program halts it without ending the run: SimPC is back at 0, Timer1 is off and
    // running_ stays set, so no later step reports it again.
    EXPECT_EQ(m.SimPC, 0);
    EXPECT_EQ(m.SimA, 2);
    EXPECT_FALSE(Timer1());
    EXPECT_TRUE(h.sim.Running()) << "the run is halted, not ended";
    At(5000);
    EXPECT_EQ(h.leftProgram, 1u);
}

TEST_F(Run, JumpOrReturnBeyondTheProgramIsReported) {
    // Both words leave a two-word program (SimEnd 1). Goto 5 lands on 5. Return with SP at 0 takes
    // ring entry 255, preset to 255, and moves one past it.
    for (uint16_t leave : {Word(Op::Goto, 5), Word(Op::Return)}) {  // Return to 255 + 1
        SCOPED_TRACE(leave);
        // Each case uses its own simulator, so each leftProgram count starts at 0.
        HeadlessSimulator fresh;
        // Start's Reset clears SP but not the stack, so this entry survives into the run.
        fresh.sim.m.SimStack[255] = 255;
        fresh.sim.LoadWords({leave, Word(Op::End)});
        fresh.sim.Start();
        fresh.clock.RunFor(100);
        EXPECT_EQ(fresh.leftProgram, 1u);
        EXPECT_EQ(fresh.sim.m.SimPC, 0);
    }
}

TEST_F(Run, DelayAsLastInstructionReportsAtOnceThenRunsOnFromZero) {
    Start({Word(Op::SetA, 1), Word(Op::DelayMs, 50)});
    // At 200 the delay at the last address sets Timer2 going, then FinishStep leaves the program
    // and reports it at once. Timer2 at 250 switches Timer1 on, and its tick at 350 runs address
    // 0.
    At(200);
    EXPECT_EQ(h.leftProgram, 1u);
    EXPECT_TRUE(Timer2());
    // SetA overwrites this only if address 0 runs again, so it shows whether a step ran before
    // 350.
    m.SimA = 9;
    At(349);
    EXPECT_EQ(m.SimA, 9);
    At(350);  // 50 ms delay, then one 100 ms tick
    EXPECT_EQ(h.sim.LastStepAddress, 0);
    EXPECT_EQ(m.SimA, 1);
}

TEST_F(Run, DelayPostponesTheNextStep) {
    // DelayMs 30 runs at 100 and Timer2 ends it at 130. Timer1's next tick then comes a full 100
    // ms later, at 230.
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
        fresh.sim.LoadWords({delay, Word(Op::SetA, 7), Word(Op::End)});
        fresh.sim.Start();
        fresh.clock.RunFor(100000);
        // An interval of 0 never fires, so Timer2 stays on without ever ending the delay, and
        // Timer1 stays off.
        EXPECT_EQ(fresh.sim.m.SimA, 0);
        EXPECT_FALSE(fresh.clock.Enabled(SimTimer::Timer1));
        EXPECT_TRUE(fresh.clock.Enabled(SimTimer::Timer2));
        // Timer3 releases the step 300 ms after the click, as the step tests time it. Timer1 then
        // ticks 100 ms later, inside the 400 ms, and runs the SetA at address 1.
        fresh.sim.SingleStep();
        fresh.clock.RunFor(400);
        EXPECT_EQ(fresh.sim.m.SimA, 7);
    }
}

TEST_F(Run, StepRunsOneInstructionAbout400msAfterTheClick) {
    // The delay is skipped in step mode.
    h.sim.LoadWords({Word(Op::IncA), Word(Op::DelayMs, 100), Word(Op::IncA), Word(Op::End)});
    h.sim.Start();
    // Stop resets to address 0 and keeps the program, so each press runs the next address.
    h.sim.Stop();
    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE(press);
        const int64_t click = h.clock.Now();
        h.sim.SingleStep();
        // The first call only arms Timer3. The instruction runs once Timer3 calls SingleStep again
        // and Timer1 then ticks.
        EXPECT_TRUE(h.sim.StepPending());
        h.clock.RunUntil(click + 399);
        EXPECT_EQ(m.SimPC, press - 1);
        h.clock.RunUntil(click + 400);
        EXPECT_EQ(m.SimPC, press);
        EXPECT_FALSE(h.sim.StepPending());
        h.clock.RunUntil(click + 5000);
        // Step mode makes FinishStep switch Timer1 off after each instruction.
        EXPECT_EQ(m.SimPC, press) << "halted after one instruction";
        // Timer2 is off even after the press that ran the DelayMs at address 1.
        EXPECT_FALSE(Timer2());
    }
    // Only the two IncA at addresses 0 and 2 changed A.
    EXPECT_EQ(m.SimA, 2);
    h.sim.SingleStep();
    h.clock.RunFor(400);  // End from a stop: the run was already over, no message
    EXPECT_EQ(m.SimPC, 0);
    // End reports Ended but not LeftProgram, and the run stays off.
    EXPECT_EQ(h.ends, 1u);
    EXPECT_EQ(h.leftProgram, 0u);
    EXPECT_FALSE(h.sim.Running());
}

TEST_F(Run, SecondStepClickCutsThePauseShort) {
    Start({Word(Op::IncA), Word(Op::IncA), Word(Op::IncA), Word(Op::End)});
    h.sim.Stop();
    h.sim.SingleStep();
    // The second call finds the step pending, drops Timer3 and switches Timer1 on at once. One
    // step runs at 100 instead of 400, and step mode keeps it to one.
    h.sim.SingleStep();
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
    // Timer1 is still on, so the tick at 300 runs one more instruction before step mode switches
    // it off. Timer3, armed at 250, fires at 550 and releases one step at 650.
    h.sim.SingleStep();
    At(300);
    EXPECT_EQ(m.SimA, 3);
    EXPECT_FALSE(Timer1());
    At(649);
    EXPECT_EQ(m.SimA, 3);
    At(650);  // Timer3 at 550, then one tick
    EXPECT_EQ(m.SimA, 4);
    At(5000);
    EXPECT_EQ(m.SimA, 4);
    EXPECT_TRUE(h.sim.Running()) << "halted";
}

TEST_F(Run, StopSteppingHaltsWhereItStands) {
    Start({Word(Op::IncA), Word(Op::DelayMs, 50), Word(Op::Goto, 0)});
    At(100);
    h.sim.SingleStep();
    // This drops the step pending since 100 and switches all three timers off. running_ stays set,
    // so the machine halts rather than stops.
    h.sim.StopStepping();
    EXPECT_FALSE(h.sim.StepPending());
    At(5000);
    EXPECT_EQ(h.sim.StepCount, 1u);
    EXPECT_TRUE(h.sim.Running());
}

TEST_F(Run, Subroutine247CompletesFromOneStepPress) {
    // Its delays switch the step timer on again even in single-step mode.
    Start({Word(Op::Gosub, 247), Word(Op::End)});
    h.sim.Stop();
    // Reset leaves SimImp and SimImpDone alone, so the test sets them itself.
    m.SimImp = 0;
    m.SimImpDone = false;
    h.sim.SingleStep();
    h.clock.RunFor(60000);
    // SimPC 1 with Timer1 off means the whole subroutine ran from one press, and the step halted
    // before End.
    EXPECT_EQ(m.SimPC, 1);
    EXPECT_EQ(m.SimA, 0);
    EXPECT_FALSE(Timer1());
}

TEST_F(Run, LoadingWhileRunningRestartsAtZeroWithRegistersKept) {
    Start({Word(Op::IncA), Word(Op::IncA), Word(Op::IncA), Word(Op::End)});
    At(200);
    m.SimB[2] = 8;
    m.SimPout = 3;
    h.listing = test::ProgramOf({Word(Op::CFromA), Word(Op::End)});
    // Loading sets SimPC to 0 without a reset. A keeps the 2 from two IncA, so CFromA at 300 gives
    // C = 2, and B2 and Pout keep what was set.
    h.Load();
    At(300);
    EXPECT_EQ(h.sim.LastStepAddress, 0);
    EXPECT_EQ(m.SimC, 2);
    EXPECT_EQ(m.SimB[2], 8);
    EXPECT_EQ(m.SimPout, 3);
}

// A program driven from outside as a test harness drives it: words, pins,
// analog inputs and the input value in, prints, port and PWM out.
TEST(Harness, RunsAProgramOnTheInputsGivenToTheEnd) {
    HeadlessSimulator h;
    h.watching = false;
    h.sim.LoadWords({Word(Op::AFromAd0), Word(Op::PrintA), Word(Op::InputA), Word(Op::Pwm2FromA), Word(Op::SetPdir, 1),
                     Word(Op::AFromPin), Word(Op::PrintA), Word(Op::AFromAd1), Word(Op::PrintA), Word(Op::End)});
    // A pin driven from outside survives Start.
    h.sim.SetPin(3, PinLevel::High);
    h.sim.SetAnalog(1, 99);  // a start puts it back to 50
    h.sim.SetInputValue(7);
    // AD0 is held at 200, while AD1 and AD2 get the start's 50.
    h.sim.Start({200});
    EXPECT_EQ(h.RunSteps(1000), 10u);
    // 8 is D3's bit. With Pdir 1 only D0 is an output, driven by Pout 0, so PortValue is just the
    // input bit 8.
    EXPECT_EQ(h.printed, (std::vector<uint8_t>{200, 8, 50}));
    EXPECT_EQ(h.pwm[2], 7);
    EXPECT_EQ(h.outputs, 1);
    EXPECT_EQ(h.sim.m.SimPdir, 1);
    EXPECT_EQ(h.sim.m.PortValue, 8);
    EXPECT_FALSE(h.sim.Running());
    EXPECT_EQ(h.ends, 1u);
    // The fresh clock starts at 0, and End at the tenth tick stops it at 1000.
    EXPECT_EQ(h.clock.Now(), 1000) << "ten steps, 100 ms apart";
}

TEST(ListingMark, TheAddressthLineBeginning0x) {
    const std::string remark = std::string(14, ' ') + "Rem x";
    const std::vector<std::string> listing = {kHeader, Instruction(0x0101), remark, Instruction(0x0102),
                                              "0x",    Instruction(0x0103), kFooter};
    // Address n maps to the nth line beginning "0x". The header and the indented Rem line are
    // skipped, the bare "0x" counts, and the footer is the last line, never looked at, so address
    // 4 finds nothing.
    EXPECT_EQ(ListingLineOf(listing, 0), 1);
    EXPECT_EQ(ListingLineOf(listing, 1), 3);
    EXPECT_EQ(ListingLineOf(listing, 2), 4) << "only the first two characters count";
    EXPECT_EQ(ListingLineOf(listing, 3), 5);
    EXPECT_EQ(ListingLineOf(listing, 4), std::nullopt);
    // The last line is never looked at.
    EXPECT_EQ(ListingLineOf({kHeader, "0x4A00", "0x4A00"}, 1), std::nullopt);
    EXPECT_EQ(ListingLineOf({}, 0), std::nullopt);
}

}  // namespace
}  // namespace tarnwick

namespace tarnwick {
namespace {

// The program left while a message box is open, during which the timers
// keep firing, as a modal box does.
class ModalBoxSimulator : public HeadlessSimulator {
public:
    // depth guards re-entry: a LeftProgram reported during the 300 ms run is recorded but runs no
    // nested clock.
    int depth = 0;
    void LeftProgram() override {
        HeadlessSimulator::LeftProgram();
        // The clock runs 300 ms before this returns, as ticks do while a modal box is open.
        if (depth++ == 0) clock.RunFor(300);
        --depth;
    }
};

TEST(RunModal, StepsDuringTheMessageBoxStartFromZero) {
    ModalBoxSimulator h;
    h.sim.LoadWords({test::Word(Op::IncA), test::Word(Op::DelayMs, 50)});
    h.sim.Start();
    h.clock.RunFor(200);  // the program is left on the second step
    // The program is left at 200. During the box, Timer2 ends the delay at 250, address 0 runs at
    // 350 (A = 2), and the delay at 450 leaves again, which the guard records without another run.
    EXPECT_EQ(h.leftProgram, 2u);
    EXPECT_EQ(h.sim.m.SimA, 2) << "address 0 ran again while the box was open";
}

}  // namespace
}  // namespace tarnwick
