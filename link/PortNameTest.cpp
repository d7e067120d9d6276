/*
 * Checks PortNameForSettings against a table of names and their expected prefixes, and
 * IsDevicePath against accepted paths and rejected texts.
 */
#include "link/PortName.h"

#include <gtest/gtest.h>

using namespace tarnwick;

TEST(PortName, BecomesTheSettingsPrefix) {
    // Names made only of blanks become empty, and a by-path name keeps its inner colons yet still
    // gets a trailing one because it holds a slash.
    const std::pair<const char*, const char*> cases[] = {
        {"COM3:", "COM3:"},
        {"COM3", "COM3:"},
        {"com3:", "com3:"},
        {"com3", "com3:"},
        {"COM7: ", "COM7:"},
        {"COM7 \t", "COM7:"},
        {"COM7:junk", "COM7:junk"},  // refused by the port: text after the colon
        {"/dev/ttyUSB0", "/dev/ttyUSB0:"},
        {"/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0",
         "/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0:"},
        {"/dev/ttyUSB0:", "/dev/ttyUSB0:"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& [name, prefix] : cases) EXPECT_EQ(PortNameForSettings(name), prefix) << '"' << name << '"';
}

TEST(PortName, DevicePathsTheSelectorShows) {
    for (const char* path : {"/dev/ttyUSB0", "/dev/serial/by-id/usb-1a86_USB_Serial-if00-port0"})
        EXPECT_TRUE(IsDevicePath(path)) << path;
    // Rejected are a relative path, the bare root, a control byte and non-ASCII bytes.
    for (const char* other : {"COM3:", "dev/ttyUSB0", "/", "", "/dev/tty\x07", "/dev/\xc3\xa4"})
        EXPECT_FALSE(IsDevicePath(other)) << other;
}
