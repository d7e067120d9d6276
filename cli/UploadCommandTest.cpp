// upload, stop and go against a board on a pseudo-terminal: the same calls,
// bytes and pauses as the editor window's buttons.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "cli/Dispatch.h"
#include "cli/DeviceCommand.h"
#include "link/testing/LinkTestSupport.h"
#include "link/OpenDevicePort.h"
#include "cli/ProgramInput.h"
#include "link/SerialPort.h"
#include "cli/UploadCommand.h"
#include "link/UploadProgram.h"

using namespace tarnwick;

namespace tarnwick::cli {
namespace {

// A = 5, a label, Goto it, End: the jump's operand comes from the label.
const char kProgram[] =
    "0x0105  A = 5\r\n"
    "              L1:\r\n"
    "0x2000  Goto L1:\r\n"
    "0x4900  End\r\n";
// The bytes kProgram sends with Run: the letter and count, then each word in decimal ending in CR;
// 261 is 0x0105, 8193 is 0x2001 (Goto with L1's operand 1), 18688 is 0x4900. The label line is no
// word.
const std::string kRunBytes = "p3\r261\r8193\r18688\r";

class CliBoard : public BoardTest {
protected:
    // Each test starts with prog.fnk in the board's fresh working directory.
    void SetUp() override {
        BoardTest::SetUp();  // in a fresh working directory where COM3 is the board
        std::ofstream("prog.fnk", std::ios::binary) << kProgram;
    }

    // Runs tarnwick-cli with the real port.
    int Cli(const Args& args) {
        // Clearing both streams lets each Cli call be judged on its own output.
        out_.str("");
        err_.str("");
        return Dispatch(args, out_, err_);
    }

    std::ostringstream out_, err_;
};

// One editor button: the pacing it uploads with, the board type the port is opened for, and the
// command line that must do the same.
struct Button {
    const char* name;
    const UploadPacing* pacing;
    std::string board;
    Args args;
};

TEST_F(CliBoard, UploadMakesTheWindowsCallsAndSendsItsBytes) {
    const Button buttons[] = {
        {"Run", &kRunPacing, "Nano", {"--port", "COM3:", "prog.fnk"}},
        {"EEPROM", &kEepromPacing, "Pico", {"--eeprom", "--board", "Pico", "--port=COM3:", "prog.fnk"}},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.name);
        // The window: the port opened for its board type, then the button.
        const std::optional<std::vector<std::string>> listing = OpenProgramFile("prog.fnk", err_);
        ASSERT_TRUE(listing);
        // The board's record grows over the loop, so only bytes after this point belong to this
        // button.
        const size_t before = BoardGot(0).size();
        trace_.clear();
        link_.DeviceType = b.board;
        // Opening and uploading as the window does gives the trace and bytes that the CLI run must
        // match.
        OpenDevicePort(link_, port_, edit8_, false);
        UploadProgram(link_, port_, edit8_, *listing, *b.pacing);
        const Trace window = trace_;
        // Waiting for kRunBytes' length works for both buttons: their bytes differ only in the
        // first letter.
        const std::string windowBytes = BoardGot(before + kRunBytes.size()).substr(before);

        trace_.clear();
        std::ostringstream out, err;
        EXPECT_EQ(UploadWith(port_, b.args, out, err), kExitOk) << err.str();
        Trace expected;  // the port's calls; the echo is compared as printed
        // Edit8 entries are the window's display, which the CLI prints instead; the CLI also
        // closes the port at the end.
        for (const std::string& call : window)
            if (!call.starts_with("Edit8")) expected.push_back(call);
        expected.push_back("CloseCom");
        EXPECT_EQ(trace_, expected);
        // The board got the same bytes twice, once from the window and once from the CLI.
        EXPECT_EQ(BoardGot(before + 2 * windowBytes.size()).substr(before), windowBytes + windowBytes);
        EXPECT_EQ(out.str(), edit8_.line.text + "\n");
        EXPECT_TRUE(err.str().starts_with("Uploaded 3 instructions to COM3: (" + board_.TerminalPath() + "), " +
                                          (b.pacing == &kRunPacing ? "RAM, " : "EEPROM, ")))
            << err.str();

        const std::string dtr = b.board == "Pico" ? "SetDtr 1" : "SetDtr 0";
        ASSERT_GE(trace_.size(), 5u);
        // Both opens use 1000000 baud, 8N1, each followed by the board type's DTR, and then RTS
        // goes off.
        EXPECT_EQ(Trace(trace_.begin(), trace_.begin() + 5),
                  (Trace{"OpenCom COM3:1000000,N,8,1 -> 1", dtr, "OpenCom COM3:1000000,N,8,1 -> 1", dtr, "SetRts 0"}));
        EXPECT_EQ(windowBytes, b.pacing->letter + kRunBytes.substr(1));
    }
}

TEST_F(CliBoard, UploadFromTheShell) {
    // Timed from before the run, so the first line's arrival shows the settling pause of at least
    // 200 ms.
    const auto start = BoardRecorder::Clock::now();
    EXPECT_EQ(Cli({"upload", "--port", "COM3:", "prog.fnk"}), kExitOk) << err_.str();
    EXPECT_EQ(BoardGot(kRunBytes.size()), kRunBytes);
    // The echo: the letter and count, two spaces, then each word followed by a space.
    EXPECT_EQ(out_.str(), "p3  261 8193 18688 \n");
    const auto lines = recorder_.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_GE(lines[0].first - start, std::chrono::milliseconds(200)) << "the settling pause";
    EXPECT_FALSE(board_.TerminalOpen()) << "the port is closed afterwards";
    EXPECT_TRUE(err_.str().starts_with("Uploaded 3 instructions to COM3: (")) << err_.str();
    EXPECT_TRUE(err_.str().ends_with(" s\n")) << err_.str();

    // --quiet drops only the closing line; the upload still succeeds.
    EXPECT_EQ(Cli({"upload", "--quiet", "--port", "COM3:", "prog.fnk"}), kExitOk) << err_.str();
    EXPECT_EQ(err_.str(), "");
}

TEST_F(CliBoard, UploadOpensTheDeviceOnceAndHoldsItThroughout) {
    // The port is not closed and re-opened for the upload, so no other
    // program can take it in between, and DTR is not raised again.
    port_.CloseCom();
    const unsigned opens = SerialPort::DeviceOpenCount();
    EXPECT_EQ(Cli({"upload", "--port", "com3", "prog.fnk"}), kExitOk) << err_.str();
    EXPECT_EQ(SerialPort::DeviceOpenCount(), opens + 1);
    EXPECT_EQ(BoardGot(kRunBytes.size()), kRunBytes);
}

TEST_F(CliBoard, ListenPrintsWhatTheBoardSendsAfterTheUpload) {
    std::thread boardTalks([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));  // after the upload's purge
        board_.Send("42\r7");
    });
    const int status = Cli({"upload", "--listen", "2", "--port", "COM3:", "prog.fnk"});
    boardTalks.join();
    EXPECT_EQ(status, kExitOk) << err_.str();
    // Each CR from the board becomes a line end, and the trailing "7" gets one when listening
    // ends.
    EXPECT_EQ(out_.str(), "p3  261 8193 18688 \n42 \n7\n");
}

TEST_F(CliBoard, StopAndGoSendTheirLetterOnly) {
    // Stop opens, sets DTR, sends "I" and closes: no RTS change and no upload.
    EXPECT_EQ(StopWith(port_, {"--port", "COM3:"}, err_), kExitOk);
    EXPECT_EQ(trace_, (Trace{"OpenCom COM3:1000000,N,8,1 -> 1", "SetDtr 0", "Send I", "CloseCom"}));
    EXPECT_EQ(err_.str(), "Stopped\n");
    EXPECT_EQ(Cli({"go", "--board", "Pico", "--port", "COM3:"}), kExitOk);
    EXPECT_EQ(err_.str(), "Go\n");
    // Both letters reach the board in order: "I" from stop, "J" from go.
    EXPECT_EQ(BoardGot(2), "IJ");
    EXPECT_EQ(Cli({"go", "--quiet", "--port", "COM3:"}), kExitOk);
    EXPECT_EQ(err_.str(), "");
    // Waits up to 100 ms for a fourth byte that must not come: the quiet go sends one "J" like the
    // other.
    EXPECT_EQ(BoardGot(4, 100), "IJJ");
}

TEST_F(CliBoard, PortThatDoesNotOpenIsAComErrorWithTheReason) {
    port_.CloseCom();
    // A link from COM5 to /dev/null gives a port name that opens but is not a terminal.
    std::filesystem::create_symlink("/dev/null", "COM5");
    struct Case {
        Args args;
        const char* reason;
    };
    for (const Case& c : {Case{{"upload", "--port", "COM9:", "prog.fnk"}, "tarnwick-cli: no such device: COM9 ("},
                          Case{{"stop", "--port", "COM9"}, "tarnwick-cli: no such device: COM9 ("},
                          Case{{"go", "--port", "COM5:"}, "tarnwick-cli: COM5 is not a terminal\n"},
                          Case{{"go", "--port", "COM3:junk"},
                               "tarnwick-cli: nothing may follow the colon of the port name \"COM3:junk\"\n"}}) {
        SCOPED_TRACE(c.args[0] + " " + c.args[2]);
        EXPECT_EQ(Cli(c.args), kExitFailed);
        // Each failure is "COM error" and one reason line, with nothing on stdout.
        EXPECT_TRUE(err_.str().starts_with(std::string("COM error\n") + c.reason)) << err_.str();
        const std::string err = err_.str();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << "one line each";
        EXPECT_EQ(out_.str(), "");
    }
    // Held by another program.
    const int other = open(board_.TerminalPath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(Cli({"stop", "--port", "COM3"}), kExitFailed);
    EXPECT_EQ(err_.str(), "COM error\ntarnwick-cli: COM3 is in use by another program\n");
    close(other);
    // None of the failing commands sent a byte to the board.
    EXPECT_EQ(BoardGot(1, 100), "");
}

TEST_F(CliBoard, UnreadableWordIsAFailureAfterTheWordsBeforeIt) {
    // The second word holds a G: only the count line and the first word reach the board, and the
    // echo stops there too.
    std::ofstream("bad.fnk", std::ios::binary) << "0x0101  A = 1\r\n0x01G0  A = 1\r\n0x0102  A = 2\r\n";
    EXPECT_EQ(Cli({"upload", "--port", "COM3:", "bad.fnk"}), kExitFailed);
    EXPECT_EQ(BoardGot(7), "p3\r257\r");
    EXPECT_EQ(out_.str(), "p3  257 \n");
    EXPECT_EQ(err_.str(), "tarnwick-cli: \"$01G0\" is an invalid integer\n");
}

TEST_F(CliBoard, BoardThatVanishesDuringTheUploadIsAFailure) {
    std::string program;
    // Twenty equal words make EEPROM's pause per word long enough for the unplug to come
    // mid-upload.
    for (int i = 0; i < 20; ++i) program += "0x0101  A = 1\r\n";
    std::ofstream("long.fnk", std::ios::binary) << program;
    // Unplugged after the count line and the first word: EEPROM's 10 ms per
    // word leaves most of the upload still to go.
    std::thread unplug([this] {
        // Eight bytes are "e20\r" and "257\r": the count line and the first word.
        recorder_.Bytes(8, 5000);
        board_.Vanish();
    });
    const int status = Cli({"upload", "--eeprom", "--listen", "1", "--port", "COM3:", "long.fnk"});
    unplug.join();
    EXPECT_EQ(status, kExitFailed);
    EXPECT_EQ(err_.str(), "Board disconnected during upload\n");
    std::string echo = "e20  ";
    for (int i = 0; i < 20; ++i) echo += "257 ";
    EXPECT_EQ(out_.str(), echo + "\n") << "the upload runs to its end, and nothing is listened to";
}

// A port that opens but takes no byte: the board went away after the open.
class GonePort final : public SerialPortOps {
public:
    // Opening succeeds, but every SendString fails, so the letter never leaves.
    int OpenCom(const char*) override { return 1; }
    void CloseCom() override {}
    int ReadByte() override { return -1; }
    bool SendString(const char*) override { return false; }
    void ClearBuffers() override {}
    unsigned BytesWaiting() override { return 0; }
    void SetDtr(int) override {}
    void SetRts(int) override {}
    void TimeInit() override {}
    double TimeMs() override { return 0; }
    void Delay(double) override {}
};

TEST(DeviceCommand, LetterThatDoesNotGoOutIsAFailure) {
    // Stop and go fail alike: the port opened, the letter lost, exit status 1 and "Board
    // disconnected".
    for (const auto command : {StopWith, GoWith}) {
        GonePort port;
        std::ostringstream err;
        EXPECT_EQ(command(port, {"--port", "COM3:"}, err), kExitFailed);
        EXPECT_EQ(err.str(), "Board disconnected\n");
    }
}

}  // namespace
}  // namespace tarnwick::cli
