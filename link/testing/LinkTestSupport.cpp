/*
 * Wraps the real serial port and the Edit8 text line so that each call that changes something adds
 * one text entry to a shared Trace and then passes the call on. BoardTest opens the port the way
 * the window does when it is created, then empties the trace, so each test sees only the calls it
 * causes itself. The two listing helpers give a fixed program listing and its instruction words,
 * for checking what the board receives.
 */
#include "link/testing/LinkTestSupport.h"

#include "link/OpenDevicePort.h"

namespace tarnwick {

int TracingPort::OpenCom(const char* settings) {
    // The real call runs first so the entry can include its return code, for example "OpenCom
    // <settings> -> <result>".
    const int result = real_.OpenCom(settings);
    trace_.push_back("OpenCom " + std::string(settings) + " -> " + std::to_string(result));
    return result;
}

void TracingPort::CloseCom() {
    trace_.push_back("CloseCom");
    real_.CloseCom();
}

bool TracingPort::SendString(const char* text) {
    trace_.push_back("Send " + std::string(text));
    return real_.SendString(text);
}

void TracingPort::ClearBuffers() {
    trace_.push_back("ClearBuffers");
    real_.ClearBuffers();
}

void TracingPort::SetDtr(int on) {
    trace_.push_back("SetDtr " + std::to_string(on));
    real_.SetDtr(on);
}

void TracingPort::SetRts(int on) {
    trace_.push_back("SetRts " + std::to_string(on));
    real_.SetRts(on);
}

void TracingPort::Delay(double ms) {
    // The delay is cut to whole milliseconds in the entry, so Delay(2.7) is traced as "Delay 2".
    trace_.push_back("Delay " + std::to_string(static_cast<int>(ms)));
    real_.Delay(ms);
}

void TracingLine::SetText(const std::string& t) {
    trace_.push_back("Edit8 := " + t);
    line.SetText(t);
}

void TracingLine::Append(const std::string& t) {
    trace_.push_back("Edit8 += " + t);
    line.Append(t);
}

void BoardTest::SetUp() {
    port_.TimeInit();
    link_.ComPortName = "COM3:";
    link_.DeviceType = "Nano";
    // ASSERT_EQ ends the test inside SetUp if the port did not open; clearing the trace afterwards
    // drops the calls made while opening.
    OpenDevicePort(link_, port_, edit8_, false);
    ASSERT_EQ(link_.PortOpened, 1);
    trace_.clear();
}

void BoardTest::TearDown() { port_.CloseCom(); }

const std::vector<std::string>& TwelveInstructionListing() {
    // Fourteen blanks start the label and remark lines, which have no code; every other line in
    // the body begins with its instruction word in hex.
    const std::string b14(14, ' ');
    static const std::vector<std::string> lines = {
        "  blink.fnk",
        "        <<<",
        b14 + "Rem blink D0",
        "0x0801  Pout = 1",
        "0x0901  Pdir = 1",
        b14 + "L1:",
        "0x19FA  Delay ms = 250",
        "0x0100  A = 0",
        "0x4500  Pout = A",
        "0x19FA  Delay ms = 250",
        b14 + "L2:",
        "0x2800  A = A + 1",
        "0x4200  Print A",
        "0x2006  Goto L2:",
        b14 + "Rem never here",
        "0x0105  A = 5",
        "0x2002  Goto L1:",
        "0x4900  End",
        "        >>>",
    };
    return lines;
}

const std::vector<int>& TwelveInstructionWords() {
    // These are the hex prefixes of the listing's twelve instruction lines, from top to bottom, so
    // a test can compare the words against the listing's order.
    static const std::vector<int> words = {0x0801, 0x0901, 0x19FA, 0x0100, 0x4500, 0x19FA,
                                           0x2800, 0x4200, 0x2006, 0x0105, 0x2002, 0x4900};
    return words;
}

}  // namespace tarnwick
