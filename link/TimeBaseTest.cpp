/*
 * Checks the SerialPort time base: TimeMs counts from the latest TimeInit, Delay waits at least a
 * fractional pause, and Delay returns at once when there is nothing to wait for.
 */
#include "link/SerialPort.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

using namespace tarnwick;

namespace {
double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

TEST(TimeBase, CountsMillisecondsFromTimeInit) {
    SerialPort::TimeInit();
    const double first = SerialPort::TimeMs();
    EXPECT_GE(first, 0.0);
    EXPECT_LT(first, 1000.0) << "counted from TimeInit, not from some earlier epoch";
    SerialPort::Delay(2);
    EXPECT_GE(SerialPort::TimeMs(), first + 2);
}

TEST(TimeBase, DelayWaitsAtLeastTheFractionalPause) {
    SerialPort::TimeInit();
    const auto start = std::chrono::steady_clock::now();
    SerialPort::Delay(1.5);
    EXPECT_GE(MsSince(start), 1.5);
}

TEST(TimeBase, DelayWithNothingToWaitForReturns) {
    SerialPort::TimeInit();
    // Zero and negative pauses put the end time at or before now, and NaN fails the comparison, so
    // the spin loop exits at once.
    for (double ms : {0.0, -5.0, std::nan(""), -std::numeric_limits<double>::infinity()}) {
        const auto start = std::chrono::steady_clock::now();
        SerialPort::Delay(ms);
        // Returns at once; the bound only tells "at once" from "spins on".
        EXPECT_LT(MsSince(start), 1000.0) << ms;
    }
}
