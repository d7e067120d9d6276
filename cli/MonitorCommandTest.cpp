// monitor against a board on a pseudo-terminal: its output as it comes,
// typed numbers sent as the value entry sends them, and the board vanishing.
#include <gtest/gtest.h>

#include <asm/termbits.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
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
    void SetUp() override {
        ASSERT_EQ(pipe(input_), 0);
        ASSERT_EQ(pipe(stop_), 0);
        io_.inputFd = input_[0];
        io_.stopFd = stop_[0];
    }
    void TearDown() override {
        if (monitor_.joinable()) Finish();
        for (int fd : {input_[0], input_[1], stop_[0], stop_[1]}) close(fd);
    }

    void Launch(const Args& args) {
        monitor_ = std::thread([this, args] {
            status_ = MonitorWith(port_, args, io_, *out_, err_);
            ended_ = true;
        });
    }
    // Launched, and in its loop.
    void Start(const Args& args) {
        Launch(args);
        // Until the port is configured the terminal would echo what the board sends.
        for (int i = 0; i < 400 && !Configured(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(Configured());
        // A typed number that reaches the board: the monitor is in its loop.
        // Until then the terminal echoed what the board sent before.
        Type("0\n");
        std::string got;
        for (int i = 0; i < 100 && !got.ends_with("0\r"); ++i) got += board_.Receive(1, 20);
        ASSERT_TRUE(got.ends_with("0\r")) << got;
    }
    bool Configured() const {
        termios2 t{};
        return ioctl(board_.MasterFd(), TCGETS2, &t) == 0 && (t.c_lflag & ECHO) == 0 && t.c_ospeed == 1000000;
    }
    void Type(const std::string& text) { ASSERT_EQ(write(input_[1], text.data(), text.size()), ssize_t(text.size())); }
    // As Ctrl+C does.
    void Stop() { ASSERT_EQ(write(stop_[1], "x", 1), 1); }
    int Finish() {
        Stop();
        monitor_.join();
        return status_;
    }
    // Whether the monitor ended by itself within timeoutMs.
    bool EndsWithin(int timeoutMs) {
        for (int i = 0; i < timeoutMs / 5 && !ended_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return ended_;
    }

    PtyBoard board_;
    SystemSerialPort port_;
    int input_[2] = {-1, -1};
    int stop_[2] = {-1, -1};
    MonitorIo io_;
    std::thread monitor_;
    std::atomic<bool> ended_{false};
    int status_ = -1;
    std::ostringstream outText_, err_;
    std::ostream* out_ = &outText_;
};

TEST_F(MonitorBoard, ShowsTheBoardAndSendsTypedNumbers) {
    Start({"--port", "COM3"});
    board_.Send("42\r7");
    Type("12\n0xZZ\n0x10\r\n-1\n");
    EXPECT_EQ(board_.Receive(11, 2000), "12\r16\r-1\r") << "0xZZ is refused, nothing sent for it";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(Finish(), 0);
    EXPECT_EQ(outText_.str(), "42\n7\n");
    EXPECT_NE(err_.str().find("invalid"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("not sent"), std::string::npos) << err_.str();
}

// Typed lines are read as the value entry's strict reading reads them: what
// it refuses is quoted with the reason, and nothing goes out for it.
TEST_F(MonitorBoard, TypedLinesThatAreNoNumberAreRefused) {
    Start({"--port", "COM3"});
    const std::string megabyte(1 << 20, '1');
    Type("\nabc\n12abc\n99999999999\n" + megabyte + "\n0b12\n5\n");
    EXPECT_EQ(board_.Receive(5, 2000), "5\r") << "only the number";
    EXPECT_EQ(Finish(), 0);
    const std::string prefix = "tarnwick-cli monitor: \"";
    const std::string suffix = "\" is an invalid integer (not sent)\n";
    EXPECT_EQ(err_.str(), prefix + suffix + prefix + "abc" + suffix + prefix + "12abc" + suffix + prefix +
                              "99999999999" + suffix + prefix + std::string(200, '1') + "\u2026" + suffix + prefix +
                              "0b12" + suffix);
}

// Ctrl+C ends the monitor also while the board sends without a pause.
TEST_F(MonitorBoard, StopsWhileBytesKeepArriving) {
    Start({"--port", "COM3"});
    std::atomic<bool> flooding{true};
    std::thread flood([&] {
        const std::string block(4096, 'x');
        while (flooding) {
            if (write(board_.MasterFd(), block.data(), block.size()) < 0)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Stop();
    const bool ended = EndsWithin(2000);
    flooding = false;
    flood.join();
    monitor_.join();
    EXPECT_TRUE(ended) << "still reading after Ctrl+C";
    EXPECT_EQ(status_, 0);
}

// Nobody reads the output any more (monitor ... | true): the monitor ends
// with status 1 at the first failed write, as run does, and frees the port.
TEST_F(MonitorBoard, EndsWhenItsOutputIsGone) {
    out_->setstate(std::ios::badbit);
    Start({"--port", "COM3"});
    board_.Send("42\r");
    const bool ended = EndsWithin(2000);
    EXPECT_TRUE(ended) << "still running with nowhere to write";
    EXPECT_EQ(Finish(), 1);
    EXPECT_FALSE(board_.TerminalOpen());
}

// The same while the board is silent: a reader that went away is seen
// without a write.
TEST_F(MonitorBoard, EndsWhenItsOutputReaderIsGoneWhileTheBoardIsSilent) {
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    close(output[0]);
    io_.outputFd = output[1];
    Launch({"--port", "COM3"});
    const bool ended = EndsWithin(2000);
    close(output[1]);
    EXPECT_TRUE(ended) << "still holding the port with nobody reading";
    EXPECT_EQ(Finish(), 1);
}

// What the board sent before the monitor started is dropped, as the
// terminal drops what came during an upload: no backlog stamped "[0 ms]".
TEST_F(MonitorBoard, StartsWithoutABacklog) {
    board_.Send("stale\r");
    Start({"--port", "COM3"});
    board_.Send("new\r");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(Finish(), 0);
    EXPECT_EQ(outText_.str(), "new\n");
}

TEST_F(MonitorBoard, HexAndTimestamps) {
    Start({"--hex", "--timestamps", "--port", "COM3:"});
    board_.Send(std::string("p\x00\xff\r", 4));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    board_.Send("A");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(Finish(), 0);
    const std::string out = outText_.str();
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
    EXPECT_EQ(outText_.str(), "bye\n");
    EXPECT_NE(err_.str().find("disconnected"), std::string::npos) << err_.str();
}

// Started with standard input closed, the port would become descriptor 0
// and the board's output would read as typed numbers sent back to it.
TEST_F(MonitorBoard, ClosedStandardInputIsNoPort) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        close(null);
        close(0);
        execl(TARNWICK_CLI, TARNWICK_CLI, "monitor", "--port", "COM3", static_cast<char*>(nullptr));
        _exit(127);
    }
    for (int i = 0; i < 400 && !Configured(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(Configured());
    std::string echoed;
    for (int i = 0; i < 5; ++i) {
        board_.Send("7\n");
        echoed += board_.Receive(2, 50);
    }
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(echoed, "") << "the board's output came back as typed input";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(MonitorBoard, PortThatDoesNotOpenAndWrongUsage) {
    std::ostringstream out, err;
    EXPECT_EQ(MonitorWith(port_, {"--port", "COM9"}, MonitorIo{}, out, err), 1);
    EXPECT_TRUE(err.str().starts_with("COM error\ntarnwick-cli: no such device: COM9")) << err.str();
    EXPECT_EQ(MonitorWith(port_, {"--port", "COM3", "extra"}, MonitorIo{}, out, err), 64);
    EXPECT_EQ(MonitorWith(port_, {}, MonitorIo{}, out, err), 64);
}

}  // namespace
}  // namespace tarnwick::cli
