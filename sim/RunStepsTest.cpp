// Running many steps at once must give exactly what the clock's ticks give,
// one by one: same machine, same time, same timers, same output.
#include <gtest/gtest.h>

#include "sim/HeadlessSimulator.h"
#include "sim/testing/TestListing.h"

namespace tarnwick {
namespace {

using test::ProgramOf;
using test::Word;

// The reference: the clock fires every tick through the handlers.
uint64_t TickByTick(HeadlessSimulator& h, uint64_t count) {
    const uint64_t start = h.sim.StepCount;
    const uint64_t left = h.leftProgram;
    while (h.sim.StepCount - start < count && h.leftProgram == left && h.clock.FireNext()) {
    }
    return h.sim.StepCount - start;
}

void ExpectSame(const HeadlessSimulator& a, const HeadlessSimulator& b) {
    EXPECT_TRUE(a.sim.m == b.sim.m);
    EXPECT_EQ(a.sim.StepCount, b.sim.StepCount);
    EXPECT_EQ(a.sim.LastStepAddress, b.sim.LastStepAddress);
    EXPECT_EQ(a.clock.Now(), b.clock.Now());
    for (SimTimer t : {SimTimer::Timer1, SimTimer::Timer2, SimTimer::Timer3}) {
        EXPECT_EQ(a.clock.Enabled(t), b.clock.Enabled(t)) << int(t);
        EXPECT_EQ(a.clock.Interval(t), b.clock.Interval(t)) << int(t);
        if (a.clock.Enabled(t)) {
            EXPECT_EQ(a.clock.Due(t), b.clock.Due(t)) << int(t);
        }
    }
    EXPECT_EQ(a.printed, b.printed);
    EXPECT_EQ(a.leftProgram, b.leftProgram);
    EXPECT_EQ(a.stepsBegun, b.stepsBegun);
    EXPECT_EQ(a.portChanges, b.portChanges);
    EXPECT_EQ(a.sim.Running(), b.sim.Running());
}

struct Case {
    const char* name;
    std::vector<uint16_t> words;
};

TEST(RunSteps, MatchesTheClockTickByTick) {
    const Case cases[] = {
        // Loops, delays of every kind, Print, subroutine 247 (D0 low: 21
        // counts 250 ms apart), End.
        {"delays",
         {Word(Op::SetC, 3), Word(Op::IncA), Word(Op::DelayMs, 7), Word(Op::PrintA), Word(Op::CCountGoto, 1),
          Word(Op::DelayS, 1), Word(Op::Gosub, 247), Word(Op::End)}},
        // A delay as the last instruction: the message at once, then the
        // run goes on from address 0 when the delay is over.
        {"left", {Word(Op::IncA), Word(Op::DelayMs, 5)}},
        // A delay of 0 pauses for good.
        {"paused", {Word(Op::IncA), Word(Op::DelayMs, 0), Word(Op::IncA)}},
    };
    for (const Case& c : cases) {
        for (bool watching : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (watching ? " watched" : " unwatched"));
            HeadlessSimulator fast, ref;
            for (HeadlessSimulator* h : {&fast, &ref}) {
                h->watching = watching;
                h->listing = ProgramOf(c.words);
                h->Load();
                h->sim.Start();
            }
            for (uint64_t chunk : {1, 3, 10, 1, 100000, 5, 100000}) {
                EXPECT_EQ(fast.RunSteps(chunk), TickByTick(ref, chunk)) << chunk;
                ExpectSame(fast, ref);
            }
        }
    }
}

TEST(RunSteps, StopsAtTheMessageAndWhenNothingIsDue) {
    HeadlessSimulator h;
    h.watching = false;
    h.sim.LoadWords({Word(Op::IncA), Word(Op::DelayMs, 5)});
    h.sim.Start();
    EXPECT_EQ(h.RunSteps(100), 2u);
    EXPECT_EQ(h.leftProgram, 1u);
    EXPECT_EQ(h.sim.LastStepAddress, 1);
    EXPECT_EQ(h.clock.Now(), 200);

    h.sim.LoadWords({Word(Op::IncA), Word(Op::End)});
    EXPECT_EQ(h.RunSteps(100), 2u) << "the delay ends, then address 0 and End";
    EXPECT_EQ(h.clock.Now(), 205 + 100 + 100);
    EXPECT_FALSE(h.sim.Running());
    EXPECT_EQ(h.RunSteps(100), 0u);
}

TEST(RunSteps, ManyStepsOnTheVirtualClock) {
    HeadlessSimulator h;
    h.watching = false;
    h.sim.LoadWords({Word(Op::IncA), Word(Op::Goto, 0)});
    h.sim.Start();
    EXPECT_EQ(h.RunSteps(1000000), 1000000u);
    EXPECT_EQ(h.sim.m.SimA, uint8_t(500000));
    EXPECT_EQ(h.clock.Now(), 100000000) << "one step per 100 ms";
    EXPECT_EQ(h.sim.LastStepAddress, 1);
}

}  // namespace
}  // namespace tarnwick
