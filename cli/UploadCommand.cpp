/*
 * Carries out the upload subcommand: options are checked, the program file is read, the board's
 * port is opened, the listing is sent with the Run or EEPROM pacing, and the echo that
 * UploadProgram leaves in edit8 is printed. With --listen, StreamLine lets TerminalTick write the
 * board's text to the output stream. Once the port is open, CloseCom runs at the end whether the
 * upload succeeded, lost the board or hit an unreadable word.
 */
#include "cli/UploadCommand.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "cli/BoardPort.h"
#include "model/ParseNumber.h"
#include "cli/ProgramInput.h"
#include "link/SystemSerialPort.h"
#include "link/TerminalTick.h"
#include "link/UploadProgram.h"

namespace tarnwick::cli {

const char kUploadSummary[] = "upload --port NAME FILE  send the program FILE to the board";
const char kUploadHelp[] =
    "usage: tarnwick-cli upload [--eeprom] [--board TYPE] [--quiet] --port NAME [--listen SECONDS] FILE\n"
    "\n"
    "Sends the program FILE to the board as the editor's Run button does (with\n"
    "--eeprom: its EEPROM button): the same bytes, pauses and control lines.\n"
    "Prints the echo the editor shows: the count line, then every word; then\n"
    "says on stderr what went where, e.g.\n"
    "\"Uploaded 12 instructions to COM3: (/dev/ttyACM0), RAM, 0.04 s\".\n"
    "\n"
    "options:\n"
    "  --port NAME        COM3:, COM3, com3, or a device path like /dev/ttyUSB0\n"
    "                     (see tarnwick-cli ports)\n"
    "  --board TYPE       Pico, Nano or Tiny (default Nano); DTR is on for Pico\n"
    "  --eeprom           into the board's EEPROM instead of its working memory\n"
    "  --quiet            no closing line on stderr\n"
    "  --listen SECONDS   then print what the board sends, as the editor's\n"
    "                     terminal line shows it, for SECONDS seconds; a line\n"
    "                     ends where the board sends CR\n"
    "\n"
    "exit status: 0 sent, 1 COM error (with the reason), the board disconnected\n"
    "during the upload or a file that cannot be read or sent,\n"
    "64 wrong usage\n";

namespace {

// The terminal line as a stream: what the terminal appends, CR as a line end.
class StreamLine final : public TerminalLine {
public:
    explicit StreamLine(std::ostream& out) : out_(out) {}
    void SetText(const std::string&) override {}  // only the clearing after the upload
    void Append(const std::string& text) override {
        // CR becomes LF so each board line ends a shell line; lastChar_ still holds the CR, which
        // marks the line as closed.
        for (char c : text) out_.put(c == '\r' ? '\n' : c);
        if (!text.empty()) lastChar_ = text.back();
    }
    void CaretToEnd() override { out_.flush(); }
    // True once text arrived and its last byte was not CR, so the line still needs a closing LF.
    bool LineOpen() const { return lastChar_ != 0 && lastChar_ != '\r'; }

private:
    std::ostream& out_;
    char lastChar_ = 0;
};

// The editor's terminal timer, every 10 ms, for `seconds`.
void Listen(LinkState& link, SerialPortOps& port, std::ostream& out, int64_t seconds) {
    StreamLine line(out);
    // The deadline is on the port's millisecond clock, which the loop also reads: two seconds
    // gives end = now + 2000.
    const double end = port.TimeMs() + double(seconds) * 1000;
    while (port.TimeMs() < end) {
        TerminalTick(link, port, line);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Closes the shell output when the board's last text had no CR, as with the "7" of "42\r7".
    if (line.LineOpen()) out << '\n';
}

// "Uploaded 12 instructions to COM3: (/dev/ttyACM0), RAM, 0.04 s".
void SayUploaded(const LinkState& link, const std::string& device, bool eeprom, double seconds, std::ostream& err) {
    char time[32];
    // Two decimals: 0.0412 s is printed as "0.04 s".
    std::snprintf(time, sizeof time, "%.2f s", seconds);
    err << "Uploaded " << link.ProgramLength << (link.ProgramLength == 1 ? " instruction" : " instructions")
        << " to " << link.ComPortName;
    // The device path is added only when it differs from the port name, e.g. COM3: opened as
    // /dev/ttyACM0.
    if (!device.empty() && device != link.ComPortName) err << " (" << device << ")";
    err << ", " << (eeprom ? "EEPROM" : "RAM") << ", " << time << "\n";
}

}  // namespace

int UploadWith(SerialPortOps& port, const Args& args, std::ostream& out, std::ostream& err) {
    const char* usage =
        "usage: tarnwick-cli upload [--eeprom] [--board TYPE] [--quiet] --port NAME [--listen SECONDS] FILE\n";
    // TakePortOptions runs only on a successful split; either failing ends with the usage line and
    // EX_USAGE.
    const std::optional<SplitArgs> parsed =
        Split(args, {kPortOption, kBoardOption, kQuietOption, {"--eeprom", false}, {"--listen", true}}, "upload", err);
    const std::optional<LinkState> named = parsed ? TakePortOptions(*parsed, "upload", err) : std::nullopt;
    if (!named) {
        err << usage;
        return kExitUsage;
    }
    const SplitArgs& split = *parsed;
    LinkState link = *named;
    bool eeprom = false;
    int64_t listen = 0;
    // Every option is looked at, so a repeated --listen keeps its last value; ReadNumber takes 0
    // to 86400 seconds, and 0 means no listening.
    for (const auto& [option, value] : split.options) {
        if (option == "--eeprom") eeprom = true;
        if (option != "--listen") continue;
        const std::optional<int64_t> seconds = ReadNumber(option, value, 0, 86400, err);
        if (!seconds) {
            err << usage;
            return kExitUsage;
        }
        listen = *seconds;
    }
    // Exactly one FILE; none and several get different messages.
    if (split.operands.size() != 1) {
        err << "tarnwick-cli upload: " << (split.operands.empty() ? "no program FILE given" : "more than one FILE given")
            << "\n"
            << usage;
        return kExitUsage;
    }

    const std::optional<std::vector<std::string>> listing = OpenProgramFile(split.operands[0], err);
    // A file that cannot be read fails before the port is touched.
    if (!listing) return kExitFailed;
    TextLine edit8;
    if (!OpenBoardPort(link, port, edit8, err)) return kExitFailed;
    int status = kExitOk;
    try {
        const auto start = std::chrono::steady_clock::now();
        // link.PortOpened tells a board lost during the upload apart from a port that never
        // opened, whose edit8 then holds the error text.
        const bool allSent = UploadProgram(link, port, edit8, *listing, eeprom ? kEepromPacing : kRunPacing);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // No listening follows a lost board, even with --listen.
        if (link.PortOpened && !allSent) {
            out << edit8.text << '\n';  // what was meant to go out
            out.flush();
            err << "Board disconnected during upload\n";
            status = kExitFailed;
        } else if (link.PortOpened) {
            out << edit8.text << '\n';
            out.flush();
            // The closing line comes before listening, so stderr has it while the board's text is
            // still arriving.
            if (!HasQuiet(split)) SayUploaded(link, port.OpenDeviceName(), eeprom, took.count(), err);
            if (listen > 0) Listen(link, port, out, listen);
        } else {
            // With no open port the echo goes to stderr, stdout stays empty, and the open error's
            // reason follows when it has text.
            err << edit8.text << '\n';  // "COM error"
            const OpenError reason = port.LastOpenError();
            if (!reason.text.empty()) err << "tarnwick-cli: " << reason.text << "\n";
            status = kExitFailed;
        }
    } catch (const ConversionError& e) {
        // The words before the bad line went out.
        out << edit8.text << '\n';
        out.flush();
        err << "tarnwick-cli: " << e.what() << "\n";
        status = kExitFailed;
    }
    // Reached after every branch, the ConversionError one included.
    port.CloseCom();
    return status;
}

int Upload(const Args& args, std::ostream& out, std::ostream& err) {
    // The system's serial port; tests hand UploadWith a port of their own.
    SystemSerialPort port;
    return UploadWith(port, args, out, err);
}

}  // namespace tarnwick::cli
