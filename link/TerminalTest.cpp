/*
 * Tests TerminalTick against the fixture's board and, through FailingReads, against a port whose
 * reads all fail. The cases cover four bytes shown a tick, a blank before each CR, bytes passed
 * untranslated, the purge, pause and clear after an upload, and a closed port. One test checks
 * what SendValue sends and returns for each number syntax.
 */
#include "link/TerminalTick.h"
#include "link/ValueEntry.h"

#include <gtest/gtest.h>

#include <thread>

#include "link/testing/LinkTestSupport.h"

using namespace tarnwick;

namespace {

using namespace std::chrono;

class Terminal : public BoardTest {
protected:
    // The kernel passes bytes on asynchronously: wait until all are waiting.
    void BoardSends(const std::string& bytes) {
        const unsigned before = port_.BytesWaiting();
        board_.Send(bytes);
        const auto start = steady_clock::now();
        // Waits up to two seconds; the assertion after the loop stops the test if some bytes never
        // arrived, instead of letting a tick read a partial stream.
        while (port_.BytesWaiting() < before + bytes.size() && steady_clock::now() - start < seconds(2))
            std::this_thread::yield();
        ASSERT_EQ(port_.BytesWaiting(), before + bytes.size());
    }

    std::string Tick() {
        TerminalTick(link_, port_, edit8_);
        return edit8_.line.text;
    }
};

// Ten bytes take three ticks, showing 4, then 8, then 10; the fourth tick finds nothing waiting
// and changes nothing.
TEST_F(Terminal, ShowsAtMostFourBytesATick) {
    BoardSends("0123456789");
    EXPECT_EQ(Tick(), "0123");
    EXPECT_EQ(edit8_.line.caret, 4u);
    EXPECT_EQ(Tick(), "01234567");
    EXPECT_EQ(Tick(), "0123456789");
    EXPECT_EQ(edit8_.line.caret, 10u);
    EXPECT_EQ(Tick(), "0123456789");
}

TEST_F(Terminal, AppendsToWhatEdit8ShowsWithACrAsBlankAndCr) {
    edit8_.SetText("COM open");
    BoardSends("12\r34\r");
    // The first tick reads 1, 2, CR and 3, the CR appended as blank plus CR within one pass; the
    // second tick reads 4 and the last CR.
    Tick();
    EXPECT_EQ(Tick(), "COM open12 \r34 \r");
    EXPECT_EQ(edit8_.line.caret, edit8_.line.text.size());
}

TEST_F(Terminal, BytesPassUntranslated) {
    const std::string bytes("\n\0\x7f\xff", 4);
    BoardSends(bytes);
    EXPECT_EQ(Tick(), bytes);
}

TEST_F(Terminal, FirstTickAfterAnUploadPurgesPausesAndClears) {
    edit8_.SetText("p1  261 ");
    link_.UploadDone = 1;
    BoardSends("stale");
    // Bytes that come during the pause are shown by the same tick.
    std::thread board([this] {
        std::this_thread::sleep_for(milliseconds(300));
        board_.Send("fresh");
    });
    const auto start = steady_clock::now();
    // The tick blocks for the whole pause: stale was purged before it, fresh came during it, and
    // the cleared line shows fresh's first four bytes.
    EXPECT_EQ(Tick(), "fres");
    const double took = duration<double, std::milli>(steady_clock::now() - start).count();
    EXPECT_GE(took, kAfterUploadMs);
    board.join();
    EXPECT_EQ(link_.UploadDone, 0);
    EXPECT_EQ(Tick(), "fresh");
}

TEST_F(Terminal, WithoutPortTicksShowNothingButStillClearAfterUpload) {
    port_.CloseCom();
    board_.Send("x");
    edit8_.SetText("COM error");
    link_.UploadDone = 1;
    // The clear after an upload still wipes "COM error" with no port open; the next tick leaves
    // text set by others alone.
    EXPECT_EQ(Tick(), "");
    EXPECT_EQ(link_.UploadDone, 0);
    edit8_.SetText("kept");
    EXPECT_EQ(Tick(), "kept");
}

TEST_F(Terminal, ValueEntrySendsDecimalAndGivesTheLowByte) {
    struct Case {
        const char* text;
        const char* sent;
        int input;  // -1: nothing
    };
    // Worked cases: 300 gives low byte 44; -1 is 0xFFFFFFFF unsigned, so 255; 0xFFFFFFFF is sent
    // as -1; 0xZZ sends and gives nothing.
    for (const Case& c : {Case{"300", "300\r", 44}, Case{"-1", "-1\r", 255}, Case{"0x1F", "31\r", 31},
                          Case{"0xFFFFFFFF", "-1\r", 255}, Case{"0b101", "5\r", 5}, Case{"", "0\r", 0},
                          Case{"12a", "0\r", 0}, Case{"0xZZ", "", -1}, Case{"0x", "0\r", 0}}) {
        SCOPED_TRACE(c.text);
        const std::size_t before = BoardGot(0).size();
        const auto input = SendValue(port_, c.text);
        EXPECT_EQ(input ? int(*input) : -1, c.input);
        const std::string sent(c.sent);
        // One byte more than expected is waited for, so an extra byte would show; only what came
        // after this case began is compared.
        EXPECT_EQ(BoardGot(before + sent.size() + 1, 50).substr(before), sent);
    }
}

// A port that reports bytes waiting but cannot read them (a failing device).
class FailingReads final : public SerialPortOps {
public:
    int OpenCom(const char*) override { return 1; }
    void CloseCom() override {}
    int ReadByte() override { return -1; }
    bool SendString(const char*) override { return true; }
    void ClearBuffers() override {}
    // Three bytes always waiting while every read fails drives all four passes into the
    // failed-read branch.
    unsigned BytesWaiting() override { return 3; }
    void SetDtr(int) override {}
    void SetRts(int) override {}
    void TimeInit() override {}
    double TimeMs() override { return 0; }
    void Delay(double) override {}
};

TEST(TerminalTickAlone, AFailedReadShowsNothing) {
    FailingReads port;
    LinkState link;
    TextLine edit8;
    edit8.SetText("ok");
    TerminalTick(link, port, edit8);
    EXPECT_EQ(edit8.text, "ok");
}

}  // namespace
