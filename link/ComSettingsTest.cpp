/*
 * Table tests for the three splitting and parsing functions. They cover where SplitComSettings
 * accepts the colon and what it marks extended, which mode fields ParseComMode takes or refuses,
 * and how SplitAtLastColon keeps colons inside a device path.
 */
#include "link/ComSettings.h"

#include <gtest/gtest.h>

using namespace tarnwick;

using SerialPort::ComMode;
using SerialPort::ComSplit;
using SerialPort::ParseComMode;
using SerialPort::SplitComSettings;

TEST(SplitComSettings, ColonAtFifthSixthOrSeventhCharacter) {
    struct Case {
        const char* text;
        const char* device;
        const char* mode;
        // Expected true exactly when the colon is the sixth or seventh character.
        bool extended;
    } cases[] = {
        {"COM3:1000000,N,8,1", "COM3", "1000000,N,8,1", false},
        {"COM12:1000000,N,8,1", "COM12", "1000000,N,8,1", true},
        {"COM123:1000000,N,8,1", "COM123", "1000000,N,8,1", true},
        {"COM3:", "COM3", "", false},
        // The fifth position is tested first, the name is not examined.
        {"COM3::x", "COM3", ":x", false},
        {"AB:CD:x", "AB:CD", "x", true},
    };
    // Each failure is tagged with its text, since the table rows carry no other label.
    for (const Case& c : cases) {
        const std::optional<ComSplit> split = SplitComSettings(c.text);
        ASSERT_TRUE(split) << c.text;
        EXPECT_EQ(split->device, c.device) << c.text;
        EXPECT_EQ(split->mode, c.mode) << c.text;
        EXPECT_EQ(split->extended, c.extended) << c.text;
    }
}

TEST(SplitComSettings, NoColonInPlaceFails) {
    // The colon at index 1 ("C:"), 3 ("COM:") or 7 ("COM1234:") falls outside 4 to 6, and "COM3",
    // "" and the bare mode have none in place.
    for (const char* text : {"", "COM", "COM3", "C:1000000,N,8,1", "COM:1000000", "COM1234:1000000,N,8,1",
                             "1000000,N,8,1"}) {
        EXPECT_FALSE(SplitComSettings(text)) << '"' << text << '"';
    }
    // A null text yields nothing rather than being read.
    EXPECT_FALSE(SplitComSettings(nullptr));
}

TEST(ParseComMode, ReadsBaudParityDataAndStopBits) {
    struct Case {
        const char* text;
        ComMode mode;
    } cases[] = {
        {"1000000,N,8,1", {1000000, 'N', 8, 1}},
        {"9600,e,7,2", {9600, 'E', 7, 2}},
        {"300,O,5,1", {300, 'O', 5, 1}},
        {"115200,m,6,1", {115200, 'M', 6, 1}},
        {"1,S,8,2", {1, 'S', 8, 2}},
    };
    // Parity letters come back in upper case, and a baud of 1 is still accepted.
    for (const Case& c : cases) {
        const std::optional<ComMode> parsed = ParseComMode(c.text);
        ASSERT_TRUE(parsed) << c.text;
        const ComMode& mode = *parsed;
        EXPECT_EQ(mode.baud, c.mode.baud) << c.text;
        EXPECT_EQ(mode.parity, c.mode.parity) << c.text;
        EXPECT_EQ(mode.dataBits, c.mode.dataBits) << c.text;
        EXPECT_EQ(mode.stopBits, c.mode.stopBits) << c.text;
    }
}

TEST(ParseComMode, RejectsMalformedOrOutOfRangeFields) {
    // ParseComMode trims no blanks and takes no sign, so "-9600" and " 9600" fail. "1234567890"
    // has ten digits, past the 999,999,999 limit, and "1.5" is not whole digits.
    for (const char* text : {"", "1000000", "1000000,N,8", "1000000,N,8,1,", ",N,8,1", "0,N,8,1", "-9600,N,8,1",
                             "1234567890,N,8,1", "9600,X,8,1", "9600,NO,8,1", "9600,,8,1", "9600,N,4,1",
                             "9600,N,9,1", "9600,N,8,0", "9600,N,8,3", "9600,N,8,1.5", " 9600,N,8,1"}) {
        EXPECT_FALSE(ParseComMode(text)) << '"' << text << '"';
    }
}

TEST(ComSettings, DevicePathEndsAtTheLastColon) {
    // The path holds four colons of its own; only the last colon ends it, and the two blanks after
    // it are dropped from the mode.
    const auto split = SerialPort::SplitAtLastColon("/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0:  1000000,N,8,1");
    ASSERT_TRUE(split);
    EXPECT_EQ(split->device, "/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0");
    EXPECT_EQ(split->mode, "1000000,N,8,1");
    // With no colon at all the text is refused, even though it holds a '/'.
    EXPECT_FALSE(SerialPort::SplitAtLastColon("/dev/ttyUSB01000000,N,8,1"));
    EXPECT_FALSE(SerialPort::SplitAtLastColon(nullptr));
}
