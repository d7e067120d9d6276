// tarnwick-cli board: the real executable behind its pseudo-terminal, driven
// by the link library as the editor drives a board, and its usage errors.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/Dispatch.h"
#include "link/OpenDevicePort.h"
#include "link/SystemSerialPort.h"
#include "link/testing/TempWorkDir.h"
#include "link/TerminalTick.h"
#include "link/UploadProgram.h"
#include "sim/testing/TestListing.h"

namespace tarnwick::cli {
namespace {

using Clock = std::chrono::steady_clock;

// tarnwick-cli board as a child process: stdout on a pipe, stderr in a file.
class BoardProcess {
public:
    explicit BoardProcess(std::vector<std::string> args) {
        args.insert(args.begin(), {TARNWICK_CLI, "board"});
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            const int err = open("board.err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(err, 2);
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        out_ = out[0];
    }
    ~BoardProcess() {
        if (pid_ > 0) Stop(SIGKILL);
        close(out_);
    }

    // The first line the board prints, as soon as it prints it.
    std::string FirstLine(int timeoutMs = 5000) {
        std::string line;
        char c;
        while (line.empty() || line.back() != '\n') {
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, timeoutMs) <= 0 || read(out_, &c, 1) != 1) break;
            line += c;
        }
        return line;
    }
    // Sends `signal` and gives the exit status (-1: not a normal exit).
    int Stop(int signal) {
        kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

TEST(BoardCommand, RealExecutableServesTheEditorsUploadAndStopsOnASignal) {
    TempWorkDir dir;
    {
        BoardProcess board({"--link", "COM3", "--speed", "0", "--trace", "--pin", "D0=high"});
        const std::string line = board.FirstLine();
        ASSERT_TRUE(line.starts_with("Virtual board on /dev/pts/")) << line;
        const std::string terminal = line.substr(17, line.find(' ', 17) - 17);
        EXPECT_EQ(line, "Virtual board on " + terminal + " linked as COM3\n");
        EXPECT_EQ(std::filesystem::read_symlink("COM3"), terminal);

        // Pout = 1, Pdir = 1 with D0 driven high from outside; after 200 ms
        // (past the terminal's purge) Print A, End.
        LinkState link{"COM3:", "", "Nano"};
        SystemSerialPort port;
        TextLine edit8;
        port.TimeInit();
        OpenDevicePort(link, port, edit8, false);
        ASSERT_EQ(link.PortOpened, 1);
        UploadProgram(link, port, edit8, test::ProgramOf({0x0105, 0x0801, 0x0901, 0x19C8, 0x4200, 0x4900}),
                      kRunPacing);
        // The terminal's purge waits until the board has the program (its
        // trace shows the first step), as it would have it off a serial line:
        // a purge on a pty also drops bytes the board has not read yet.
        auto end = Clock::now() + std::chrono::seconds(3);
        while (FileText("board.err").find("Zeile: 0") == std::string::npos && Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        end = Clock::now() + std::chrono::seconds(3);
        while (edit8.text != "5 \r" && Clock::now() < end) {
            TerminalTick(link, port, edit8);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(edit8.text, "5 \r");
        port.CloseCom();

        EXPECT_EQ(board.Stop(SIGTERM), 0);
        EXPECT_FALSE(std::filesystem::is_symlink("COM3"));
        EXPECT_EQ(FileText("board.err"),
                  "Zeile: 0\tA = 5  C = 0  D = 0  Bn+(0) = 0   n = 0   m = 0 x= 0 imp= 0\n"
                  "Zeile: 1\tA = 5  C = 0  D = 0  Bn+(0) = 0   n = 0   m = 0 x= 0 imp= 0\n"
                  "Input = 1  Output (X) = 0  Port = 1\n"
                  "Zeile: 2\tA = 5  C = 0  D = 0  Bn+(0) = 0   n = 0   m = 0 x= 0 imp= 0\n"
                  "Input = 0  Output (X) = 1  Port = 1\n"
                  "Zeile: 3\tA = 5  C = 0  D = 0  Bn+(0) = 0   n = 0   m = 0 x= 0 imp= 0\n"
                  "Zeile: 4\tA = 5  C = 0  D = 0  Bn+(0) = 0   n = 0   m = 0 x= 0 imp= 0\n"
                  "Print 5\n"
                  "Zeile: 5\tA = 5  C = 0  D = 0  Bn+(0) = 0   n = 0   m = 0 x= 0 imp= 0\n"
                  "End\n");
    }
    {
        BoardProcess board({});
        EXPECT_EQ(board.FirstLine().find(" linked as "), std::string::npos);
        EXPECT_EQ(board.Stop(SIGINT), 0);
    }
}

// A closed terminal (SIGHUP) or Ctrl+\ (SIGQUIT) ends the board as SIGTERM
// does: a link left behind would hand the next program on the same pty the
// uploads meant for the board.
TEST(BoardCommand, EverySignalThatEndsItRemovesTheLink) {
    TempWorkDir dir;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(strsignal(signal));
        BoardProcess board({"--link", "COM3"});
        ASSERT_TRUE(board.FirstLine().starts_with("Virtual board on ")) << FileText("board.err");
        EXPECT_EQ(board.Stop(signal), 0);
        EXPECT_FALSE(std::filesystem::is_symlink("COM3"));
        std::filesystem::remove("COM3");
    }
}

TEST(BoardCommand, RefusesWrongUsageAndNeverReplacesAFile) {
    TempWorkDir dir;
    std::ofstream("COM3") << "keep";
    std::ofstream("bad.eeprom") << "261\nhello\n";
    mkfifo("fifo", 0600);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {{"--link", "COM3"}, kExitFailed, "tarnwick-cli: COM3 exists already; it is left as it is\n"},
        {{"--link", "COM3:"}, kExitFailed, "tarnwick-cli: COM3 exists already; it is left as it is\n"},
        {{"--link", "a/COM4"}, kExitFailed, "tarnwick-cli: 'a/COM4' is not a file name for the working directory\n"},
        {{"--eeprom-file", "bad.eeprom"}, kExitFailed,
         "tarnwick-cli: EEPROM file bad.eeprom:2: not an instruction word (0 to 65535)\n"},
        {{"--eeprom-file", "/dev/null"}, kExitFailed, "tarnwick-cli: EEPROM file /dev/null: not a regular file\n"},
        {{"--eeprom-file", "fifo"}, kExitFailed, "tarnwick-cli: EEPROM file fifo: not a regular file\n"},
        {{"--eeprom-file", ""}, kExitUsage, "tarnwick-cli: --eeprom-file: no file named\n"},
        {{"--link", ""}, kExitUsage, "tarnwick-cli: --link: '' names no port\n"},
        {{"--link", ":"}, kExitUsage, "tarnwick-cli: --link: ':' names no port\n"},
        {{"--link", "a/\x1b[2J"}, kExitFailed, "'a/\\x1B[2J' is not a file name"},
        {{"--pin", "D8=high"}, kExitUsage, "--pin: 'D8=high' is not Dk=high, low or open"},
        {{"--speed", "-1"}, kExitUsage, "--speed"},
        {{"--ad1", "256"}, kExitUsage, "--ad1"},
        {{"prog.fnk"}, kExitUsage, "takes no FILE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        Args args{"board"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::ostringstream out, err;
        EXPECT_EQ(Dispatch(args, out, err), c.status);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
    }
    EXPECT_EQ(FileText("COM3"), "keep");
}

}  // namespace
}  // namespace tarnwick::cli
