/*
 * Checks VirtualClock's schedule by logging each tick as timer@time into one string and comparing
 * that string with the expected order. The fixture gives all three timers such a logging handler.
 * A test whose handlers must switch timers replaces them, and the last two tests cover TicksInARow
 * and TickedAt.
 */
#include <gtest/gtest.h>

#include <string>

#include "sim/VirtualClock.h"

namespace tarnwick {
namespace {

class Clock : public ::testing::Test {
protected:
    VirtualClock clock;
    std::string log;  // "1@100 2@150 ..."

    void SetUp() override {
        for (auto [t, name] : {std::pair{SimTimer::Timer1, '1'}, {SimTimer::Timer2, '2'}, {SimTimer::Timer3, '3'}})
            clock.SetHandler(t, [this, name = name] { log += std::string(1, name) + "@" + std::to_string(clock.Now()) + " "; });
    }
};

TEST_F(Clock, PeriodicTicksInTimeOrder) {
    clock.SetInterval(SimTimer::Timer1, 100);
    clock.SetInterval(SimTimer::Timer2, 150);
    clock.SetEnabled(SimTimer::Timer1, true);
    clock.SetEnabled(SimTimer::Timer2, true);
    clock.RunUntil(300);
    // Timer2 comes due at 150 and 300; at 300 both timers are due and Timer1 fires first.
    EXPECT_EQ(log, "1@100 2@150 1@200 1@300 2@300 ");
    EXPECT_EQ(clock.Now(), 300);
}

TEST_F(Clock, OffOrZeroIntervalNeverFires) {
    clock.SetInterval(SimTimer::Timer1, 100);
    clock.SetEnabled(SimTimer::Timer2, true);  // interval 0
    EXPECT_FALSE(clock.FireNext());
    clock.RunUntil(1000000);
    EXPECT_EQ(log, "");
    EXPECT_EQ(clock.Now(), 1000000);
}

TEST_F(Clock, SwitchingAndRetimingFollowTheToolkitsRules) {
    clock.SetInterval(SimTimer::Timer1, 100);
    clock.SetEnabled(SimTimer::Timer1, true);
    clock.RunUntil(50);
    clock.SetEnabled(SimTimer::Timer1, true);  // already on: no restart
    clock.RunUntil(100);
    EXPECT_EQ(log, "1@100 ");
    clock.RunUntil(130);
    clock.SetInterval(SimTimer::Timer1, 100);  // same interval: no restart
    // Retimed at 130 to an interval of 50, the next tick comes at 130 + 50 = 180.
    clock.SetInterval(SimTimer::Timer1, 50);   // new interval restarts
    clock.RunUntil(180);
    EXPECT_EQ(log, "1@100 1@180 ");
    clock.SetEnabled(SimTimer::Timer1, false);
    clock.RunUntil(1000);
    // Switched on at 1000 with interval 50, the timer ticks at 1050.
    clock.SetEnabled(SimTimer::Timer1, true);  // a full interval from now
    clock.RunUntil(1050);
    EXPECT_EQ(log, "1@100 1@180 1@1050 ");
}

TEST_F(Clock, HandlerSwitchingTimersTakesEffectAtOnce) {
    // A delay as the step does it: Timer1 hands over to Timer2 and back.
    clock.SetInterval(SimTimer::Timer1, 100);
    clock.SetEnabled(SimTimer::Timer1, true);
    clock.SetHandler(SimTimer::Timer1, [this] {
        log += "1@" + std::to_string(clock.Now()) + " ";
        clock.SetEnabled(SimTimer::Timer1, false);
        clock.SetInterval(SimTimer::Timer2, 30);
        clock.SetEnabled(SimTimer::Timer2, true);
    });
    clock.SetHandler(SimTimer::Timer2, [this] {
        log += "2@" + std::to_string(clock.Now()) + " ";
        clock.SetEnabled(SimTimer::Timer2, false);
        clock.SetEnabled(SimTimer::Timer1, true);
    });
    // Trace: at 100 Timer1 hands over to Timer2, which is then due at 130. Timer2 switches Timer1
    // on from off, due at 230. At 230 Timer2's interval is already 30, so only switching it on
    // sets its next tick, at 260.
    clock.RunUntil(300);
    EXPECT_EQ(log, "1@100 2@130 1@230 2@260 ");
}

TEST_F(Clock, TicksInARowStopBeforeAnotherTimersTick) {
    clock.SetInterval(SimTimer::Timer1, 100);
    clock.SetInterval(SimTimer::Timer2, 50);
    clock.SetEnabled(SimTimer::Timer1, true);  // due 100
    EXPECT_EQ(clock.TicksInARow(SimTimer::Timer1, 1000), 1000u) << "nothing else runs";
    EXPECT_EQ(clock.TicksInARow(SimTimer::Timer1, 7), 7u);
    EXPECT_EQ(clock.TicksInARow(SimTimer::Timer2, 1000), 0u) << "off";

    clock.RunUntil(250);                       // Timer1 fired at 100, 200; due 300
    clock.SetEnabled(SimTimer::Timer2, true);  // due 300: a tie, which Timer1 wins
    EXPECT_EQ(clock.TicksInARow(SimTimer::Timer1, 1000), 1u);
    EXPECT_EQ(clock.TicksInARow(SimTimer::Timer2, 1000), 0u);
    clock.SetInterval(SimTimer::Timer2, 351);  // due 601: Timer1 at 300, 400, 500, 600
    EXPECT_EQ(clock.TicksInARow(SimTimer::Timer1, 1000), 4u);
    clock.SetInterval(SimTimer::Timer2, 20);   // due 270, before Timer1
    EXPECT_EQ(clock.TicksInARow(SimTimer::Timer1, 1000), 0u);
    // Timer2 is due at 270 every 20 and loses ties to Timer1, which is due at 300: (30 - 1) / 20 +
    // 1 = 2.
    EXPECT_EQ(clock.TicksInARow(SimTimer::Timer2, 1000), 2u) << "270, 290; Timer1 wins the tie at 300";
}

TEST_F(Clock, TickedAtMatchesAFiredTick) {
    VirtualClock fired;
    for (VirtualClock* c : {&clock, &fired}) {
        c->SetInterval(SimTimer::Timer1, 100);
        c->SetEnabled(SimTimer::Timer1, true);
    }
    fired.FireNext();
    fired.FireNext();
    clock.TickedAt(SimTimer::Timer1, 200);
    EXPECT_EQ(clock.Now(), fired.Now());
    EXPECT_EQ(clock.Due(SimTimer::Timer1), fired.Due(SimTimer::Timer1));
    // TickedAt only moves the time and the due tick; it runs no handler.
    EXPECT_EQ(log, "") << "the caller ran the tick";
}

}  // namespace
}  // namespace tarnwick
