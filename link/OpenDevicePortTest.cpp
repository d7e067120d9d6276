/*
 * Tests opening the port through OpenDevicePort against the BoardTest fixture's board. It covers
 * Edit8's report, every accepted form of the port name, the port staying open across uploads, the
 * DTR level by board type, and the one-byte stop and go commands.
 */
#include "link/OpenDevicePort.h"

#include <gtest/gtest.h>

#include "link/DeviceCommands.h"
#include "link/testing/LinkTestSupport.h"
#include "link/SerialPort.h"
#include "link/UploadProgram.h"

#include <filesystem>

using namespace tarnwick;

namespace {

TEST_F(BoardTest, OpenDevicePortReportsByAnnounce) {
    struct Case {
        const char* port;
        bool announce;
        const char* edit8;
        int opened;
    };
    // COM3: is the port the fixture's board answers on and COM9: selects nothing; without
    // announce, a successful open leaves the earlier "before" text in Edit8.
    for (const Case& c : {Case{"COM3:", false, "before", 1}, Case{"COM3:", true, "COM open", 1},
                          Case{"COM9:", false, "COM error", 0}, Case{"COM9:", true, "COM error", 0},
                          Case{"", true, "COM error", 0}}) {
        SCOPED_TRACE(std::string(c.port) + (c.announce ? " announce" : ""));
        link_.ComPortName = c.port;
        edit8_.SetText("before");
        OpenDevicePort(link_, port_, edit8_, c.announce);
        // The settings text is always the name plus the line mode, even for an unknown name; the
        // empty name gives the line mode alone.
        EXPECT_EQ(link_.ComSettings, std::string(c.port) + "1000000,N,8,1");
        EXPECT_EQ(link_.PortOpened, c.opened);
        EXPECT_EQ(edit8_.line.text, c.edit8);
        EXPECT_EQ(board_.TerminalOpen(), c.opened == 1);
    }
}

TEST_F(BoardTest, EveryFormOfThePortNameOpens) {
    // A by-id style link to the device, outside the working directory's names.
    std::filesystem::create_directories("serial/by-id");
    // An absolute path counts as a device path, so this link is used as it is rather than as a COM
    // name.
    const std::string byId = std::filesystem::absolute("serial/by-id/usb-1a86_USB_Serial-if00-port0").string();
    std::filesystem::create_symlink(board_.TerminalPath(), byId);
    // A by-path name holds colons of its own.
    std::filesystem::create_directories("serial/by-path");
    // The colons inside this name must survive PortNameForSettings, which appends its own colon
    // because the name holds a slash.
    const std::string byPath = std::filesystem::absolute("serial/by-path/pci-0000:00:14.0-usb-0:1:1.0").string();
    std::filesystem::create_symlink(board_.TerminalPath(), byPath);
    for (const std::string& name : {std::string("COM3"), std::string("com3:"), std::string("cOm3"),
                                    std::string("COM3:  "), board_.TerminalPath(), byId, byPath}) {
        // Closing first makes each name open the device itself instead of finding it already open.
        port_.CloseCom();
        link_.ComPortName = name;
        OpenDevicePort(link_, port_, edit8_, true);
        EXPECT_EQ(link_.PortOpened, 1) << name << ": " << port_.LastOpenError().text;
        EXPECT_TRUE(board_.TerminalOpen()) << name;
    }
    // Text after the colon makes the settings unusable, so the open fails as BadSettings before
    // any device is tried.
    link_.ComPortName = "COM3:junk";
    OpenDevicePort(link_, port_, edit8_, true);
    EXPECT_EQ(link_.PortOpened, 0);
    EXPECT_EQ(port_.LastOpenError().kind, OpenErrorKind::BadSettings);
    EXPECT_EQ(edit8_.line.text, "COM error");
}

TEST_F(BoardTest, UploadsKeepThePortOpen) {
    // Opened once at the start (SetUp); two uploads re-open nothing.
    const unsigned opens = SerialPort::DeviceOpenCount();
    UploadProgram(link_, port_, edit8_, TwelveInstructionListing(), kRunPacing);
    UploadProgram(link_, port_, edit8_, TwelveInstructionListing(), kEepromPacing);
    EXPECT_EQ(link_.PortOpened, 1);
    EXPECT_EQ(SerialPort::DeviceOpenCount(), opens);
    const std::string got = BoardGot(2000, 1000);
    // The run-paced upload's text starts with "p12\r", and the EEPROM-paced one must also appear
    // with "e12\r".
    EXPECT_EQ(got.substr(0, 4), "p12\r");
    EXPECT_NE(got.find("e12\r"), std::string::npos);
}

TEST_F(BoardTest, DtrIsOnOnlyForExactlyPico) {
    // Only the exact text "Pico" turns DTR on, and RTS stays off for every type.
    for (const auto& [type, dtr] : std::vector<std::pair<std::string, int>>{
             {"Pico", 1}, {"pico", 0}, {"PICO", 0}, {"Pico ", 0}, {" Pico", 0}, {"Nano", 0}, {"Tiny", 0}, {"", 0}}) {
        link_.DeviceType = type;
        OpenDevicePort(link_, port_, edit8_, true);
        EXPECT_EQ(SerialPort::DtrLevel(), dtr) << '"' << type << '"';
        EXPECT_EQ(SerialPort::RtsLevel(), 0) << '"' << type << '"';
    }
    // Also set after a failed open, where it can do nothing.
    link_.ComPortName = "COM9:";
    trace_.clear();
    OpenDevicePort(link_, port_, edit8_, true);
    EXPECT_EQ(trace_.back(), "SetDtr 0");
}

TEST_F(BoardTest, StopAndGoSendOneByteAndNothingElse) {
    SendStop(port_);
    SendGo(port_);
    EXPECT_EQ(BoardGot(2), "IJ");
    // The trace shows exactly one send per command, with no open or pause before or after.
    EXPECT_EQ(trace_, (Trace{"Send I", "Send J"})) << "no open, no pause";

    // With no port open they do nothing, and do not open one.
    port_.CloseCom();
    SendStop(port_);
    SendGo(port_);
    EXPECT_FALSE(board_.TerminalOpen());
    EXPECT_EQ(BoardGot(3, 100), "IJ");
}

}  // namespace
