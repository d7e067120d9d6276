// The real-time runner on a clock the test sets: the pace between delays,
// delays of their full length, pause and go, and the ends of a run.
#include <gtest/gtest.h>

#include "board/BoardRunner.h"

namespace tarnwick::board {
namespace {

using namespace std::chrono_literals;

constexpr uint16_t kPrintA = 0x4200, kIncA = 0x2800, kEnd = 0x4900;
constexpr uint16_t DelayMs(uint8_t ms) { return uint16_t(0x1900 | ms); }
constexpr uint16_t Goto(uint8_t address) { return uint16_t(0x2000 | address); }

struct Board {
    explicit Board(int64_t speed, BoardPanel panel = {}, std::ostream* trace = nullptr)
        : runner(panel, speed, [this](const std::string& b) { sent += b; return room-- > 0; }, trace) {}
    uint64_t Steps() const { return runner.Machine().sim.StepCount; }

    std::string sent;
    int64_t room = INT64_MAX;  // prints that go out at once; after that the line waits
    BoardRunner runner;
    const BoardClock::time_point t0 = BoardClock::now();
};

TEST(BoardRunner, RunsTheSetNumberOfInstructionsPerSecond) {
    for (int64_t speed : {1, 1000, 10000}) {
        SCOPED_TRACE(speed);
        Board b(speed);
        b.runner.Start({kIncA, Goto(0)}, b.t0);
        b.runner.Advance(b.t0);
        EXPECT_EQ(b.Steps(), 1u);  // the first at once
        b.runner.Advance(b.t0 + 500ms);
        EXPECT_EQ(b.Steps(), uint64_t(speed / 2 + 1));
        const BoardClock::time_point next = b.runner.Advance(b.t0 + 2s);
        EXPECT_EQ(b.Steps(), uint64_t(2 * speed + 1));
        EXPECT_EQ(next, b.t0 + std::chrono::duration_cast<BoardClock::duration>(
                                   std::chrono::duration<double>(double(2 * speed + 1) / double(speed))));
    }
    Board flatOut(0);
    flatOut.runner.Start({kIncA, Goto(0)}, flatOut.t0);
    EXPECT_EQ(flatOut.runner.Advance(flatOut.t0), flatOut.t0);  // more at once
    EXPECT_GT(flatOut.Steps(), 1000u);
}

TEST(BoardRunner, DelaysTakeTheirLengthAndThePaceStartsAfresh) {
    Board b(10);  // slow: 100 ms a step
    b.runner.Start({DelayMs(250), kPrintA, kIncA, Goto(0)}, b.t0);
    EXPECT_EQ(b.runner.Advance(b.t0), b.t0 + 250ms);
    EXPECT_EQ(b.runner.Advance(b.t0 + 249ms), b.t0 + 250ms);
    EXPECT_EQ(b.sent, "");
    b.runner.Advance(b.t0 + 250ms);  // Print A at once after the delay
    EXPECT_EQ(b.sent, "0\r");
    b.runner.Advance(b.t0 + 450ms);  // A + 1, Goto
    EXPECT_EQ(b.Steps(), 4u);
    EXPECT_EQ(b.runner.Advance(b.t0 + 550ms), b.t0 + 800ms);  // the delay again
    b.runner.Advance(b.t0 + 800ms);
    EXPECT_EQ(b.sent, "0\r1\r");
}

TEST(BoardRunner, PauseHoldsTheProgramAndGoNeitherRestartsNorCatchesUp) {
    Board b(1000);
    b.runner.Start({DelayMs(100), kPrintA, kIncA, Goto(0)}, b.t0);
    b.runner.Advance(b.t0);
    b.runner.Pause(b.t0 + 40ms);
    EXPECT_EQ(b.runner.Advance(b.t0 + 5s), BoardClock::time_point::max());
    b.runner.Go(b.t0 + 5s);
    EXPECT_EQ(b.runner.Advance(b.t0 + 5s), b.t0 + 5s + 60ms);  // the rest of the delay
    b.runner.Advance(b.t0 + 5s + 60ms);
    EXPECT_EQ(b.sent, "0\r");
    EXPECT_EQ(b.Steps(), 2u);
}

TEST(BoardRunner, EndAndRunningOffTheEndStopSilentlyUntilTheNextUpload) {
    Board b(0);
    const struct {
        std::vector<uint16_t> words;
        std::string sent;
    } cases[] = {
        {{kPrintA, kEnd, kPrintA}, "0\r"},
        {{kIncA, kPrintA}, "1\r"},
        {{DelayMs(0), kPrintA}, ""},  // a delay of 0 never ends, as in the window
        {{}, ""},                     // nothing to run
    };
    for (const auto& c : cases) {
        b.sent.clear();
        b.runner.Start(c.words, b.t0);
        EXPECT_EQ(b.runner.Advance(b.t0), BoardClock::time_point::max());
        EXPECT_FALSE(b.runner.Running());
        EXPECT_EQ(b.sent, c.sent);
    }
}

TEST(BoardRunner, PinsAndSlidersStandAsSetForEveryRun) {
    BoardPanel panel;
    panel.pins[3] = PinLevel::High;
    panel.pins[0] = PinLevel::Low;
    panel.ad[1] = 200;
    Board b(0, panel);
    const uint16_t kPinToA = 0x3F00, kAd1ToA = 0x3D00, kAd0ToA = 0x3C00;
    for (int run = 0; run < 2; ++run) {
        b.sent.clear();
        b.runner.Start({kPinToA, kPrintA, kAd1ToA, kPrintA, kAd0ToA, kPrintA, kEnd}, b.t0);
        b.runner.Advance(b.t0);
        EXPECT_EQ(b.sent, "8\r200\r50\r");
    }
}

TEST(BoardRunner, APrintWhoseLineWaitsHoldsTheProgramUntilTheNextAdvance) {
    Board b(0);
    b.room = 2;
    b.runner.Start({kPrintA, kIncA, Goto(0)}, b.t0);
    EXPECT_EQ(b.runner.Advance(b.t0), BoardClock::time_point::max());
    EXPECT_EQ(b.sent, "0\r1\r2\r");  // the third print waits: nothing after it
    EXPECT_EQ(b.Steps(), 7u);
    b.room = 1;
    b.runner.Advance(b.t0 + 1s);  // its line has gone out
    EXPECT_EQ(b.sent, "0\r1\r2\r3\r4\r");
}

// A stream whose reader has gone: every write fails.
struct Unwritable : std::streambuf {
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(BoardRunner, ATraceThatCannotBeWrittenEndsButTheProgramGoesOn) {
    Unwritable gone;
    std::ostream trace(&gone);
    Board b(0, {}, &trace);
    b.runner.Start({kPrintA, kIncA, DelayMs(1), Goto(0)}, b.t0);
    for (int ms = 0; ms < 5; ++ms) b.runner.Advance(b.t0 + std::chrono::milliseconds(ms));
    EXPECT_TRUE(b.runner.Running());
    EXPECT_EQ(b.sent, "0\r1\r2\r3\r4\r");
}

}  // namespace
}  // namespace tarnwick::board
