/*
 * Runs ComDevicePath and SerialDeviceNames inside a TempWorkDir, against a "dev" folder of empty
 * files whose names either match the ttyACM/ttyUSB pattern or miss it in one way each.
 */
#include "link/ComDevices.h"
#include "link/testing/TempWorkDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace tarnwick;

using SerialPort::ComDevicePath;
using SerialPort::SerialDeviceNames;

namespace {

// A working directory with a stand-in device directory "dev" inside it.
class ComDevices : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory("dev");
        // Created out of order. ttyS0, ttyUSB, ttyUSBx, ttyACM1a, tty and xttyACM5 must all be
        // skipped, which leaves four devices.
        for (const char* name : {"ttyUSB10", "ttyUSB2", "ttyACM1", "ttyACM0", "ttyS0", "ttyUSB", "ttyUSBx",
                                 "ttyACM1a", "tty", "xttyACM5"})
            std::ofstream("dev/" + std::string(name));
    }
    TempWorkDir dir_;
};

}  // namespace

TEST_F(ComDevices, AcmThenUsbEachByNumber) {
    EXPECT_EQ(SerialDeviceNames("dev"), (std::vector<std::string>{"ttyACM0", "ttyACM1", "ttyUSB2", "ttyUSB10"}));
}

TEST_F(ComDevices, ComNumberPicksNthDevice) {
    EXPECT_EQ(ComDevicePath("COM1", "dev"), "dev/ttyACM0");
    EXPECT_EQ(ComDevicePath("COM3", "dev"), "dev/ttyUSB2");
    EXPECT_EQ(ComDevicePath("com4", "dev"), "dev/ttyUSB10");
    // Nine digits after "COM" are within the limit and read as 1, while the ten-digit form in the
    // list below is refused.
    EXPECT_EQ(ComDevicePath("COM000000001", "dev"), "dev/ttyACM0");  // nine digits
    // COM5 lies past the four devices, COM0 is below 1, and the rest carry no valid number.
    for (const char* beyond : {"COM5", "COM0", "COM", "COMx", "COM1a", "LPT1", "", "COM0000000001"})
        EXPECT_EQ(ComDevicePath(beyond, "dev"), "") << beyond;
    EXPECT_EQ(ComDevicePath("COM1", "missing-dir"), "");
}

TEST_F(ComDevices, NameInWorkingDirectoryComesFirst) {
    // Created in the working directory, where ComDevicePath looks before it looks in "dev".
    std::ofstream("COM1");
    std::filesystem::create_symlink("nowhere", "COM2");
    std::ofstream("Board");
    EXPECT_EQ(ComDevicePath("COM1", "dev"), "COM1");
    EXPECT_EQ(ComDevicePath("COM2", "dev"), "COM2");  // even a dangling link: the user meant it
    EXPECT_EQ(ComDevicePath("Board", "dev"), "Board");
    EXPECT_EQ(ComDevicePath("COM3", "dev"), "dev/ttyUSB2");
    // No entry named "com1" exists, so the upper-case retry finds "COM1".
    EXPECT_EQ(ComDevicePath("com1", "dev"), "COM1") << "the link, in any case of the name";
    EXPECT_EQ(ComDevicePath("Com2", "dev"), "COM2");
}

TEST_F(ComDevices, NamesWithSlashArePaths) {
    // A name with a slash is returned without checking that the path exists.
    EXPECT_EQ(ComDevicePath("dev/ttyACM0", "dev"), "dev/ttyACM0");
    EXPECT_EQ(ComDevicePath("/dev/serial/by-id/usb-1a86_USB_Serial-if00-port0", "dev"),
              "/dev/serial/by-id/usb-1a86_USB_Serial-if00-port0");
}
