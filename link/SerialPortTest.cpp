/*
 * Tests the Linux SerialPort unit against PtyBoard, a pseudo-terminal whose terminal end is
 * reachable as COM3 in the working directory, so no real board is needed. The tests check the
 * termios2 settings the kernel holds, bytes passing both ways, time-outs, buffer clearing, the DTR
 * and RTS levels, and each reason a failed OpenCom gives. The port is a single process-wide state,
 * so TearDown closes it and every test starts with no port open. Calls must start with OpenCom;
 * without a port every operation does nothing.
 */
#include "link/testing/PtyBoard.h"
#include "link/SerialPort.h"

#include <gtest/gtest.h>

#include <asm/termbits.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <grp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace tarnwick;

namespace {

// COM3 at 1,000,000 baud, no parity, 8 data bits and 1 stop bit, the mode used by most tests.
const char* const Settings = "COM3:1000000,N,8,1";

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The terminal end's settings as the kernel holds them.
termios2 TerminalSettings(const PtyBoard& board) {
    termios2 t{};
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(ioctl(board.MasterFd(), TCGETS2, &t), 0);
    return t;
}

class SerialPortOnPty : public ::testing::Test {
protected:
    void TearDown() override { SerialPort::CloseCom(); }

    // Bytes pass the kernel's tty layer asynchronously: wait until count arrived.
    void AwaitWaiting(unsigned count) {
        const auto start = std::chrono::steady_clock::now();
        while (SerialPort::BytesWaiting() < count && MsSince(start) < 2000) std::this_thread::yield();
        ASSERT_EQ(SerialPort::BytesWaiting(), count);
    }

    PtyBoard board_;
};

}  // namespace

TEST_F(SerialPortOnPty, OpensComLinkRawWithLinesOff) {
    ASSERT_EQ(SerialPort::OpenCom(Settings), 1);
    EXPECT_TRUE(board_.TerminalOpen());
    const termios2 t = TerminalSettings(board_);
    // The speed is set exactly through termios2, and the flags are checked for a raw link: no stop
    // bit doubling, no hardware flow control, receiver on with modem lines ignored, and no
    // translation, echo or signal keys.
    EXPECT_EQ(t.c_ospeed, 1000000u);
    EXPECT_EQ(t.c_cflag & CSTOPB, 0u);
    EXPECT_EQ(t.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(t.c_cflag & (CREAD | CLOCAL), tcflag_t(CREAD | CLOCAL));
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | INPCK | BRKINT), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    // A fresh open leaves both lines low, so the board does not see DTR raised.
    EXPECT_EQ(SerialPort::DtrLevel(), 0);
    EXPECT_EQ(SerialPort::RtsLevel(), 0);
}

TEST_F(SerialPortOnPty, ModeTextSetsSpeedAndStopBitsOrNothingOpens) {
    ASSERT_EQ(SerialPort::OpenCom("COM3:9600,N,8,2"), 1);
    EXPECT_EQ(TerminalSettings(board_).c_ospeed, 9600u);
    EXPECT_NE(TerminalSettings(board_).c_cflag & CSTOPB, 0u);
    EXPECT_EQ(TerminalSettings(board_).c_cflag & HUPCL, 0u) << "closing must not drop DTR";
    SerialPort::CloseCom();

    // Text after the name's colon: the port would run at the device's old
    // speed, so it is not opened at all. Blanks there were the name's own
    // trailing blanks and do not count.
    PtyBoard other("COM7");
    const termios2 before = TerminalSettings(other);
    const unsigned opens = SerialPort::DeviceOpenCount();
    for (const char* settings : {"COM7:fast", "COM7:junk1000000,N,8,1", "COM7:1000000,N,8,1x", "COM7:"}) {
        EXPECT_EQ(SerialPort::OpenCom(settings), 0) << settings;
        EXPECT_EQ(SerialPort::LastOpenError().kind, OpenErrorKind::BadSettings) << settings;
    }
    // The open count does not change, so a mode that cannot be read is refused before the device
    // is opened.
    EXPECT_EQ(SerialPort::DeviceOpenCount(), opens) << "not even opened";
    EXPECT_EQ(TerminalSettings(other).c_lflag, before.c_lflag) << "terminal left alone";
    // Blanks right after the colon are accepted, so this open succeeds at the given speed.
    ASSERT_EQ(SerialPort::OpenCom("COM7:  1000000,N,8,1"), 1);
    EXPECT_EQ(TerminalSettings(other).c_ospeed, 1000000u);
    EXPECT_EQ(SerialPort::LastOpenError().kind, OpenErrorKind::None);
}

TEST_F(SerialPortOnPty, BytesPassBothWaysUnchanged) {
    ASSERT_EQ(SerialPort::OpenCom(Settings), 1);
    // Carriage returns, line feeds, XON, XOFF, Ctrl-C, DEL and 0xFF would all be altered or acted
    // on by a terminal that is not raw.
    const std::string out = "p3\r12345\r\n\x11\x13\x03\x7f\xff";
    SerialPort::SendString(out.c_str());
    EXPECT_EQ(board_.Receive(out.size()), out);

    // The explicit length of 9 keeps the embedded zero byte, which would otherwise end the string.
    const std::string in("\r\n\x03\x11\x13\x1a\x00\x7f\xff", 9);
    board_.Send(in);
    std::string got;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const int byte = SerialPort::ReadByte();
        ASSERT_GE(byte, 0) << "byte " << i;
        got.push_back(static_cast<char>(byte));
    }
    EXPECT_EQ(got, in);
    // Nothing comes back within 50 ms, so the terminal did not echo the received bytes.
    EXPECT_EQ(board_.Receive(1, 50), "") << "no echo";
}

TEST_F(SerialPortOnPty, SendStringStopsAtTheTerminatingZero) {
    ASSERT_EQ(SerialPort::OpenCom(Settings), 1);
    // strlen stops at the zero, so only "I" is written; the empty string writes nothing;
    // Receive(2, 100) then returns the single byte.
    SerialPort::SendString("I\0J");
    SerialPort::SendString("");
    EXPECT_EQ(board_.Receive(2, 100), "I");
}

TEST_F(SerialPortOnPty, BytesWaitingCountsAndClearBuffersDiscardsInput) {
    ASSERT_EQ(SerialPort::OpenCom(Settings), 1);
    // With a 10 ms time-out, the failing read below returns after about 11 ms instead of 301.
    SerialPort::SetComTimeouts(10);
    EXPECT_EQ(SerialPort::BytesWaiting(), 0u);
    board_.Send("hello");
    AwaitWaiting(5);
    EXPECT_EQ(SerialPort::ReadByte(), 'h');
    EXPECT_EQ(SerialPort::BytesWaiting(), 4u);
    SerialPort::ClearBuffers();
    EXPECT_EQ(SerialPort::BytesWaiting(), 0u);
    // After ClearBuffers has discarded the input, nothing is left, so the read waits out the
    // time-out and gives -1.
    EXPECT_EQ(SerialPort::ReadByte(), -1);
    board_.Send("x");
    EXPECT_EQ(SerialPort::ReadByte(), 'x');
}

TEST_F(SerialPortOnPty, ReadByteWaits301MsForNothingButReturnsAByteAtOnce) {
    ASSERT_EQ(SerialPort::OpenCom(Settings), 1);
    auto start = std::chrono::steady_clock::now();
    // The default time-out of 300 plus the 1 ms that ReadByte adds gives a wait of at least 301
    // ms.
    EXPECT_EQ(SerialPort::ReadByte(), -1);
    EXPECT_GE(MsSince(start), 301.0);

    board_.Send("A");
    AwaitWaiting(1);
    start = std::chrono::steady_clock::now();
    EXPECT_EQ(SerialPort::ReadByte(), 'A');
    EXPECT_LT(MsSince(start), 301.0) << "must not wait for the time-out";

    // A byte arriving during the wait ends it.
    std::thread later([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        board_.Send("Z");
    });
    start = std::chrono::steady_clock::now();
    EXPECT_EQ(SerialPort::ReadByte(), 'Z');
    EXPECT_LT(MsSince(start), 301.0);
    later.join();
}

TEST_F(SerialPortOnPty, SendStringGivesUpWhenTheBoardStopsReading) {
    // Fill the way to the board while it reads nothing.
    const int filler = open(board_.TerminalPath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(filler, 0);
    termios2 t{};
    ioctl(filler, TCGETS2, &t);
    t.c_oflag &= ~OPOST;
    t.c_lflag &= ~(ICANON | ECHO);
    ioctl(filler, TCSETS2, &t);
    // The kernel moves bytes on in the background: full means no room for a while.
    const std::string block(4096, 'f');
    for (;;) {
        while (write(filler, block.data(), block.size()) > 0) {
        }
        struct pollfd p {filler, POLLOUT, 0};
        if (poll(&p, 1, 100) == 0) break;
    }

    ASSERT_EQ(SerialPort::OpenCom(Settings), 1);
    SerialPort::SetComTimeouts(20);
    const auto start = std::chrono::steady_clock::now();
    SerialPort::SendString("xy");
    // The write limit is 10 ms per byte plus the time-out: 2 × 10 + 20 = 40 ms before SendString
    // gives up.
    EXPECT_GE(MsSince(start), 2 * 10 + 20.0);
    close(filler);
}

TEST_F(SerialPortOnPty, OpenComClosesThePreviousPortAlsoWhenTheNewOneFails) {
    ASSERT_EQ(SerialPort::OpenCom(Settings), 1);
    // The second open names the same device with the same mode, so the device stays open.
    ASSERT_EQ(SerialPort::OpenCom(Settings), 1);
    ASSERT_TRUE(board_.TerminalOpen());

    // COM9 does not exist; the port already open is still closed, so nothing is sent afterwards
    // and DtrLevel is -1.
    EXPECT_EQ(SerialPort::OpenCom("COM9:1000000,N,8,1"), 0);
    EXPECT_FALSE(board_.TerminalOpen());
    SerialPort::SendString("lost");
    EXPECT_EQ(board_.Receive(4, 50), "");
    EXPECT_EQ(SerialPort::DtrLevel(), -1);
}

TEST_F(SerialPortOnPty, OpeningTheOpenDeviceAgainKeepsItOpen) {
    // Every open of a serial device raises DTR, which resets a Nano or Uno.
    const unsigned opensBefore = SerialPort::DeviceOpenCount();
    ASSERT_EQ(SerialPort::OpenCom(Settings), 1);
    SerialPort::SetDtr(1);
    SerialPort::SetRts(1);
    SerialPort::SendString("sent");
    board_.Send("stale");
    // The same device by another name, with the same mode.
    const std::string byPath = board_.TerminalPath() + ":1000000,N,8,1";
    ASSERT_EQ(SerialPort::OpenCom(byPath.c_str()), 1);
    // Only the first OpenCom opened the device; reaching it again by its path reused the open
    // descriptor.
    EXPECT_EQ(SerialPort::DeviceOpenCount(), opensBefore + 1);
    EXPECT_EQ(board_.Receive(4), "sent") << "written output is not thrown away";
    // Reuse behaves like a re-open for input and lines: pending input is gone and DTR and RTS are
    // back to 0, while output already written is kept.
    EXPECT_EQ(SerialPort::BytesWaiting(), 0u) << "input is dropped as by a re-open";
    EXPECT_EQ(SerialPort::DtrLevel(), 0);
    EXPECT_EQ(SerialPort::RtsLevel(), 0);

    // Another mode is a real re-open.
    ASSERT_EQ(SerialPort::OpenCom("COM3:9600,N,8,1"), 1);
    EXPECT_EQ(SerialPort::DeviceOpenCount(), opensBefore + 2);
    EXPECT_EQ(TerminalSettings(board_).c_ospeed, 9600u);
}

TEST_F(SerialPortOnPty, SettingsWithoutColonInPlaceOpenNothing) {
    // COM3 exists here, so only the colon's place can make these fail.
    const termios2 before = TerminalSettings(board_);
    // No colon, the wrong separator, a blank before the colon, no name, a one-letter name and an
    // over-long name each fail before any device is touched.
    for (const char* settings : {"", "COM3", "COM3;1000000,N,8,1", "COM3 :1000000,N,8,1", "1000000,N,8,1",
                                 "C:1000000,N,8,1", "COM3456:1000000,N,8,1"}) {
        EXPECT_EQ(SerialPort::OpenCom(settings), 0) << '"' << settings << '"';
        EXPECT_EQ(SerialPort::BytesWaiting(), 0u);
    }
    EXPECT_EQ(SerialPort::OpenCom(nullptr), 0);
    const termios2 after = TerminalSettings(board_);
    EXPECT_EQ(after.c_lflag, before.c_lflag) << "terminal left alone";
    EXPECT_EQ(after.c_ospeed, before.c_ospeed);
}

TEST_F(SerialPortOnPty, OnlyATerminalIsOpened) {
    // A regular file, a directory, a link to /dev/null, /dev/null itself, /dev/tty and /dev/ptmx
    // are each refused as not a terminal.
    std::ofstream("COM5") << "keep";
    const auto stamp = std::filesystem::last_write_time("COM5");
    std::filesystem::create_directory("COM6");
    std::filesystem::create_symlink("/dev/null", "COM8");
    const unsigned opensBefore = SerialPort::DeviceOpenCount();
    for (const char* settings : {"COM5:1000000,N,8,1", "COM6:1000000,N,8,1", "COM8:1000000,N,8,1",
                                 "/dev/null:1000000,N,8,1", "/dev/tty:1000000,N,8,1", "/dev/ptmx:1000000,N,8,1"}) {
        EXPECT_EQ(SerialPort::OpenCom(settings), 0) << settings;
        EXPECT_EQ(SerialPort::LastOpenError().kind, OpenErrorKind::NotATerminal) << settings;
    }
    EXPECT_EQ(SerialPort::DeviceOpenCount(), opensBefore) << "refused before it was opened";
    // COM5's content and modification time are unchanged, so the refused file was neither
    // truncated nor written.
    std::stringstream content;
    content << std::ifstream("COM5").rdbuf();
    EXPECT_EQ(content.str(), "keep");
    EXPECT_EQ(std::filesystem::last_write_time("COM5"), stamp);
}

TEST_F(SerialPortOnPty, AFailedOpenSaysWhy) {
    // A dangling link, a name that does not exist and a path that does not exist all report
    // NoSuchDevice.
    std::filesystem::create_symlink("missing", "COM7");
    for (const char* settings : {"COM7:1000000,N,8,1", "COM9:1000000,N,8,1", "/dev/ttyNothing9:1000000,N,8,1"}) {
        EXPECT_EQ(SerialPort::OpenCom(settings), 0) << settings;
        EXPECT_EQ(SerialPort::LastOpenError().kind, OpenErrorKind::NoSuchDevice) << settings;
    }
    EXPECT_NE(SerialPort::LastOpenError().text.find("/dev/ttyNothing9"), std::string::npos);
    EXPECT_NE(SerialPort::LastOpenError().text.find("serial device"), std::string::npos)
        << "names the devices there are: " << SerialPort::LastOpenError().text;
    EXPECT_EQ(SerialPort::OpenCom("CO\x1b\n:1000000,N,8,1"), 0);
    // Control bytes in the name are written as escapes in the message, so printing the message
    // cannot drive the terminal.
    EXPECT_TRUE(SerialPort::LastOpenError().text.starts_with("no such device: CO\\x1B\\x0A ("))
        << "control bytes shown, not sent to the terminal: " << SerialPort::LastOpenError().text;

    const int other = open(board_.TerminalPath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    // An exclusive flock held through another descriptor makes OpenCom refuse the device as Busy.
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(SerialPort::OpenCom(Settings), 0);
    EXPECT_EQ(SerialPort::LastOpenError().kind, OpenErrorKind::Busy);
    EXPECT_NE(SerialPort::LastOpenError().text.find("in use by another program"), std::string::npos);
    close(other);
}

// In a child without privileges: the device may not be opened.
TEST_F(SerialPortOnPty, NoPermissionNamesTheGroup) {
    // With mode 0, only a process without privileges is refused, so the check runs in a child that
    // gives them up when it runs as root.
    ASSERT_EQ(chmod(board_.TerminalPath().c_str(), 0), 0);
    const std::string settings = board_.TerminalPath() + ":1000000,N,8,1";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The alarm ends the child if OpenCom hangs, and exit code 3 marks a failed drop of
        // privileges; the parent accepts only exit code 0.
        alarm(10);
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
                               setresuid(65534, 65534, 65534) != 0))
            _exit(3);
        const bool refused = SerialPort::OpenCom(settings.c_str()) == 0 &&
                             SerialPort::LastOpenError().kind == OpenErrorKind::PermissionDenied &&
                             SerialPort::LastOpenError().text.find("group dialout") != std::string::npos;
        _exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(SerialPortOnPty, DtrAndRtsFollowTheLastRequest) {
    ASSERT_EQ(SerialPort::OpenCom(Settings), 1);
    SerialPort::SetDtr(1);
    EXPECT_EQ(SerialPort::DtrLevel(), 1);
    EXPECT_EQ(SerialPort::RtsLevel(), 0);
    // Any nonzero value counts as on, so 7 gives level 1.
    SerialPort::SetRts(7);
    EXPECT_EQ(SerialPort::RtsLevel(), 1);
    SerialPort::SetDtr(0);
    EXPECT_EQ(SerialPort::DtrLevel(), 0);
    EXPECT_EQ(SerialPort::RtsLevel(), 1);
    // Re-opening configures the lines off again.
    ASSERT_EQ(SerialPort::OpenCom(Settings), 1);
    EXPECT_EQ(SerialPort::RtsLevel(), 0);
    SerialPort::CloseCom();
    // After CloseCom, both levels read -1, the value for no port.
    EXPECT_EQ(SerialPort::DtrLevel(), -1);
    EXPECT_EQ(SerialPort::RtsLevel(), -1);
}
