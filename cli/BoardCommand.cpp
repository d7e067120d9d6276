/*
 * Parses the board subcommand's options into a BoardSetup and runs a virtual board behind a
 * pseudo-terminal until a stop signal. ParseBoardOptions applies each option to the setup in turn
 * and reports the first bad one on `err`. Board then opens the board, sets up StopSignals, prints
 * the terminal path, powers the board on and serves. Usage errors give kExitUsage; a board that
 * cannot be opened gives kExitFailed.
 */
#include "cli/BoardCommand.h"

#include <climits>
#include <iostream>

#include "cli/Options.h"
#include "cli/RunOptions.h"
#include "cli/StopSignals.h"
#include "board/VirtualBoard.h"
#include "board/WorkDirLink.h"
#include "model/QuoteText.h"

namespace tarnwick::cli {

const char kBoardSummary[] = "board [options]          a virtual board on a pseudo-terminal";
const char kBoardHelp[] =
    "usage: tarnwick-cli board [--link NAME] [--eeprom-file PATH] [--speed N]\n"
    "                          [--pin Dk=high|low|open]... [--ad0|--ad1|--ad2 V] [--trace]\n"
    "\n"
    "Runs the simulator machine behind a pseudo-terminal that speaks the\n"
    "board's side of the link: Run and EEPROM uploads, Stop (\"I\"), Go (\"J\")\n"
    "and the terminal's value lines. Prints \"Virtual board on /dev/pts/N\"\n"
    "and runs until Ctrl+C or SIGTERM. \"Print A\" sends the value of A in\n"
    "decimal followed by CR; nothing else is sent. Malformed input is reported\n"
    "on stderr and the board waits for the next count line.\n"
    "\n"
    "options:\n"
    "  --link NAME          also make a symbolic link NAME in the working\n"
    "                       directory (COM3 for the editor's \"COM3:\"); an\n"
    "                       existing file is never replaced; removed at exit\n"
    "  --eeprom-file PATH   keep the EEPROM in PATH (one decimal word per\n"
    "                       line); a program in it runs at start\n"
    "  --speed N            instructions per second between delays (default\n"
    "                       10000; 0 as fast as the machine goes); delays take\n"
    "                       their real time\n"
    "  --pin Dk=LEVEL       drive pin Dk (k 0..7) high, low or open, as its\n"
    "                       High box, its Low box or neither; repeatable\n"
    "  --ad0 V, --ad1 V, --ad2 V\n"
    "                       the analog inputs, 0..255 (default 50)\n"
    "  --trace              print each step as `run` does, and each change of\n"
    "                       the port, on stderr\n"
    "\n"
    "exit status: 0 stopped by a signal, 1 no pseudo-terminal, the link or the\n"
    "EEPROM file could not be used, 64 wrong usage\n";

std::optional<BoardOptions> ParseBoardOptions(const Args& args, std::ostream& err) {
    BoardOptions options;
    const std::vector<OptionSpec> specs = {{"--link", true}, {"--eeprom-file", true}, {"--speed", true},
                                           {"--pin", true},  {"--ad0", true},         {"--ad1", true},
                                           {"--ad2", true},  {"--trace", false}};
    const std::optional<SplitArgs> split = Split(args, specs, "board", err);
    if (!split) return std::nullopt;
    for (const auto& [name, value] : split->options) {
        if (name == "--link") {
            // An empty result, as for '' or ':', is a usage error here; names that are not plain
            // file names in the working directory, or that exist already, are refused later by the
            // board's opening, with kExitFailed.
            options.setup.link = board::LinkFileName(value);
            if (options.setup.link.empty()) {
                err << "tarnwick-cli: --link: '" << QuoteText(value) << "' names no port\n";
                return std::nullopt;
            }
        } else if (name == "--eeprom-file") {
            if (value.empty()) {
                err << "tarnwick-cli: --eeprom-file: no file named\n";
                return std::nullopt;
            }
            options.setup.eepromFile = value;
        } else if (name == "--speed") {
            // Zero is accepted; ReadNumber refuses values below 0 or above INT32_MAX and reports
            // them itself.
            const std::optional<int64_t> speed = ReadNumber(name, value, 0, INT32_MAX, err);
            if (!speed) return std::nullopt;
            options.setup.speed = *speed;
        } else if (name == "--pin") {
            // The pin part of run's --at STEP:Dk=LEVEL.
            const std::optional<PinChange> change = ParsePinChange("1:" + value);
            if (!change) {
                err << "tarnwick-cli: --pin: '" << QuoteText(value) << "' is not Dk=high, low or open (k 0..7)\n";
                return std::nullopt;
            }
            // When a pin is given twice, the level applied last stays.
            options.setup.panel.pins[size_t(change->pin)] = change->level;
        } else if (name.starts_with("--ad")) {
            const std::optional<int64_t> level = ReadNumber(name, value, 0, 255, err);
            if (!level) return std::nullopt;
            // name[4] is the digit after "--ad", so --ad0, --ad1 and --ad2 index ad[0], ad[1] and
            // ad[2]; the specs hold no other --ad name.
            options.setup.panel.ad[size_t(name[4] - '0')] = uint8_t(*level);
        } else if (name == "--trace") {
            options.trace = true;
        }
    }
    // Operands are checked only after every option, so a bad option is reported first even when a
    // FILE is also given.
    if (!split->operands.empty()) {
        err << "tarnwick-cli board: takes no FILE\n";
        return std::nullopt;
    }
    return options;
}

int Board(const Args& args, std::ostream& out, std::ostream& err) {
    std::optional<BoardOptions> parsed = ParseBoardOptions(args, err);
    if (!parsed) {
        err << "usage: tarnwick-cli board [options] (see tarnwick-cli board --help)\n";
        return kExitUsage;
    }
    BoardOptions& options = *parsed;
    // The trace goes to the same stream as errors, so steps and port changes appear on stderr.
    if (options.trace) options.setup.trace = &err;
    const board::BoardOpening opened = board::VirtualBoard::Open(options.setup, err);
    if (!opened.board) {
        err << "tarnwick-cli: " << opened.failure << "\n";
        return kExitFailed;
    }
    // Set up before the path is printed, so its descriptor is in place when a client reads the
    // line; Serve returns once that descriptor is readable.
    StopSignals signals;

    out << "Virtual board on " << opened.board->TerminalPath();
    if (!options.setup.link.empty()) out << " linked as " << options.setup.link;
    // std::endl flushes, so a reader on a pipe sees the line at once, before Serve blocks.
    out << std::endl;

    opened.board->PowerOn();
    // Reaching the end after Serve always gives kExitOk.
    opened.board->Serve(signals.Fd());
    return kExitOk;
}

}  // namespace tarnwick::cli
