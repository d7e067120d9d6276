/*
 * Tests ListSerialDevices, which lists the serial devices found under a device directory and a
 * sysfs tree, together with DescribeDevice and PortItemTooltip, which turn those entries into text
 * for the user. Each test runs inside a TempWorkDir, where MakeFakeSysfs builds "dev" and "sys"
 * holding two devices, ttyACM0 and ttyUSB0. The entries come back in COM-name order, with vendor
 * and product ids, optional product and manufacturer strings, and an accessible flag. Links named
 * COMn in the working directory take the name they carry and push the device they point to out of
 * the COM numbering.
 */
#include "link/SerialDeviceList.h"
#include "link/testing/FakeSysfs.h"
#include "link/testing/TempWorkDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace tarnwick;
using SerialPort::ListSerialDevices;

TEST(SerialDeviceList, NamesEachDeviceFromSysfs) {
    TempWorkDir dir;
    MakeFakeSysfs();
    const auto devices = ListSerialDevices("dev", "sys");
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].comName, "COM1");
    EXPECT_EQ(devices[0].path, "dev/ttyACM0");
    // ttyACM0 has ids but no product string, so DescribeDevice shows only the path and the ids,
    // while ttyUSB0's product appears after a comma.
    EXPECT_EQ(devices[0].vendorId + ":" + devices[0].productId, "2341:0043");
    EXPECT_EQ(devices[0].product, "");
    EXPECT_EQ(SerialPort::DescribeDevice(devices[0]), "dev/ttyACM0 (2341:0043)");
    EXPECT_EQ(devices[1].comName, "COM2");
    EXPECT_EQ(devices[1].manufacturer, "QinHeng Electronics");
    EXPECT_EQ(SerialPort::DescribeDevice(devices[1]), "dev/ttyUSB0, USB Serial (1a86:7523)");
    EXPECT_TRUE(devices[1].accessible);
    // Root passes every permission check, so mode 0 would not make the device inaccessible there.
    if (geteuid() != 0) {  // root may open anything
        chmod("dev/ttyUSB0", 0);
        EXPECT_FALSE(ListSerialDevices("dev", "sys")[1].accessible);
    }
}

TEST(SerialDeviceList, WithoutSysfsOrDevicesThereIsLess) {
    TempWorkDir dir;
    MakeFakeSysfs();
    // With no sysfs tree, the devices are still named from "dev", but nothing is known beyond
    // their paths.
    std::filesystem::remove_all("sys");
    const auto devices = ListSerialDevices("dev", "sys");
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(SerialPort::DescribeDevice(devices[1]), "dev/ttyUSB0");
    // A device directory that does not exist yields an empty list rather than an error.
    EXPECT_TRUE(ListSerialDevices("nothing", "sys").empty());
}

TEST(SerialDeviceList, NeverReadsOutsideTheSysfsTree) {
    TempWorkDir dir;
    MakeFakeSysfs();
    // The ids sit above the sysfs root: a link leading out must not reach them.
    std::filesystem::create_directories("outside/usb/port");
    std::ofstream("outside/usb/idVendor") << "dead\n";
    std::filesystem::remove("sys/class/tty/ttyACM0/device");
    // The device link now leads out of "sys" to a directory whose parent holds an idVendor file;
    // an empty vendorId shows the lookup stopped at the tree's edge.
    std::filesystem::create_symlink(std::filesystem::absolute("outside/usb/port"), "sys/class/tty/ttyACM0/device");
    EXPECT_EQ(ListSerialDevices("dev", "sys")[0].vendorId, "");
}

// A link named COMn in the working directory is what COMn selects: listed
// in its place, and the device it displaces is listed by its path only.
TEST(SerialDeviceList, LinksInTheWorkingDirectoryComeFirst) {
    TempWorkDir dir;
    MakeFakeSysfs();
    std::filesystem::create_symlink("dev/ttyUSB0", "COM1");
    std::filesystem::create_symlink("/nonexistent/pts/4", "COM3");
    std::filesystem::create_symlink("/nonexistent/pts/5", "COM03");  // no name COM3 selects
    const auto devices = ListSerialDevices("dev", "sys");
    ASSERT_EQ(devices.size(), 4u);
    EXPECT_EQ(SerialPort::DescribeDevice(devices[0]), "./COM1 \u2192 dev/ttyUSB0, USB Serial (1a86:7523)");
    EXPECT_EQ(devices[1].comName, "COM2");
    EXPECT_EQ(devices[2].comName, "COM3");
    EXPECT_FALSE(devices[2].accessible);
    // ttyACM0 would have been COM1, but the link took that name, so it is listed last with no COM
    // name and records which link displaced it.
    EXPECT_EQ(devices[3].comName, "");
    EXPECT_EQ(devices[3].path, "dev/ttyACM0");
    EXPECT_EQ(devices[3].takenBy, "./COM1");

    // A tooltip for a link shows the link, then its target; a COM name matching no entry gives "no
    // device".
    EXPECT_EQ(SerialPort::PortItemTooltip(devices, "COM3:"), "COM3: \u2014 ./COM3 \u2192 /nonexistent/pts/4");
    EXPECT_EQ(SerialPort::PortItemTooltip(devices, "COM2:"), "COM2: \u2014 dev/ttyUSB0, USB Serial (1a86:7523)");
    EXPECT_EQ(SerialPort::PortItemTooltip(devices, "COM4:"), "no device");
}
