// The serial port with no device behind it, the same on every platform.
#include "link/SerialPort.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace tarnwick;

namespace {

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

TEST(SerialPortWithoutPort, EveryOperationFailsQuietly) {
    SerialPort::CloseCom();
    SerialPort::CloseCom();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(SerialPort::ReadByte(), -1);
    EXPECT_LT(MsSince(start), 301.0) << "nothing to wait for";
    EXPECT_EQ(SerialPort::BytesWaiting(), 0u);
    SerialPort::SendString("p1\r");
    SerialPort::SendString(nullptr);
    SerialPort::ClearBuffers();
    SerialPort::SetComTimeouts(5);
    SerialPort::SetDtr(1);
    SerialPort::SetRts(1);
    EXPECT_EQ(SerialPort::DtrLevel(), -1);
    EXPECT_EQ(SerialPort::RtsLevel(), -1);
}

// No machine has a 123rd serial port; the other texts fail on the colon's place.
TEST(SerialPortWithoutPort, MissingPortOrMisplacedColonOpensNothing) {
    for (const char* settings : {"COM123:1000000,N,8,1", "", "COM3", "C:1000000,N,8,1", "COM3456:1000000,N,8,1",
                                 "1000000,N,8,1"}) {
        EXPECT_EQ(SerialPort::OpenCom(settings), 0) << '"' << settings << '"';
        EXPECT_EQ(SerialPort::DtrLevel(), -1) << "no port is left open";
        EXPECT_EQ(SerialPort::ReadByte(), -1);
    }
    EXPECT_EQ(SerialPort::OpenCom(nullptr), 0);
}

// What the editor's tooltip and tarnwick-cli show: a sentence for the user,
// naming what the user gave, never the settings text built from it.
TEST(SerialPortWithoutPort, AFailedOpenOfBadSettingsSaysWhatIsWrong) {
    struct Case {
        const char* settings;
        const char* reason;
    } cases[] = {
        {"1000000,N,8,1", "no port chosen"},
        {"", "no port chosen"},
        {":1000000,N,8,1", "no port chosen"},
        {"COM3:junk1000000,N,8,1", "nothing may follow the colon of the port name \"COM3:junk\""},
        {"COM3:9600,N,8,11000000,N,8,1", "nothing may follow the colon of the port name \"COM3:9600,N,8,1\""},
        {"COM3:fast", "\"fast\" is not a line mode like 1000000,N,8,1"},
        {"COM1234:1000000,N,8,1", "\"COM1234\" is not a port name like COM3"},
        {"C:1000000,N,8,1", "\"C\" is not a port name like COM3"},
        {"C\x1b:1000000,N,8,1", "\"C\\x1B\" is not a port name like COM3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SerialPort::OpenCom(c.settings), 0) << c.settings;
        EXPECT_EQ(SerialPort::LastOpenError().kind, OpenErrorKind::BadSettings) << c.settings;
        EXPECT_EQ(SerialPort::LastOpenError().text, c.reason) << c.settings;
    }
    EXPECT_EQ(SerialPort::OpenCom(nullptr), 0);
    EXPECT_EQ(SerialPort::LastOpenError().text, "no port chosen");
}
