// The virtual board through the real protocol: the link library's upload,
// device commands, terminal tick and value entry over a pseudo-terminal,
// with the board served on a thread and reached as "COM3:".
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "link/DeviceCommands.h"
#include "link/OpenDevicePort.h"
#include "board/testing/RunningBoard.h"
#include "link/SystemSerialPort.h"
#include "link/testing/TempWorkDir.h"
#include "link/TerminalTick.h"
#include "link/UploadProgram.h"
#include "link/ValueEntry.h"
#include "sim/testing/TestListing.h"

namespace tarnwick::board {
namespace {

using Clock = std::chrono::steady_clock;

// Instruction words: opcode in the high byte, operand (a jump's address) low.
constexpr uint16_t SetA(uint8_t v) { return uint16_t(0x0100 | v); }
constexpr uint16_t kPrintA = 0x4200;
constexpr uint16_t kInputA = 0x4100;
constexpr uint16_t kIncA = 0x2800;
constexpr uint16_t kEnd = 0x4900;
constexpr uint16_t DelayMs(uint8_t ms) { return uint16_t(0x1900 | ms); }
constexpr uint16_t Goto(uint8_t address) { return uint16_t(0x2000 | address); }

// What a program prints at once is purged with the upload's echo; the
// terminal shows what comes after its first tick.
constexpr uint16_t kAfterPurge = DelayMs(200);

// Counts up from `start`, printing each value, every `ms` milliseconds.
std::vector<uint16_t> Counter(uint8_t start, uint8_t ms) { return {SetA(start), kPrintA, kIncA, DelayMs(ms), Goto(1)}; }

// The numbers the terminal line shows: each value the board sent appears as
// its digits, a blank and CR.
std::vector<int> Numbers(const std::string& terminal) {
    std::vector<int> numbers;
    size_t from = 0;
    for (size_t cr; (cr = terminal.find('\r', from)) != std::string::npos; from = cr + 1) {
        const std::string item = terminal.substr(from, cr - from);
        if (item.size() > 1 && item.back() == ' ' && item.find_first_not_of("0123456789 ") == std::string::npos)
            numbers.push_back(std::stoi(item));
    }
    return numbers;
}

class VirtualBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        port_.TimeInit();
        link_.ComPortName = "COM3:";
        link_.DeviceType = "Nano";
    }
    void TearDown() override { port_.CloseCom(); }

    void StartBoard(RunningBoard::Setup setup = {}) {
        board_ = std::make_unique<RunningBoard>(setup);
        OpenDevicePort(link_, port_, edit8_, false);
        ASSERT_EQ(link_.PortOpened, 1);
    }
    void StopBoard() {
        port_.CloseCom();
        board_.reset();
    }

    // The editor's upload; returns once the board has it, as it would have
    // it off a serial line before the terminal's purge.
    void Upload(const std::vector<uint16_t>& words, const UploadPacing& pacing = kRunPacing) {
        UploadProgram(link_, port_, edit8_, test::ProgramOf(words), pacing);
        ASSERT_TRUE(board_->TookUploads(++uploads_)) << board_->Report();
    }
    // The editor's terminal timer until the line shows `count` numbers.
    std::vector<int> TerminalUntil(size_t count, int timeoutMs = 4000) {
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Numbers(edit8_.text).size() < count && Clock::now() < end) Tick(10);
        return Numbers(edit8_.text);
    }
    // The terminal timer for `ms` milliseconds.
    void Tick(int ms) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        do {
            TerminalTick(link_, port_, edit8_);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (Clock::now() < end);
    }

    TempWorkDir dir_;
    std::unique_ptr<RunningBoard> board_;
    unsigned uploads_ = 0;
    LinkState link_;
    SystemSerialPort port_;
    TextLine edit8_;
};

TEST_F(VirtualBoardTest, RunUploadRunsTheProgramAndItsPrintsReachTheTerminal) {
    StartBoard();
    const auto start = Clock::now();
    Upload(Counter(5, 100));
    EXPECT_EQ(edit8_.text, "p5  261 16896 10240 6500 8193 ");
    const std::vector<int> numbers = TerminalUntil(3);
    ASSERT_GE(numbers.size(), 3u) << edit8_.text;
    for (size_t i = 1; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], numbers[i - 1] + 1) << edit8_.text;
    EXPECT_EQ(edit8_.text.substr(edit8_.text.size() - 2), " \r");

    // Each delay takes its real 100 ms: no value comes early.
    Tick(1000);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    EXPECT_LE(Numbers(edit8_.text).back(), 5 + ms / 100) << edit8_.text;
    EXPECT_EQ(board_->Report(), "");
}

TEST_F(VirtualBoardTest, EndStopsTheProgramWithoutSendingAnything) {
    StartBoard();
    Upload({SetA(7), kAfterPurge, kPrintA, kEnd, kPrintA});
    EXPECT_EQ(TerminalUntil(1), std::vector<int>{7});
    Tick(300);
    EXPECT_EQ(edit8_.text, "7 \r");
    Upload({SetA(8), kAfterPurge, kPrintA});  // runs off its end
    Tick(1300);
    EXPECT_EQ(edit8_.text, "8 \r");
}

TEST_F(VirtualBoardTest, AFullLineHoldsTheProgramAndNoByteIsLost) {
    RunningBoard::Setup setup;
    setup.speed = 0;  // prints as fast as the machine goes
    StartBoard(setup);
    Upload({SetA(0), kPrintA, kIncA, Goto(1)});
    // Nobody reads: the line fills up and the board waits for it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::string received;
    const auto end = Clock::now() + std::chrono::seconds(2);
    while (received.size() < 200000 && Clock::now() < end) {
        const int b = port_.ReadByte();
        if (b < 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        else
            received += char(b);
    }
    // Every value follows the one before it, from 0 on: no count skipped,
    // no line cut short.
    received.erase(received.rfind('\r') + 1);
    std::istringstream lines(received);
    std::string line;
    int expected = 0;
    size_t count = 0;
    while (std::getline(lines, line, '\r')) {
        ASSERT_EQ(line, std::to_string(expected)) << "line " << count;
        expected = (expected + 1) % 256;
        ++count;
    }
    EXPECT_GT(count, 10000u);
}

TEST_F(VirtualBoardTest, EepromProgramRunsAfterARestartAndRunUploadsLeaveItAlone) {
    RunningBoard::Setup setup;
    setup.eepromFile = "eeprom.txt";
    StartBoard(setup);
    // The purge after an upload drops the first value or two.
    Upload(Counter(42, 100), kEepromPacing);
    EXPECT_LE(TerminalUntil(1).at(0), 44);
    Upload(Counter(7, 100));  // into working memory only
    EXPECT_LE(TerminalUntil(1).at(0), 9);
    StopBoard();
    uploads_ = 0;

    edit8_.text.clear();
    StartBoard(setup);  // the same EEPROM file: the stored program runs at once
    Tick(300);
    const std::vector<int> numbers = Numbers(edit8_.text);
    ASSERT_FALSE(numbers.empty()) << edit8_.text;
    EXPECT_GE(numbers.front(), 42);
    EXPECT_LE(numbers.front(), 46);
}

TEST_F(VirtualBoardTest, StopHoldsTheOutputAndGoLetsTheProgramGoOn) {
    StartBoard();
    Upload(Counter(1, 50));
    ASSERT_GE(TerminalUntil(2).size(), 2u);
    SendStop(port_);
    Tick(200);  // what was under way arrives
    const std::string held = edit8_.text;
    Tick(500);
    EXPECT_EQ(edit8_.text, held);

    SendGo(port_);
    const size_t shown = Numbers(held).size();
    const std::vector<int> numbers = TerminalUntil(shown + 1);
    ASSERT_GT(numbers.size(), shown) << edit8_.text;
    EXPECT_EQ(numbers[shown], numbers[shown - 1] + 1);  // goes on, no restart
}

TEST_F(VirtualBoardTest, ValueEntryGivesWhatInputAReads) {
    StartBoard();
    Upload({kInputA, kPrintA, DelayMs(50), Goto(0)});
    ASSERT_EQ(TerminalUntil(1).at(0), 0);
    for (const auto& [typed, read] : {std::pair{"300", 44}, std::pair{"-1", 255}, std::pair{"0x10", 16}}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(SendValue(port_, typed));
        const auto end = Clock::now() + std::chrono::seconds(2);
        while (Numbers(edit8_.text).back() != read && Clock::now() < end) Tick(10);
        EXPECT_EQ(Numbers(edit8_.text).back(), read);
    }
}

TEST_F(VirtualBoardTest, MalformedInputIsReportedAndTheNextUploadRuns) {
    struct Case {
        const char* bytes;
        int silenceMs;
        const char* message;
    };
    const Case cases[] = {
        {"pxy\r", 0, "board: count line is not a number: \"pxy\"\n"},
        {"p3\r261\r", 0, "board: upload broken off by a new count line after 1 of 3 words\n"},
        {"p2\r261\r70000\r", 0, "board: word 2 of 2 is above 65535: \"70000\"\n"},
        {"p2\r261\r", 2100, "board: upload after 1 of 2 words broken off by 2 s of silence\n"},
    };
    StartBoard();
    uint8_t marker = 60;
    std::string reports;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        port_.SendString(c.bytes);
        if (c.silenceMs) {
            ASSERT_TRUE(board_->Reported(c.message));
        }
        Upload({SetA(++marker), kAfterPurge, kPrintA, kEnd});
        EXPECT_EQ(TerminalUntil(1), std::vector<int>{marker}) << edit8_.text;
        EXPECT_EQ(board_->Report(), reports + c.message);
        reports = board_->Report();
    }
}

}  // namespace
}  // namespace tarnwick::board
