// tarnwick-cli flash: avrdude against a stand-in for the boot loader on a
// pty (the image it writes is the hex), and what flash makes of its options.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "cli/Dispatch.h"
#include "cli/FlashCommand.h"
#include "cli/testing/Stk500Bootloader.h"
#include "link/testing/TempWorkDir.h"

namespace tarnwick::cli {
namespace {

namespace fs = std::filesystem;
using testing::FlashImage;
using testing::IntelHex;
using testing::Stk500Bootloader;

// The exit status and error text of one Dispatch run. What goes to standard output is dropped.
struct Result {
    int status;
    std::string err;
};

// Goes through Dispatch as main does, so the first argument ("flash") picks the subcommand.
Result RunCli(const Args& args) {
    std::ostringstream out, err;
    const int status = Dispatch(args, out, err);
    return {status, err.str()};
}


// PATH set to `dirs` while it lives.
class PathSetTo {
public:
    // An unset PATH is saved as the empty string, so the destructor brings it back as an empty
    // PATH rather than an unset one. Restoring PATH lets later tests find the real avrdude again.
    explicit PathSetTo(const std::string& dirs) : old_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        setenv("PATH", dirs.c_str(), 1);
    }
    ~PathSetTo() { setenv("PATH", old_.c_str(), 1); }

private:
    std::string old_;
};

// Uses the shell's `command -v`, which exits 0 only when avrdude is found on PATH. Tests that need
// the real programmer skip otherwise.
bool HaveAvrdude() { return std::system("command -v avrdude >/dev/null 2>&1") == 0; }

// A program of about 3 KiB, bytes that tell their place.
std::vector<uint8_t> Program() {
    std::vector<uint8_t> bytes(3000);
    // Since 7 is odd, i * 7 alone would repeat every 256 bytes. Adding i / 256 shifts each block,
    // so a block written at the wrong offset shows. For example, i = 300 gives 2100 + 1 = 2101,
    // stored as 53.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7 + i / 256);
    return bytes;
}

// A board name for --board and the baud rate the loader must see avrdude use for it.
struct BoardCase {
    const char* board;
    unsigned long baud;
};

// Lets gtest name a failing parameter by its board.
void PrintTo(const BoardCase& c, std::ostream* out) { *out << c.board; }

class FlashWithAvrdude : public ::testing::TestWithParam<BoardCase> {};

TEST_P(FlashWithAvrdude, WritesTheHex) {
    if (!HaveAvrdude()) GTEST_SKIP() << "no avrdude";
    TempWorkDir dir;
    Stk500Bootloader loader("COM7");
    const std::string hex = IntelHex(Program());
    std::ofstream("program.hex", std::ios::binary) << hex;
    const Result r = RunCli({"flash", "--port", "COM7", "--board", GetParam().board, "--hex", "program.hex"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The loader's whole flash must equal what FlashImage builds from the same hex at kFlashSize,
    // including the bytes past the program.
    EXPECT_EQ(loader.Flash(), FlashImage(hex, Stk500Bootloader::kFlashSize));
    EXPECT_EQ(loader.Baud(), GetParam().baud);
}

// uno and nano are expected at 115200 baud, nano-old at 57600.
INSTANTIATE_TEST_SUITE_P(Boards, FlashWithAvrdude,
                         ::testing::Values(BoardCase{"uno", 115200}, BoardCase{"nano", 115200},
                                           BoardCase{"nano-old", 57600}));

#ifdef TARNWICK_FIRMWARE_HEX
// Without --hex: the firmware built here (it is not installed beside this test).
TEST(Flash, WritesTheFirmwareByDefault) {
    if (!HaveAvrdude()) GTEST_SKIP() << "no avrdude";
    TempWorkDir dir;
    Stk500Bootloader loader("COM7");
    // The port is given as "com7:", in lower case with a colon, and must still reach the loader
    // opened as "COM7".
    const Result r = RunCli({"flash", "--port", "com7:", "--board", "nano"});
    EXPECT_EQ(r.status, 0) << r.err;
    // With no --hex given, the error stream must name the hex file that was used.
    EXPECT_NE(r.err.find(TARNWICK_FIRMWARE_HEX), std::string::npos) << r.err;
    EXPECT_EQ(loader.Flash(), FlashImage(FileText(TARNWICK_FIRMWARE_HEX), Stk500Bootloader::kFlashSize));
}
#endif

// A stand-in avrdude shows the command line, and its exit status comes back.
TEST(Flash, RunsAvrdudeAndPassesItsStatusOn) {
    TempWorkDir dir;
    fs::create_directory("bin");
    // This script records its arguments in avrdude.args and exits 7. The test checks that the
    // status is passed through and that the whole argument line comes out exactly, order included.
    std::ofstream("bin/avrdude") << "#!/bin/sh\necho \"$@\" > avrdude.args\nexit 7\n";
    chmod("bin/avrdude", 0755);
    std::ofstream("program.hex", std::ios::binary) << IntelHex(Program());
    const PathSetTo path((fs::current_path() / "bin").string());
    const Result r = RunCli({"flash", "--port", "/dev/null", "--board", "nano-old", "--hex", "program.hex"});
    EXPECT_EQ(r.status, 7);
    EXPECT_EQ(FileText("avrdude.args"), "-p m328p -c arduino -P /dev/null -b 57600 -D -U flash:w:program.hex:i\n");
}

TEST(Flash, NamesThePackageWhenAvrdudeIsMissing) {
    TempWorkDir dir;
    fs::create_directory("empty");
    std::ofstream("empty/avrdude") << "#!/bin/sh\n";  // one that may not be run counts as none
    // Without execute permission the file does not count as avrdude. Flash must then fail with
    // status 1 and name the package to install.
    chmod("empty/avrdude", 0644);
    const PathSetTo path((fs::current_path() / "empty").string());
    const Result r = RunCli({"flash", "--port", "/dev/ttyUSB0", "--board", "uno"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Debian package avrdude"), std::string::npos) << r.err;
}

// An avrdude that the system cannot run is said so, not passed over.
TEST(Flash, SaysWhyAvrdudeDidNotStart) {
    TempWorkDir dir;
    fs::create_directory("bin");
    // The file is executable but its contents are no program, so starting it must fail. The reason
    // must be reported after "cannot start avrdude: ".
    std::ofstream("bin/avrdude") << "no program\n";
    chmod("bin/avrdude", 0755);
    std::ofstream("program.hex", std::ios::binary) << IntelHex(Program());
    const PathSetTo path((fs::current_path() / "bin").string());
    const Result r = RunCli({"flash", "--port", "/dev/null", "--board", "uno", "--hex", "program.hex"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot start avrdude: "), std::string::npos) << r.err;
}

// On Windows avrdude gets one command line: paths with blanks stay whole.
TEST(Flash, QuotesArgumentsForAWindowsCommandLine) {
    // A plain argument stays as it is, and an empty one becomes "" so it is not lost. A trailing
    // backslash before the closing quote is doubled so it cannot escape that quote. In a\"b the
    // backslash is doubled and the quote escaped, giving three backslashes. A backslash before
    // anything else stays single.
    const std::pair<std::string, std::string> cases[] = {
        {"-p", "-p"},
        {"", "\"\""},
        {"C:\\Program Files\\avrdude.exe", "\"C:\\Program Files\\avrdude.exe\""},
        {"flash:w:C:\\my hex\\:i", "\"flash:w:C:\\my hex\\:i\""},
        {"C:\\my dir\\", "\"C:\\my dir\\\\\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"a\\\"b", "\"a\\\\\\\"b\""},
    };
    for (const auto& [argument, quoted] : cases) EXPECT_EQ(WindowsCommandLineArgument(argument), quoted) << argument;
}

// Option errors give status 64, while a port that selects no device or a missing hex file gives 1.
// TempWorkDir ensures none.hex does not exist.
TEST(Flash, RefusesWhatItCannotUse) {
    TempWorkDir dir;
    struct Bad {
        Args args;
        int status;
        const char* says;
    } cases[] = {
        {{"flash", "--board", "uno"}, 64, "--port NAME is needed"},
        {{"flash", "--port", "COM3"}, 64, "--board is needed"},
        {{"flash", "--port", "COM3", "--board", "mega"}, 64, "none of uno, nano, nano-old"},
        {{"flash", "--port", "COM3", "--board", "uno", "extra"}, 64, "takes no FILE"},
        {{"flash", "--port", "COM7:junk", "--board", "uno"}, 1, "selects no serial device"},
        {{"flash", "--port", "/dev/null", "--board", "uno", "--hex", "none.hex"}, 1, "no such file"},
    };
    for (const Bad& c : cases) {
        // Each case must return its status and put its message somewhere in the error text.
        const Result r = RunCli(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace tarnwick::cli
