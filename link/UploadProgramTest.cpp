/*
 * Tests UploadProgram through the fixture's board. The cases cover the bytes received and the
 * Edit8 echo for several listings, the exact call order with pauses, and pauses measured where the
 * bytes arrive. They also cover the control lines for Pico, a port that fails to open and a throw
 * at an unreadable word. kHeader and kFooter fill the first and last lines, which the upload never
 * reads.
 */
#include "link/UploadProgram.h"

#include <gtest/gtest.h>

#include "link/testing/LinkTestSupport.h"
#include "link/OpenDevicePort.h"
#include "model/ParseNumber.h"

using namespace tarnwick;

namespace {

using namespace std::chrono;

const std::string kHeader = "        <<<";
const std::string kFooter = "        >>>";

struct StreamCase {
    const char* name;
    std::vector<std::string> lines;
    const UploadPacing* pacing;
    std::string bytes;  // at the board
    std::string echo;   // in Edit8 afterwards
    int programLength;
};

std::vector<StreamCase> StreamCases() {
    std::string words, echo;
    // Each word reaches the board ending in CR and reaches the echo followed by a blank.
    for (int w : TwelveInstructionWords()) {
        words += std::to_string(w) + "\r";
        echo += std::to_string(w) + " ";
    }
    // Lines only a program file can hold: two to five blanks before a
    // character are sent as a word but not counted; a tab or six blanks first
    // are neither.
    const std::vector<std::string> odd = {kHeader, "0x0105  A = 5", "  7", "     5", "\t0x0101", "      9",
                                          "", kFooter};
    // In odd_lines only "0x0105  A = 5" is counted, giving p1, yet 261, 7 and 5 are all sent; in
    // frame_unread only the middle line, 0x0102 = 258, is read.
    return {
        {"run", TwelveInstructionListing(), &kRunPacing, "p12\r" + words, "p12  " + echo, 12},
        {"eeprom", TwelveInstructionListing(), &kEepromPacing, "e12\r" + words, "e12  " + echo, 12},
        {"empty_run", {kHeader, kFooter}, &kRunPacing, "p0\r", "p0  ", 0},
        {"empty_eeprom", {kHeader, kFooter}, &kEepromPacing, "e0\r", "e0  ", 0},
        {"odd_lines", odd, &kRunPacing, "p1\r261\r7\r5\r", "p1  261 7 5 ", 1},
        // The first and the last line are never looked at, whatever they hold.
        {"frame_unread", {"0x0101", "0x0102", "0x0103"}, &kRunPacing, "p1\r258\r", "p1  258 ", 1},
    };
}

class UploadStream : public BoardTest, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(UploadStream, BoardGetsTheBytesAndEdit8TheEcho) {
    const StreamCase& c = GetParam();
    edit8_.SetText("COM open");
    EXPECT_TRUE(UploadProgram(link_, port_, edit8_, c.lines, *c.pacing)) << "every send went out";
    EXPECT_EQ(BoardGot(c.bytes.size()), c.bytes);
    // One byte more than expected is waited for, for 50 ms, so any extra byte would show.
    EXPECT_EQ(BoardGot(c.bytes.size() + 1, 50), c.bytes) << "nothing more";
    EXPECT_EQ(edit8_.line.text, c.echo);
    EXPECT_EQ(link_.ProgramLength, c.programLength);
    EXPECT_EQ(link_.UploadDone, 1);
    EXPECT_EQ(link_.PortOpened, 1);
}

// Each instantiation is named after its case, so a failure reads as run, eeprom and so on.
INSTANTIATE_TEST_SUITE_P(Listings, UploadStream, ::testing::ValuesIn(StreamCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The order of everything an upload does, pauses included.
TEST_F(BoardTest, RunAndEepromFollowTheirTimelines) {
    // The label line starts with more than five blanks and is skipped, so two words are counted
    // and sent: 0x0105 = 261 and 0x2001 = 8193.
    const std::vector<std::string> lines = {kHeader, "0x0105  A = 5", "              L1:", "0x2001  Goto L1:",
                                            kFooter};
    const Trace opening = {"OpenCom COM3:1000000,N,8,1 -> 1", "SetDtr 0", "SetRts 0", "Delay 200"};

    UploadProgram(link_, port_, edit8_, lines, kRunPacing);
    Trace run = opening;
    // Run pauses 1 ms between each echo and its send; EEPROM has beforeWord 0, so that Delay is
    // not called at all and the EEPROM trace has no pause there.
    run.insert(run.end(), {"Edit8 := p2  ", "Send p2\r", "Delay 1",                  //
                           "Edit8 += 261 ", "Delay 1", "Send 261\r", "Delay 1",      //
                           "Edit8 += 8193 ", "Delay 1", "Send 8193\r", "Delay 1"});
    EXPECT_EQ(trace_, run);

    trace_.clear();
    UploadProgram(link_, port_, edit8_, lines, kEepromPacing);
    Trace eeprom = opening;
    eeprom.insert(eeprom.end(), {"Edit8 := e2  ", "Send e2\r", "Delay 20",  //
                                 "Edit8 += 261 ", "Send 261\r", "Delay 10",  //
                                 "Edit8 += 8193 ", "Send 8193\r", "Delay 10"});
    EXPECT_EQ(trace_, eeprom);
}

// Measured where the board sees the bytes: every line arrives no earlier
// than the pauses before it allow, counted from before the click.
TEST_F(BoardTest, PausesAreLowerBoundsAtTheBoard) {
    struct Pauses {
        const UploadPacing* pacing;
        double settle, afterCount, beforeWord, afterWord;
    };
    const std::vector<std::string> lines = {kHeader, "0x0101", "0x0102", "0x0103", kFooter};
    const std::string bytes = "p3\r257\r258\r259\r";
    // For run the count line is bounded by 200 ms, the words by 202, 204 and 206, and the whole
    // call by 207. For EEPROM the count line is bounded by 200, the words by 220, 230 and 240, and
    // the call by 250.
    for (const Pauses& p : {Pauses{&kRunPacing, 200, 1, 1, 1}, Pauses{&kEepromPacing, 200, 20, 0, 10}}) {
        SCOPED_TRACE(p.pacing->letter);
        const std::size_t before = recorder_.Lines().size();
        const std::size_t bytesBefore = BoardGot(0).size();
        const auto start = BoardRecorder::Clock::now();
        UploadProgram(link_, port_, edit8_, lines, *p.pacing);
        const double took = duration<double, std::milli>(BoardRecorder::Clock::now() - start).count();
        BoardGot(bytesBefore + bytes.size());
        const auto got = recorder_.Lines();
        // The recorder cuts after each CR, so the count line and three word lines make four new
        // lines.
        ASSERT_EQ(got.size(), before + 4);

        auto at = [&](std::size_t i) { return duration<double, std::milli>(got[before + i].first - start).count(); };
        EXPECT_GE(at(0), p.settle) << "count line";
        for (int word = 1; word <= 3; ++word)
            EXPECT_GE(at(word), p.settle + p.afterCount + word * p.beforeWord + (word - 1) * p.afterWord)
                << "word " << word;
        EXPECT_GE(took, p.settle + p.afterCount + 3 * (p.beforeWord + p.afterWord));
    }
}

TEST_F(BoardTest, PicoGetsDtrOnAndRtsOff) {
    link_.DeviceType = "Pico";
    UploadProgram(link_, port_, edit8_, {kHeader, kFooter}, kRunPacing);
    EXPECT_EQ(SerialPort::DtrLevel(), 1);
    EXPECT_EQ(SerialPort::RtsLevel(), 0);
}

// Re-opened with the settings OpenDevicePort built last, not with ComPortName.
TEST_F(BoardTest, PortThatDoesNotOpenSendsNothingButCountsAsUploaded) {
    link_.ComSettings = "COM9:1000000,N,8,1";
    link_.ComPortName = "COM3:";
    link_.ProgramLength = 7;
    edit8_.SetText("p1  261 ");
    UploadProgram(link_, port_, edit8_, TwelveInstructionListing(), kRunPacing);
    EXPECT_EQ(edit8_.line.text, "COM error");
    EXPECT_EQ(link_.PortOpened, 0);
    EXPECT_EQ(link_.UploadDone, 1);
    // The failed open leaves ProgramLength at 7 and replaces the old echo with "COM error", yet
    // UploadDone is raised, so the next tick clears Edit8.
    EXPECT_EQ(link_.ProgramLength, 7);
    EXPECT_EQ(BoardGot(1, 100), "");
    EXPECT_FALSE(board_.TerminalOpen()) << "the old port is closed";
}

TEST_F(BoardTest, UnreadableWordEndsTheUploadAtItsLine) {
    const std::vector<std::string> lines = {kHeader, "0x0101  A = 1", "0xZZ01  A = 1", "0x0102  A = 2", kFooter};
    // The count e3 and the word 257 are out before the unreadable 0xZZ01 throws; the throw skips
    // the final assignment, so UploadDone stays 0 while ProgramLength keeps the full 3.
    EXPECT_THROW(UploadProgram(link_, port_, edit8_, lines, kEepromPacing), tarnwick::ConversionError);
    EXPECT_EQ(BoardGot(7), "e3\r257\r");
    EXPECT_EQ(BoardGot(8, 100), "e3\r257\r") << "nothing after the bad line";
    EXPECT_EQ(edit8_.line.text, "e3  257 ");
    EXPECT_EQ(link_.ProgramLength, 3);
    EXPECT_EQ(link_.UploadDone, 0);
}

}  // namespace
