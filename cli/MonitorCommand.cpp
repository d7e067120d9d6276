#include "cli/MonitorCommand.h"

#include <chrono>
#include <string>

#ifndef _WIN32
#include <poll.h>
#include <unistd.h>

#include "cli/StopSignals.h"
#else
#include <thread>
#endif

#include "cli/BoardPort.h"
#include "cli/MonitorPrinter.h"
#include "cli/Options.h"
#include "cli/TypedLines.h"
#include "link/SystemSerialPort.h"
#include "link/ValueEntry.h"

namespace tarnwick::cli {

const char kMonitorSummary[] = "monitor --port NAME      show what the board sends, send typed numbers";
const char kMonitorHelp[] =
    "usage: tarnwick-cli monitor --port NAME [--board TYPE] [--timestamps] [--hex]\n"
    "\n"
    "Opens the port as the editor does and prints what the board sends, as it\n"
    "comes, until Ctrl+C or until the board disappears. What the board sent\n"
    "before the start is dropped, as the editor's terminal drops what came\n"
    "during an upload. Bytes are printed as they are; a CR from the board ends\n"
    "a line. Each line typed on standard input is a number, sent as the\n"
    "editor's value entry sends it (decimal, then CR); a line that is not a\n"
    "number (an empty one, \"abc\", \"12abc\", one beyond 32 bits) is refused\n"
    "with its reason and nothing is sent.\n"
    "\n"
    "options:\n"
    "  --port NAME     COM3:, COM3, com3, or a device path like /dev/ttyUSB0\n"
    "  --board TYPE    Pico, Nano or Tiny (default Nano); DTR is on for Pico\n"
    "  --timestamps    begin each line with the milliseconds since the start\n"
    "  --hex           show every byte as two hex digits\n"
    "\n"
    "exit status: 0 ended with Ctrl+C (or SIGTERM, SIGHUP, SIGQUIT), 1 COM error,\n"
    "the board disconnected or the output went away, 64 wrong usage\n";

namespace {

const char kUsage[] = "usage: tarnwick-cli monitor --port NAME [--board TYPE] [--timestamps] [--hex]\n";

// How long the loop sleeps while nothing comes: the editor's terminal polls
// every 10 ms too.
constexpr int kIdleMs = 10;

struct Wake {
    bool stop = false;
    bool outputGone = false;
    bool input = false;
};

// Waits up to timeoutMs for a stop, typed input or the output's reader
// going away.
Wake WaitFor(const MonitorIo& io, int inputFd, int timeoutMs) {
    Wake wake;
#ifndef _WIN32
    struct pollfd fds[3] = {{io.stopFd, POLLIN, 0}, {inputFd, POLLIN, 0}, {io.outputFd, 0, 0}};
    if (poll(fds, 3, timeoutMs) <= 0) return wake;
    wake.stop = fds[0].revents != 0;
    wake.input = fds[1].revents != 0;
    wake.outputGone = (fds[2].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0;
#else
    (void)io;
    (void)inputFd;
    std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
#endif
    return wake;
}

// A typed line: sent as a number, or refused with the reason.
void SendTyped(SerialPortOps& port, const TypedLine& line, std::ostream& err) {
    const TypedNumber number = ReadTypedNumber(line);
    if (number.value)
        SendNumber(port, *number.value);
    else
        err << "tarnwick-cli monitor: " << number.refusal << " (not sent)\n";
}

// What was typed, up to `size` bytes; 0 at the end of the input.
std::size_t ReadTyped(int inputFd, char* buffer, std::size_t size) {
#ifndef _WIN32
    const ssize_t n = read(inputFd, buffer, size);
    return n > 0 ? std::size_t(n) : 0;
#else
    (void)inputFd, (void)buffer, (void)size;
    return 0;
#endif
}

// Reads what was typed and sends its complete lines. False at the end of the
// input, after the last line went.
bool TakeInput(int inputFd, TypedLines& typed, SerialPortOps& port, std::ostream& err) {
    char buffer[4096];
    if (const std::size_t n = ReadTyped(inputFd, buffer, sizeof buffer)) {
        for (const TypedLine& line : typed.Feed({buffer, n})) SendTyped(port, line, err);
        return true;
    }
    if (const std::optional<TypedLine> last = typed.Finish()) SendTyped(port, *last, err);
    return false;
}

}  // namespace

int MonitorWith(SerialPortOps& port, const Args& args, const MonitorIo& io, std::ostream& out, std::ostream& err) {
    const std::optional<SplitArgs> split =
        Split(args, {kPortOption, kBoardOption, {"--timestamps", false}, {"--hex", false}}, "monitor", err);
    std::optional<LinkState> link = split ? TakePortOptions(*split, "monitor", err) : std::nullopt;
    if (!link || !split->operands.empty()) {
        err << kUsage;
        return kExitUsage;
    }
    bool hex = false, timestamps = false;
    for (const auto& option : split->options) {
        if (option.first == "--hex") hex = true;
        if (option.first == "--timestamps") timestamps = true;
    }
    TextLine edit8;
    if (!OpenBoardPort(*link, port, edit8, err)) return kExitFailed;
    // A backlog from before the start would come with the stamp "[0 ms]".
    port.ClearBuffers();
    const std::string device = port.OpenDeviceName();
    const auto start = std::chrono::steady_clock::now();

    MonitorPrinter printer(out, hex, timestamps);
    TypedLines typed;
    int inputFd = io.inputFd;
    int status = kExitOk;
    char buffer[4096];
    for (;;) {
        // One block per pass: a board that never pauses still lets a stop in.
        const std::size_t n = port.ReadWaiting(buffer, sizeof buffer);
        if (n > 0) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
            printer.Print({buffer, n}, ms.count());
            if (!out.flush()) {
                status = kExitFailed;  // nowhere to write to any more
                break;
            }
        }
        if (port.PortGone()) {
            printer.Finish();
            err << "tarnwick-cli monitor: the board disconnected (" << (device.empty() ? link->ComPortName : device)
                << " hung up)\n";
            status = kExitFailed;
            break;
        }
        const Wake wake = WaitFor(io, inputFd, n > 0 ? 0 : kIdleMs);
        if (wake.stop) break;
        if (wake.outputGone) {
            status = kExitFailed;
            break;
        }
        if (wake.input && !TakeInput(inputFd, typed, port, err)) inputFd = -1;  // go on showing the board's output
    }
    if (status == kExitOk) printer.Finish();
    port.CloseCom();
    return status;
}

int Monitor(const Args& args, std::ostream& out, std::ostream& err) {
    SystemSerialPort port;
#ifndef _WIN32
    const StopSignals signals;
    return MonitorWith(port, args, MonitorIo{STDIN_FILENO, STDOUT_FILENO, signals.Fd()}, out, err);
#else
    return MonitorWith(port, args, MonitorIo{}, out, err);
#endif
}

}  // namespace tarnwick::cli
