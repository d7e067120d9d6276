// The board's protocol reader on byte strings, without a port.
#include <gtest/gtest.h>

#include "board/BoardProtocol.h"

namespace tarnwick::board {
namespace {

using Kind = BoardEvent::Kind;

// Each fed byte moves the clock ahead by gapMs first, so the gap also comes before the first byte.
// Wait moves the clock on and calls Tick without a byte.
struct Reader {
    BoardProtocol protocol;
    std::vector<BoardEvent> events;
    int64_t now = 0;

    Reader& Feed(const std::string& bytes, int64_t gapMs = 0) {
        for (unsigned char b : bytes) protocol.Feed(b, now += gapMs, events);
        return *this;
    }
    Reader& Wait(int64_t ms) {
        protocol.Tick(now += ms, events);
        return *this;
    }
    std::vector<Kind> Kinds() const {
        std::vector<Kind> kinds;
        for (const BoardEvent& e : events) kinds.push_back(e.kind);
        return kinds;
    }
};

TEST(BoardProtocol, ReadsUploadsCommandsAndValues) {
    Reader r;
    // Covers both letters, the largest word 65535, a negative value and an empty upload "p0".
    r.Feed("p3\r261\r16896\r18688\r").Feed("I").Feed("J").Feed("e1\r65535\r").Feed("300\r-1\r").Feed("p0\r");
    ASSERT_EQ(r.Kinds(), (std::vector<Kind>{Kind::Upload, Kind::Pause, Kind::Go, Kind::Upload, Kind::Value,
                                           Kind::Value, Kind::Upload}));
    EXPECT_EQ(r.events[0].letter, 'p');
    EXPECT_EQ(r.events[0].words, (std::vector<uint16_t>{261, 16896, 18688}));
    EXPECT_EQ(r.events[3].letter, 'e');
    EXPECT_EQ(r.events[3].words, (std::vector<uint16_t>{65535}));
    EXPECT_EQ(r.events[4].value, 300);
    EXPECT_EQ(r.events[5].value, -1);
    EXPECT_TRUE(r.events[6].words.empty());
}

TEST(BoardProtocol, CommandsActInsideAnUploadAndLineFeedsAreIgnored) {
    Reader r;
    r.Feed("p2\r\n26I1\r\n").Feed("J18688\r");
    ASSERT_EQ(r.Kinds(), (std::vector<Kind>{Kind::Pause, Kind::Go, Kind::Upload}));
    EXPECT_EQ(r.events[2].words, (std::vector<uint16_t>{261, 18688}));
}

// Each malformed input is reported with what came, and the next good
// upload is read as if nothing had happened.
TEST(BoardProtocol, ReportsMalformedInputAndRecovers) {
    struct Case {
        std::string bytes;
        int64_t silenceMs;
        std::string message;
    };
    // Each case is followed by Wait(silenceMs). With 0 the clock stays short of the deadline; with
    // kUploadSilenceMs it reaches it exactly, and that is enough for Tick to fire.
    const Case cases[] = {
        {"p\r", 0, "count line is not a number: \"p\""},
        {"p1x\r", 0, "count line is not a number: \"p1x\""},
        {"p-2\r", 0, "count line is not a number: \"p-2\""},
        {"p9999999999\r", 0, "count line is not a number: \"p9999999999\""},
        {"p65536\r", 0, "count line is above 65535: \"p65536\""},
        {"p999999999\r261\r", kUploadSilenceMs, "count line is above 65535: \"p999999999\""},
        {"p2\r261\r", 0, "upload broken off by a new count line after 1 of 2 words"},
        {"p2\r65536\r", 0, "word 1 of 2 is above 65535: \"65536\""},
        {"p2\r1\r\r", 0, "word 2 of 2 is not a number: \"\""},
        {"p1\r-5\r", 0, "word 1 of 1 is not a number: \"-5\""},
        {"p1\r123456\r", 0, "word 1 of 1 is not a number: \"123456\""},
        // Digits are counted, leading zeros too, as the board's firmware counts them.
        {"p1\r000001\r", 0, "word 1 of 1 is not a number: \"000001\""},
        {"p0000000001\r", 0, "count line is not a number: \"p0000000001\""},
        {"p1\r" + std::string(45, '0') + "7\r", 0,
         "word 1 of 1 is not a number: \"" + std::string(40, '0') + "...\""},
        {std::string(45, '0') + "42\r", 0, "value line is not a number: \"" + std::string(40, '0') + "...\""},
        {"p3\r261\r26", kUploadSilenceMs, "upload after 1 of 3 words and \"26\" broken off by 2 s of silence"},
        {"p4", kUploadSilenceMs, "count line \"p4\" broken off by 2 s of silence"},
        {"12x\r", 0, "value line is not a number: \"12x\""},
        {"hello\x01\r", 0, "unexpected input: \"hello\\x01\""},
        {std::string(100, 'z') + "\r", 0, "unexpected input: \"" + std::string(40, 'z') + "...\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        Reader r;
        // The same "p1\r18688\r" after each case checks that the reader is back in Idle.
        r.Feed(c.bytes).Wait(c.silenceMs);
        r.Feed("p1\r18688\r");
        ASSERT_EQ(r.Kinds(), (std::vector<Kind>{Kind::Error, Kind::Upload}));
        EXPECT_EQ(r.events[0].message, c.message);
        EXPECT_EQ(r.events[1].words, (std::vector<uint16_t>{18688}));
    }
}

// A count the board refuses: the words that follow are no value lines, and
// none of them is kept.
TEST(BoardProtocol, WordsAfterARefusedCountAreSkipped) {
    Reader r;
    r.Feed("p70000\r");
    // 70000 is above 65535, so every one of these lines is skipped. The "42" after them is the
    // first line read again, as a value.
    for (int i = 0; i < 70000; ++i) r.Feed("261\r");
    r.Feed("42\r");
    ASSERT_EQ(r.Kinds(), (std::vector<Kind>{Kind::Error, Kind::Value}));
    EXPECT_EQ(r.events[1].value, 42);
    // After the last skipped line the state is Idle, so no deadline is pending.
    EXPECT_EQ(r.protocol.NextDeadline(), INT64_MAX);
}

TEST(BoardProtocol, SilenceCountsFromTheLastByte) {
    Reader r;
    // The bytes come 1500 ms apart. Waiting kUploadSilenceMs - 1 after the last one stays 1 ms
    // short of the deadline.
    r.Feed("p2\r261\r", 1500).Wait(kUploadSilenceMs - 1);
    EXPECT_TRUE(r.events.empty());  // slow, but never 2 s without a byte
    r.Feed("5\r");
    ASSERT_EQ(r.Kinds(), std::vector<Kind>{Kind::Upload});
    EXPECT_EQ(r.protocol.NextDeadline(), INT64_MAX);
}

}  // namespace
}  // namespace tarnwick::board
