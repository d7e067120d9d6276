// monitor against a board on a pseudo-terminal: its output as it comes,
// typed numbers sent as the value entry sends them, and the board vanishing.
#include <gtest/gtest.h>

#include <asm/termbits.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

#include "cli/MonitorCommand.h"
#include "link/testing/PtyBoard.h"
#include "link/SystemSerialPort.h"

using namespace tarnwick;

namespace tarnwick::cli {
namespace {

class MonitorBoard : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(pipe(input_), 0); }
    void TearDown() override {
        if (monitor_.joinable()) {
            stop_ = true;
            monitor_.join();
        }
        close(input_[0]);
        if (input_[1] >= 0) close(input_[1]);
    }

    void Start(const Args& args) {
        monitor_ = std::thread([this, args] { status_ = MonitorWith(port_, args, input_[0], stop_, out_, err_); });
        // Until the port is configured the terminal would echo what the board sends.
        for (int i = 0; i < 400 && !Configured(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(Configured());
    }
    bool Configured() const {
        termios2 t{};
        return ioctl(board_.MasterFd(), TCGETS2, &t) == 0 && (t.c_lflag & ECHO) == 0 && t.c_ospeed == 1000000;
    }
    void Type(const std::string& text) { ASSERT_EQ(write(input_[1], text.data(), text.size()), ssize_t(text.size())); }
    int Finish() {
        stop_ = true;
        monitor_.join();
        return status_;
    }

    PtyBoard board_;
    SystemSerialPort port_;
    int input_[2] = {-1, -1};
    std::atomic<bool> stop_{false};
    std::thread monitor_;
    int status_ = -1;
    std::ostringstream out_, err_;
};

TEST_F(MonitorBoard, ShowsTheBoardAndSendsTypedNumbers) {
    Start({"--port", "COM3"});
    board_.Send("42\r7");
    Type("12\n0xZZ\n0x10\r\n-1\n");
    EXPECT_EQ(board_.Receive(11, 2000), "12\r16\r-1\r") << "0xZZ is refused, nothing sent for it";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(Finish(), 0);
    EXPECT_EQ(out_.str(), "42\n7\n");
    EXPECT_NE(err_.str().find("invalid"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("not sent"), std::string::npos) << err_.str();
}

TEST_F(MonitorBoard, HexAndTimestamps) {
    Start({"--hex", "--timestamps", "--port", "COM3:"});
    board_.Send(std::string("p\x00\xff\r", 4));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    board_.Send("A");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(Finish(), 0);
    const std::string out = out_.str();
    ASSERT_EQ(out.front(), '[') << out;
    EXPECT_NE(out.find(" ms] 70 00 ff 0d\n["), std::string::npos) << out;
    EXPECT_TRUE(out.ends_with(" ms] 41\n")) << out;
}

TEST_F(MonitorBoard, BoardThatVanishesEndsItWithTheReason) {
    Start({"--port", "COM3"});
    board_.Send("bye");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    board_.Vanish();
    monitor_.join();
    EXPECT_EQ(status_, 1);
    EXPECT_EQ(out_.str(), "bye\n");
    EXPECT_NE(err_.str().find("disconnected"), std::string::npos) << err_.str();
}

TEST_F(MonitorBoard, PortThatDoesNotOpenAndWrongUsage) {
    std::ostringstream out, err;
    EXPECT_EQ(MonitorWith(port_, {"--port", "COM9"}, -1, stop_, out, err), 1);
    EXPECT_TRUE(err.str().starts_with("COM error\ntarnwick-cli: no such device: COM9")) << err.str();
    EXPECT_EQ(MonitorWith(port_, {"--port", "COM3", "extra"}, -1, stop_, out, err), 64);
    EXPECT_EQ(MonitorWith(port_, {}, -1, stop_, out, err), 64);
}

}  // namespace
}  // namespace tarnwick::cli
