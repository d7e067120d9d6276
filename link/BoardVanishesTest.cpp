// The board unplugged in the middle of an upload or of the terminal's
// polling: nothing crashes or hangs beyond the port's time-outs, the
// terminal falls silent, and the next open of the port says "COM error".
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "link/testing/LinkTestSupport.h"
#include "link/OpenDevicePort.h"
#include "link/TerminalTick.h"
#include "link/UploadProgram.h"
#include "link/ValueEntry.h"

using namespace tarnwick;

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The longest a send may take before the port gives up: 10 ms per byte
// plus 300 ms.
double SendTimeout(std::size_t bytes) { return 10.0 * double(bytes) + 300; }
// The longest a terminal tick may take: four reads of at most 301 ms each.
constexpr double kTickTimeout = 4 * 301;

class BoardVanishes : public ::testing::Test {
protected:
    void SetUp() override {
        port_.TimeInit();
        link_.ComPortName = "COM3:";
        link_.DeviceType = "Nano";
        OpenDevicePort(link_, port_, edit8_, false);
        ASSERT_EQ(link_.PortOpened, 1);
    }
    void TearDown() override {
        if (board_thread_.joinable()) board_thread_.join();
        port_.CloseCom();
    }

    // The board takes `count` bytes, then is unplugged.
    void VanishAfter(std::size_t count) {
        board_thread_ = std::thread([this, count] {
            received_ = board_.Receive(count, 5000);
            board_.Vanish();
        });
    }

    double Tick() {
        const auto start = Clock::now();
        TerminalTick(link_, port_, edit8_);
        return MsSince(start);
    }

    PtyBoard board_;
    SystemSerialPort port_;
    TextLine edit8_;
    LinkState link_;
    std::thread board_thread_;
    std::string received_;
};

TEST_F(BoardVanishes, InTheMiddleOfAnUpload) {
    VanishAfter(4);  // "p12" and CR
    const auto start = Clock::now();
    const bool allSent = UploadProgram(link_, port_, edit8_, TwelveInstructionListing(), kEepromPacing);
    const double took = MsSince(start);
    board_thread_.join();
    EXPECT_EQ(received_, "e12\r");
    EXPECT_FALSE(allSent) << "the sends after the unplugging failed";

    // The upload runs to its end all the same, with its echo.
    std::string echo = "e12  ";
    double bound = kSettleMs + kEepromPacing.afterCount + SendTimeout(4);
    for (int word : TwelveInstructionWords()) {
        echo += std::to_string(word) + " ";
        bound += kEepromPacing.afterWord + SendTimeout(std::to_string(word).size() + 1);
    }
    EXPECT_EQ(edit8_.text, echo);
    EXPECT_EQ(link_.UploadDone, 1);
    EXPECT_LT(took, bound) << "no send may wait beyond its time-out";

    // The terminal clears the echo and then has nothing to show.
    EXPECT_LT(Tick(), kAfterUploadMs + kTickTimeout);
    EXPECT_EQ(edit8_.text, "");
    EXPECT_LT(Tick(), kTickTimeout);
    EXPECT_EQ(edit8_.text, "");

    // The next upload finds no port.
    UploadProgram(link_, port_, edit8_, TwelveInstructionListing(), kRunPacing);
    EXPECT_EQ(link_.PortOpened, 0);
    EXPECT_EQ(edit8_.text, "COM error");
}

TEST_F(BoardVanishes, WhileTheTerminalPolls) {
    board_.Send("12\r34\r");
    const auto sent = Clock::now();
    while (port_.BytesWaiting() < 6 && MsSince(sent) < 2000) std::this_thread::yield();
    EXPECT_LT(Tick(), kTickTimeout);
    EXPECT_EQ(edit8_.text, "12 \r3");  // four bytes a tick
    board_.Vanish();

    // What was still under way may show; then silence, tick after tick.
    for (int i = 0; i < 5; ++i) EXPECT_LT(Tick(), kTickTimeout) << "tick " << i;
    EXPECT_TRUE(std::string("12 \r34 \r").starts_with(edit8_.text)) << edit8_.text;

    // Stop, Go and a value go nowhere and return.
    const auto start = Clock::now();
    EXPECT_FALSE(port_.SendString("I"));
    EXPECT_TRUE(SendValue(port_, "300").has_value());
    EXPECT_LT(MsSince(start), 2 * SendTimeout(4));

    // Choosing the port again reports it gone.
    OpenDevicePort(link_, port_, edit8_, true);
    EXPECT_EQ(link_.PortOpened, 0);
    EXPECT_EQ(edit8_.text, "COM error");
}

}  // namespace
