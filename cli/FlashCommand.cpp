/*
 * Implements the flash subcommand, which writes the interpreter firmware to an ATmega328P board by
 * running avrdude. Flash checks the options, maps the board name to a baud rate, finds avrdude on
 * PATH, turns the port name into a device path with FlashDevice, and picks the given or bundled
 * hex file. It then runs avrdude, whose output goes where ours goes. WindowsCommandLineArgument
 * quotes each argument for the Windows spawn.
 */
#include "cli/FlashCommand.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
// Passed to posix_spawn so avrdude inherits this process's environment.
extern char** environ;
#endif

#include "cli/Options.h"
#include "link/ComDevices.h"
#include "link/ComSettings.h"
#include "link/PortName.h"
#include "model/QuoteText.h"

namespace fs = std::filesystem;

namespace tarnwick::cli {

const char kFlashSummary[] = "flash --port NAME --board B  put the interpreter on a Nano or Uno (avrdude)";
const char kFlashHelp[] =
    "usage: tarnwick-cli flash --port NAME --board uno|nano|nano-old [--hex FILE]\n"
    "\n"
    "Writes the board's byte-code interpreter into the flash memory of an\n"
    "Arduino Uno or Nano through its boot loader, with avrdude (Debian package\n"
    "avrdude): avrdude -p m328p -c arduino -P DEVICE -b BAUD -D -U flash:w:FILE:i.\n"
    "avrdude's own messages and progress are shown as it prints them.\n"
    "\n"
    "options:\n"
    "  --port NAME   the board's port: COM3:, COM3, com3, or a device path\n"
    "                like /dev/ttyUSB0 (see tarnwick-cli ports)\n"
    "  --board B     uno and nano: 115,200 baud (Optiboot);\n"
    "                nano-old: 57,600 baud (the old Nano boot loader)\n"
    "  --hex FILE    the Intel hex to write; by default the firmware that\n"
    "                comes with Tarnwick (share/tarnwick/firmware)\n"
    "\n"
    "exit status: avrdude's (0 written and verified), 1 avrdude missing, no\n"
    "such port or no firmware file, 64 wrong usage\n";

namespace {

const char kUsage[] = "usage: tarnwick-cli flash --port NAME --board uno|nano|nano-old [--hex FILE]\n";
const char kFirmwareHex[] = "tarnwick-firmware.hex";

#ifdef _WIN32
const char kAvrdude[] = "avrdude.exe";
const char kPathSeparator = ';';
#else
const char kAvrdude[] = "avrdude";
const char kPathSeparator = ':';
#endif

// The three names share chip and programmer and differ only in the boot loader's baud rate; any
// other name gives nothing, which Flash turns into a usage error.
std::optional<std::string> BaudOf(const std::string& board) {
    if (board == "uno" || board == "nano") return "115200";
    if (board == "nano-old") return "57600";
    return std::nullopt;
}

// The first `name` on PATH that is a file this user may run.
std::optional<fs::path> FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    const std::string dirs = path;
    // `start <= size` lets a trailing separator yield one last empty entry, and an empty entry
    // means the current directory; e.g. "/bin:" checks /bin/avrdude, then ./avrdude.
    for (size_t start = 0; start <= dirs.size();) {
        size_t end = dirs.find(kPathSeparator, start);
        if (end == std::string::npos) end = dirs.size();
        const fs::path candidate = fs::path(dirs.substr(start, end - start).empty() ? "." : dirs.substr(start, end - start)) / name;
        std::error_code error;
#ifdef _WIN32
        if (fs::is_regular_file(candidate, error)) return candidate;
#else
        // access with X_OK checks that this user may execute the file, not only that it exists.
        if (fs::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
#endif
        start = end + 1;
    }
    return std::nullopt;
}

fs::path ExecutableDir() {
#ifdef _WIN32
    char buffer[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    // n == MAX_PATH means a truncated path, so it is treated like a failure (n == 0) and gives an
    // empty path.
    return n > 0 && n < MAX_PATH ? fs::path(std::string(buffer, n)).parent_path() : fs::path();
#else
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    // An empty result makes DefaultHex look under a ../share relative to the working directory.
    return error ? fs::path() : self.parent_path();
#endif
}

// The firmware that comes with Tarnwick: installed beside bin/, or, run from
// the build, the one built there.
std::optional<fs::path> DefaultHex() {
    std::error_code error;
    const fs::path installed = ExecutableDir() / ".." / "share" / "tarnwick" / "firmware" / kFirmwareHex;
    // lexically_normal removes the bin/.. step, so the path printed before avrdude runs is the
    // plain one.
    if (fs::is_regular_file(installed, error)) return installed.lexically_normal();
#ifdef TARNWICK_FIRMWARE_BUILD_HEX
    const fs::path built = TARNWICK_FIRMWARE_BUILD_HEX;
    if (fs::is_regular_file(built, error)) return built;
#endif
    return std::nullopt;
}

// Runs avrdude with `args`, its output going where ours goes; gives its
// exit status (1 when it could not be started, said on `err`, or did not exit).
int RunAvrdude(const fs::path& avrdude, const std::vector<std::string>& args, std::ostream& err) {
    std::vector<std::string> all{avrdude.string()};
    all.insert(all.end(), args.begin(), args.end());
#ifdef _WIN32
    for (std::string& a : all) a = WindowsCommandLineArgument(a);
#endif
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Both platforms hand an error number here: errno after _spawnv, the return value of
    // posix_spawn.
    const auto notStarted = [&](int error) {
        err << "tarnwick-cli flash: cannot start avrdude: " << std::generic_category().message(error) << "\n";
        return kExitFailed;
    };
#ifdef _WIN32
    const intptr_t status = _spawnv(_P_WAIT, avrdude.string().c_str(), argv.data());
    return status < 0 ? notStarted(errno) : int(status);
#else
    pid_t pid = 0;
    if (const int error = posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ); error != 0)
        return notStarted(error);
    int status = 0;
    // A wait interrupted by a signal is retried; any other wait failure counts as a failed run.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return kExitFailed;
    }
    // An avrdude ended by a signal has no exit status of its own, so it gives kExitFailed.
    return WIFEXITED(status) ? WEXITSTATUS(status) : kExitFailed;
#endif
}

}  // namespace

std::optional<std::string> FlashDevice(const std::string& portName) {
    // The port name made into the first part of the settings text, as upload
    // does, and split at its colon again; nothing may follow the colon.
    const std::string settings = PortNameForSettings(portName);
    // A settings text holding '/' is a device path, which may contain colons itself, so it is
    // split only at its last colon; other names go through SplitComSettings.
    const std::optional<SerialPort::ComSplit> split = settings.find('/') != std::string::npos
                                                          ? SerialPort::SplitAtLastColon(settings.c_str())
                                                          : SerialPort::SplitComSettings(settings.c_str());
    // Only spaces may follow the colon: a flash port takes no mode settings, as the baud is passed
    // to avrdude with -b.
    if (!split || split->device.empty() || split->mode.find_first_not_of(' ') != std::string::npos)
        return std::nullopt;
#ifdef _WIN32
    return split->extended ? "\\\\.\\" + split->device : split->device;
#else
    std::string path = SerialPort::ComDevicePath(split->device);
    // An empty path means the name maps to no device, which Flash reports as selecting no serial
    // device.
    if (path.empty()) return std::nullopt;
    return path;
#endif
}

int Flash(const Args& args, std::ostream&, std::ostream& err) {
    const std::optional<SplitArgs> split = Split(args, {{"--port", true}, {"--board", true}, {"--hex", true}}, "flash", err);
    if (!split) {
        err << kUsage;
        return kExitUsage;
    }
    std::string port, board, hex;
    for (const auto& [option, value] : split->options)
        (option == "--port" ? port : option == "--board" ? board : hex) = value;
    // A missing --port is reported before a missing --board, and both before a stray operand, one
    // message at a time.
    if (port.empty() || board.empty() || !split->operands.empty()) {
        err << "tarnwick-cli flash: " << (port.empty() ? "--port NAME is needed" : board.empty() ? "--board is needed" : "takes no FILE")
            << "\n"
            << kUsage;
        return kExitUsage;
    }
    const std::optional<std::string> baud = BaudOf(board);
    if (!baud) {
        err << "tarnwick-cli flash: --board '" << QuoteText(board) << "' is none of uno, nano, nano-old\n" << kUsage;
        return kExitUsage;
    }

    // avrdude is looked for before the port and the hex file, so a missing tool is reported even
    // when other arguments would fail too.
    const std::optional<fs::path> avrdude = FindOnPath(kAvrdude);
    if (!avrdude) {
        err << "tarnwick-cli flash: avrdude is not installed; it comes in the Debian package avrdude "
               "(sudo apt install avrdude)\n";
        return kExitFailed;
    }
    const std::optional<std::string> device = FlashDevice(port);
    if (!device) {
        err << "tarnwick-cli flash: port '" << QuoteText(port) << "' selects no serial device (see tarnwick-cli ports)\n";
        return kExitFailed;
    }
    fs::path file;
    if (!hex.empty()) {
        std::error_code error;
        if (!fs::is_regular_file(hex, error)) {
            err << "tarnwick-cli flash: no such file: '" << QuoteText(hex) << "'\n";
            return kExitFailed;
        }
        file = hex;
    } else if (const std::optional<fs::path> found = DefaultHex()) {
        file = *found;
    } else {
        err << "tarnwick-cli flash: the firmware is neither installed nor built here; give --hex FILE\n";
        return kExitFailed;
    }
#ifndef _WIN32
    // avrdude's -U reads a colon as a separator (a drive letter is all it allows on Windows).
    if (file.string().find(':') != std::string::npos) {
        err << "tarnwick-cli flash: the hex file's path holds ':', which avrdude cannot read: '"
            << QuoteText(file.string()) << "'\n";
        return kExitFailed;
    }
#endif

    // std::endl flushes this line so it appears before avrdude's own output on the shared stderr.
    err << "Writing " << file.string() << " to " << *device << " (" << board << ", " << *baud << " baud) with avrdude"
        << std::endl;
    // -D writes without erasing the chip first, and the trailing :i tells avrdude that the file is
    // Intel hex.
    return RunAvrdude(*avrdude,
                      {"-p", "m328p", "-c", "arduino", "-P", *device, "-b", *baud, "-D", "-U",
                       "flash:w:" + file.string() + ":i"},
                      err);
}

std::string WindowsCommandLineArgument(const std::string& argument) {
    // Non-empty arguments without space, tab or quote pass unchanged; an empty one becomes "" so
    // it still counts as an argument.
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
    // Backslashes stand for themselves except before a quote, where each is
    // doubled and the quote escaped; the closing quote counts as one.
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Example: a\"b (a backslash, then a quote) becomes a\\\"b, with the backslash doubled and
        // one more escaping the quote.
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        quoted += c;
        backslashes = 0;
    }
    quoted.append(2 * backslashes, '\\');
    return quoted + "\"";
}

}  // namespace tarnwick::cli
