#include "cli/MonitorCommand.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#ifndef _WIN32
#include <poll.h>
#include <signal.h>
#include <unistd.h>
#endif

#include "cli/BoardPort.h"
#include "cli/Options.h"
#include "model/ParseNumber.h"
#include "link/SystemSerialPort.h"
#include "link/ValueEntry.h"

namespace tarnwick::cli {

const char kMonitorSummary[] = "monitor --port NAME      show what the board sends, send typed numbers";
const char kMonitorHelp[] =
    "usage: tarnwick-cli monitor --port NAME [--board TYPE] [--timestamps] [--hex]\n"
    "\n"
    "Opens the port as the editor does and prints what the board sends, as it\n"
    "comes, until Ctrl+C or until the board disappears. Bytes are printed as\n"
    "they are; a CR from the board ends a line. Each line typed on standard\n"
    "input is a number, sent as the editor's value entry sends it (decimal,\n"
    "then CR); a text that is not a number is refused and nothing is sent.\n"
    "\n"
    "options:\n"
    "  --port NAME     COM3:, COM3, com3, or a device path like /dev/ttyUSB0\n"
    "  --board TYPE    Pico, Nano or Tiny (default Nano); DTR is on for Pico\n"
    "  --timestamps    begin each line with the milliseconds since the start\n"
    "  --hex           show every byte as two hex digits\n"
    "\n"
    "exit status: 0 ended with Ctrl+C, 1 COM error or the board disconnected,\n"
    "64 wrong usage\n";

namespace {

const char kUsage[] = "usage: tarnwick-cli monitor --port NAME [--board TYPE] [--timestamps] [--hex]\n";

// The board's bytes as lines on `out`.
class MonitorPrinter {
public:
    MonitorPrinter(std::ostream& out, bool hex, bool timestamps)
        : out_(out), hex_(hex), timestamps_(timestamps), start_(std::chrono::steady_clock::now()) {}

    void Byte(unsigned char byte) {
        if (atLineStart_ && timestamps_) {
            const auto ms =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
            out_ << "[" << ms.count() << " ms] ";
        }
        atLineStart_ = false;
        if (hex_) {
            char pair[4];
            std::snprintf(pair, sizeof pair, "%02x", byte);
            out_ << (atHexStart_ ? "" : " ") << pair;
            atHexStart_ = false;
        } else if (byte != '\r') {
            out_.put(static_cast<char>(byte));
        }
        if (byte == '\r') EndLine();
    }

    // Ends an unfinished line (at the end of the output).
    void Finish() {
        if (!atLineStart_) EndLine();
        out_.flush();
    }

private:
    void EndLine() {
        out_ << '\n';
        atLineStart_ = atHexStart_ = true;
    }

    std::ostream& out_;
    bool hex_, timestamps_;
    std::chrono::steady_clock::time_point start_;
    bool atLineStart_ = true;
    bool atHexStart_ = true;
};

// A typed line: sent as a number, or refused with the reason.
void SendTyped(SerialPortOps& port, std::string line, std::ostream& err) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    try {
        ParseNumber(line);
    } catch (const ConversionError& e) {
        err << "tarnwick-cli monitor: " << e.what() << " (not sent)\n";
        return;
    }
    SendValue(port, line);
}

// Typed lines from inputFd, cut at LF; a line longer than any number is cut
// short so that a stream without line ends cannot fill memory.
class InputLines {
public:
    explicit InputLines(int fd) : fd_(fd) {}

    // Waits up to timeoutMs for input and hands every complete line to `take`.
    template <typename Take>
    void Poll(int timeoutMs, Take take) {
#ifndef _WIN32
        if (fd_ < 0) {
            poll(nullptr, 0, timeoutMs);
            return;
        }
        struct pollfd p {fd_, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return;
        char buffer[512];
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n <= 0) {
            if (!pending_.empty()) take(pending_);
            pending_.clear();
            fd_ = -1;  // end of input: go on showing the board's output
            return;
        }
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] == '\n') {
                take(pending_);
                pending_.clear();
            } else if (pending_.size() < kLongest) {
                pending_.push_back(buffer[i]);
            }
        }
#else
        (void)take;
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
#endif
    }

private:
    static constexpr std::size_t kLongest = 1024;
    int fd_;
    std::string pending_;
};

}  // namespace

int MonitorWith(SerialPortOps& port, const Args& args, int inputFd, const std::atomic<bool>& stop, std::ostream& out,
                std::ostream& err) {
    LinkState link;
    SplitArgs split;
    if (!Split(args, {kPortOption, kBoardOption, {"--timestamps", false}, {"--hex", false}}, "monitor", split, err) ||
        !TakePortOptions(split, "monitor", link, err) || !split.operands.empty()) {
        err << kUsage;
        return kExitUsage;
    }
    bool hex = false, timestamps = false;
    for (const auto& option : split.options) {
        if (option.first == "--hex") hex = true;
        if (option.first == "--timestamps") timestamps = true;
    }
    TextLine edit8;
    if (!OpenBoardPort(link, port, edit8, err)) return kExitFailed;
    const std::string device = port.OpenDeviceName();

    MonitorPrinter printer(out, hex, timestamps);
    InputLines input(inputFd);
    int status = kExitOk;
    while (!stop) {
        bool got = false;
        while (port.BytesWaiting() > 0) {
            const int byte = port.ReadByte();
            if (byte < 0) break;
            printer.Byte(static_cast<unsigned char>(byte));
            got = true;
        }
        if (got) out.flush();
        if (port.PortGone()) {
            printer.Finish();
            err << "tarnwick-cli monitor: the board disconnected (" << (device.empty() ? link.ComPortName : device)
                << " hung up)\n";
            status = kExitFailed;
            break;
        }
        input.Poll(10, [&](const std::string& line) { SendTyped(port, line, err); });
    }
    printer.Finish();
    port.CloseCom();
    return status;
}

namespace {

std::atomic<bool> Interrupted{false};

#ifndef _WIN32
void OnInterrupt(int) { Interrupted = true; }
#endif

}  // namespace

int Monitor(const Args& args, std::ostream& out, std::ostream& err) {
#ifndef _WIN32
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    const int input = STDIN_FILENO;
#else
    const int input = -1;
#endif
    SystemSerialPort port;
    return MonitorWith(port, args, input, Interrupted, out, err);
}

}  // namespace tarnwick::cli
