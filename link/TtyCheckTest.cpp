/*
 * Tests IsTtyDevice against a sysfs tree built in a temporary working directory, where the
 * subsystem links alone decide. It also tests real devices: /dev/null must be refused and a newly
 * allocated pseudo-terminal's terminal end accepted.
 */
#include "link/TtyCheck.h"
#include "link/testing/TempWorkDir.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

using namespace tarnwick;
namespace fs = std::filesystem;

TEST(TtyCheck, SysfsClassDecides) {
    TempWorkDir dir;
    // A stand-in sysfs: 188:0 a USB serial adapter, 10:130 a watchdog,
    // 4:64 a built-in UART; 189:5 has no entry.
    const struct {
        const char* entry;
        const char* subsystem;
    } devices[] = {
        {"188:0", "../../../../class/tty"}, {"10:130", "../../../../class/misc"}, {"4:64", "../../class/tty"}};
    for (const auto& d : devices) {
        fs::create_directories(fs::path("sys/dev/char") / d.entry);
        fs::create_symlink(d.subsystem, fs::path("sys/dev/char") / d.entry / "subsystem");
    }
    // 5:2 gets a tty link, so its refusal can only come from the major-5 check made before sysfs
    // is read.
    fs::create_directories("sys/dev/char/5:2");
    fs::create_symlink("../../class/tty", "sys/dev/char/5:2/subsystem");
    EXPECT_TRUE(SerialPort::IsTtyDevice("/dev/ttyUSB0", makedev(188, 0), "sys"));
    EXPECT_TRUE(SerialPort::IsTtyDevice("/dev/ttyS0", makedev(4, 64), "sys"));
    EXPECT_FALSE(SerialPort::IsTtyDevice("/dev/watchdog", makedev(10, 130), "sys"));
    EXPECT_FALSE(SerialPort::IsTtyDevice("/dev/ttyX", makedev(189, 5), "sys")) << "no entry, not on devpts";
    EXPECT_FALSE(SerialPort::IsTtyDevice("/dev/ptmx", makedev(5, 2), "sys")) << "the pty multiplexer";
}

TEST(TtyCheck, RealDevices) {
    struct stat info {};
    ASSERT_EQ(stat("/dev/null", &info), 0);
    EXPECT_FALSE(SerialPort::IsTtyDevice("/dev/null", info.st_rdev));

    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    // The master only brings a terminal end into being; stat reads the terminal end's st_rdev
    // without opening it.
    const std::string terminal = ptsname(master);
    ASSERT_EQ(stat(terminal.c_str(), &info), 0);
    EXPECT_TRUE(SerialPort::IsTtyDevice(terminal, info.st_rdev)) << terminal;
    close(master);
}
