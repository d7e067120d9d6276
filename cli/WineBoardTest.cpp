// The Windows build of tarnwick-cli under Wine, against a board on a pty that
// the Wine prefix sees as a COM port: the Win32 communications calls of the
// serial port at work, judged from the board's side (bytes, pauses, line
// settings) and from Wine's trace of the serial requests (DTR and RTS, which
// a pty cannot carry). Skipped when the Windows build or Wine is missing.
#include <gtest/gtest.h>

#include <asm/termbits.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include "link/testing/BoardRecorder.h"
#include "link/testing/PtyBoard.h"
#include "link/testing/TempWorkDir.h"

extern char** environ;

using namespace tarnwick;

namespace {

namespace fs = std::filesystem;
using Clock = BoardRecorder::Clock;
using Strings = std::vector<std::string>;

const fs::path kWindowsBuild = TARNWICK_WINDOWS_BUILD;
const fs::path kWineRun = TARNWICK_WINE_RUN;

// A = 5, a label, Goto it, End: the jump's operand comes from the label.
const char kProgram[] =
    "0x0105  A = 5\r\n"
    "              L1:\r\n"
    "0x2000  Goto L1:\r\n"
    "0x4900  End\r\n";
const std::string kWords = "261\r8193\r18688\r";
const std::string kEcho = "3  261 8193 18688 \n";

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
    return false;
}

// Text written by a Windows console program, with its CR LF line ends as LF.
std::string Unix(std::string text) {
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
    return text;
}

// When a program first opened the board's terminal end (a pty's master
// reports a hang-up while no one holds it open). The time is taken after the
// open was seen, so it is never earlier than the open; a real-time priority,
// where the system grants it, keeps a busy machine from making it much later.
class OpenWatch {
public:
    explicit OpenWatch(const PtyBoard& board)
        : thread_([this, &board] {
              const sched_param realTime{sched_get_priority_min(SCHED_FIFO)};
              pthread_setschedparam(pthread_self(), SCHED_FIFO, &realTime);
              while (!stop_ && !board.TerminalOpen()) std::this_thread::sleep_for(std::chrono::microseconds(50));
              opened_ = Clock::now();
          }) {}
    ~OpenWatch() { Stop(); }
    Clock::time_point FirstOpen() {
        Stop();
        return opened_;
    }

private:
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    std::atomic<bool> stop_{false};
    Clock::time_point opened_;
    std::thread thread_;
};

struct CliRun {
    int status = -1;
    std::string out, err;  // line ends as LF
};

class WineBoard : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(Exe())) GTEST_SKIP() << "no Windows build in " << kWindowsBuild << " (scripts/cross-windows.sh)";
        if (!OnPath("wine")) GTEST_SKIP() << "wine is not installed";
        // Wine up and running before COM3 exists: when its server starts, it
        // looks at the serial ports. (The first use also makes the prefix,
        // which takes half a minute.)
        ASSERT_EQ(Cli({"--help"}).status, 0);
        MapCom("com3");
        std::ofstream("prog.fnk", std::ios::binary) << kProgram;  // in the board's fresh working directory
    }

    void TearDown() override {
        for (const fs::path& link : mapped_) fs::remove(link);  // no stale link for later runs
    }

    static fs::path Exe() { return kWindowsBuild / "cli" / "tarnwick-cli.exe"; }
    static fs::path Prefix() { return kWindowsBuild / "wineprefix"; }

    // The prefix's COM port `name` ("com3") becomes the board.
    void MapCom(const std::string& name) {
        const fs::path link = Prefix() / "dosdevices" / name;
        fs::remove(link);
        fs::create_symlink(board_.TerminalPath(), link);
        mapped_.push_back(link);
    }

    // Runs tarnwick-cli.exe ARGS under Wine in the working directory; with
    // traceComm, Wine also writes its trace of the serial requests to stderr.
    CliRun Cli(const Strings& args, bool traceComm = false) {
        Strings argv = {kWineRun.string(), Prefix().string(), Exe().string()};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> cargv;
        for (std::string& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);

        Strings env;
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("WINEDEBUG=", 0) != 0) env.push_back(*e);
        if (traceComm) env.push_back("WINEDEBUG=trace+comm");
        std::vector<char*> cenv;
        for (std::string& e : env) cenv.push_back(e.data());
        cenv.push_back(nullptr);

        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, "cli.out", O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&files, 2, "cli.err", O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = -1;
        const int spawned = posix_spawn(&pid, cargv[0], &files, nullptr, cargv.data(), cenv.data());
        posix_spawn_file_actions_destroy(&files);
        CliRun run;
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << kWineRun;
            return run;
        }
        // Generous: a Wine whose server has stopped needs seconds to start.
        const auto deadline = Clock::now() + std::chrono::seconds(120);
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (Clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                ADD_FAILURE() << "tarnwick-cli.exe did not end";
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = Unix(FileText("cli.out"));
        run.err = Unix(FileText("cli.err"));
        return run;
    }

    // Everything the board got, once `count` bytes arrived or the time is up.
    std::string BoardGot(std::size_t count, int timeoutMs = 2000) { return recorder_.Bytes(count, timeoutMs); }

    // Wine's server lets go of a port a moment after the program ended.
    bool ClosedWithin(int ms) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
        while (board_.TerminalOpen() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return !board_.TerminalOpen();
    }

    // The terminal end's settings as the kernel holds them.
    termios2 LineSettings() {
        termios2 t{};
        EXPECT_EQ(ioctl(board_.MasterFd(), TCGETS2, &t), 0);
        return t;
    }

    PtyBoard board_{"board"};
    BoardRecorder recorder_{board_.MasterFd()};
    std::vector<fs::path> mapped_;
};

// The serial requests that set the flow control (and with it DTR and RTS,
// both disabled by the configuration) or one control line, in order.
Strings ControlRequests(const std::string& trace) {
    static const std::regex request(R"(IOCTL_SERIAL_(SET_HANDFLOW|SET_DTR|CLR_DTR|SET_RTS|CLR_RTS)\b)");
    Strings found;
    for (std::sregex_iterator it(trace.begin(), trace.end(), request), end; it != end; ++it)
        found.push_back((*it)[1]);
    return found;
}

TEST_F(WineBoard, UploadSendsTheBytesAfterItsPausesAtOneMegabaud) {
    struct Button {
        const char* name;
        Strings args;
        char letter;
        double afterCount, beforeWord, afterWord;  // pauses in ms
        const char* memory;                        // as the closing line names it
    };
    const Button buttons[] = {
        {"Run", {"upload", "--port", "COM3:", "prog.fnk"}, 'p', 1, 1, 1, "RAM"},
        {"EEPROM", {"upload", "--eeprom", "--port", "COM3:", "prog.fnk"}, 'e', 20, 0, 10, "EEPROM"},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.name);
        const std::size_t before = BoardGot(0).size();
        const std::size_t linesBefore = recorder_.Lines().size();
        OpenWatch watch(board_);
        const CliRun run = Cli(b.args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, b.letter + kEcho);
        // The one closing line on stderr, with the time the upload took.
        const std::string said = std::string("Uploaded 3 instructions to COM3: (COM3), ") + b.memory + ", ";
        EXPECT_EQ(run.err.substr(0, said.size()), said);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);

        const std::string bytes = b.letter + std::string("3\r") + kWords;
        EXPECT_EQ(BoardGot(before + bytes.size()).substr(before), bytes);
        EXPECT_EQ(BoardGot(before + bytes.size() + 1, 100).substr(before), bytes) << "nothing more";
        EXPECT_TRUE(ClosedWithin(1000)) << "the port is closed at the end";

        // Counted from the port's first opening, since only that moment is seen
        // early: a line's bytes can reach the board late, and the next line's
        // with them, so the gap between two lines is no lower bound.
        const auto lines = recorder_.Lines();
        ASSERT_EQ(lines.size(), linesBefore + 4);
        const Clock::time_point opened = watch.FirstOpen();
        auto at = [&](std::size_t line) { return Ms(lines[linesBefore + line].first - opened); };
        EXPECT_GE(at(0), 200) << "the settling pause";
        for (std::size_t word = 1; word <= 3; ++word)
            EXPECT_GE(at(word), 200 + b.afterCount + double(word) * b.beforeWord + double(word - 1) * b.afterWord)
                << "word " << word;

        // What the DCB made of the line: 1000000 baud, 8N1, raw, no flow control.
        const termios2 t = LineSettings();
        EXPECT_EQ(t.c_ospeed, 1000000u);
        EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
        EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
        EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | INPCK), 0u);
        EXPECT_EQ(t.c_oflag & OPOST, 0u);
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    }
}

// Wine cannot pass DTR and RTS to a pty (it has no modem lines), but its
// trace shows each request the program makes of the serial driver.
TEST_F(WineBoard, ControlLinesFollowTheBoardType) {
    struct Case {
        const char* name;
        Strings args;
        std::string bytes;
        Strings requests;
    } cases[] = {
        // Opening configures DTR and RTS off; the upload opens once for the
        // board type and again for the program, then sets RTS off.
        {"Run, Nano",
         {"upload", "--port", "COM3:", "prog.fnk"},
         "p3\r" + kWords,
         {"SET_HANDFLOW", "CLR_DTR", "SET_HANDFLOW", "CLR_DTR", "CLR_RTS"}},
        {"EEPROM, Pico",
         {"upload", "--eeprom", "--board", "Pico", "--port", "COM3:", "prog.fnk"},
         "e3\r" + kWords,
         {"SET_HANDFLOW", "SET_DTR", "SET_HANDFLOW", "SET_DTR", "CLR_RTS"}},
        {"Stop, Nano", {"stop", "--port", "COM3:"}, "I", {"SET_HANDFLOW", "CLR_DTR"}},
        {"Go, Pico", {"go", "--board", "Pico", "--port", "COM3:"}, "J", {"SET_HANDFLOW", "SET_DTR"}},
        {"Go, pico", {"go", "--board", "pico", "--port", "COM3:"}, "J", {"SET_HANDFLOW", "CLR_DTR"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = BoardGot(0).size();
        const CliRun run = Cli(c.args, true);
        EXPECT_EQ(run.status, 0) << run.err;
        if (run.err.find("trace:comm:") == std::string::npos) GTEST_SKIP() << "this Wine writes no trace";
        EXPECT_EQ(ControlRequests(run.err), c.requests);
        EXPECT_EQ(BoardGot(before + c.bytes.size() + 1, 200).substr(before), c.bytes);
    }
}

// The terminal after an upload: it discards what came during the upload
// (PurgeComm), then shows what the board sends (ClearCommError, ReadFile).
// The board talks before the purge and after it, which Wine's trace shows.
TEST_F(WineBoard, ListenShowsOnlyWhatTheBoardSendsAfterTheUpload) {
    // Twenty words into the EEPROM: the upload lasts over 200 ms.
    std::ofstream file("long.fnk", std::ios::binary);
    std::string words;
    for (int i = 0; i < 20; ++i) {
        file << "0x0101  A = 1\r\n";
        words += "257 ";
    }
    file.close();
    std::atomic<bool> lateNoise{false};
    std::thread board([&] {
        if (BoardGot(4, 60000).size() < 4) return;  // the count line "e20" CR: the upload is under way
        lateNoise = FileText("cli.err").find("IOCTL_SERIAL_PURGE") != std::string::npos;
        board_.Send("noise");
        // The terminal's purge: one request for the output, one for the input.
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        for (std::string err; Clock::now() < deadline; err = FileText("cli.err")) {
            const auto first = err.find("IOCTL_SERIAL_PURGE");
            if (first != std::string::npos && err.find("IOCTL_SERIAL_PURGE", first + 1) != std::string::npos) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        board_.Send("42\r7");
    });
    const CliRun run = Cli({"upload", "--eeprom", "--listen", "2", "--port", "COM3:", "long.fnk"}, true);
    board.join();
    EXPECT_EQ(run.status, 0);
    if (run.err.find("trace:comm:") == std::string::npos) GTEST_SKIP() << "this Wine writes no trace";
    if (lateNoise) GTEST_SKIP() << "the machine was too busy: the board spoke only after the purge";
    EXPECT_EQ(run.out, "e20  " + words + "\n42 \n7\n");
}

// COM10 and above are opened by their device path (\\.\COM12).
TEST_F(WineBoard, TwoDigitPortOpensAndAMissingPortIsAComError) {
    MapCom("com12");
    const CliRun run = Cli({"stop", "--port", "COM12:"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(BoardGot(1), "I");

    for (const Strings& args : {Strings{"upload", "--port", "COM9:", "prog.fnk"}, Strings{"go", "--port", "COM9:"}}) {
        SCOPED_TRACE(args[0]);
        const CliRun failed = Cli(args);
        EXPECT_EQ(failed.status, 1);
        EXPECT_EQ(failed.err, "COM error\ntarnwick-cli: no such device: COM9\n");
        EXPECT_EQ(failed.out, "");
    }
    EXPECT_EQ(BoardGot(2, 100), "I");
}

}  // namespace
