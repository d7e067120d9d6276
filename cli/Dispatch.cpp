/*
 * Maps the subcommand name in args[0] to its run function and help text through the kSubcommands
 * table, which also drives the usage listing; the board subcommand is left out on Windows.
 * Dispatch answers a leading --help or -h and a lone --version itself. It prints a subcommand's
 * help when any of its arguments is --help or -h, and otherwise passes the remaining arguments to
 * that subcommand's run function.
 */
#include "cli/Dispatch.h"

#ifndef _WIN32
#include "cli/BoardCommand.h"
#endif
#include "cli/DeviceCommand.h"
#include "cli/FlashCommand.h"
#include "cli/MonitorCommand.h"
#include "cli/PortsCommand.h"
#include "cli/RunCommand.h"
#include "cli/UploadCommand.h"
#include "cli/WordsCommand.h"
#include "model/QuoteText.h"

namespace tarnwick::cli {

namespace {

struct Subcommand {
    const char* name;
    const char* summary;
    const char* help;
    SubcommandRun run;
};

// New subcommands go here.
const Subcommand kSubcommands[] = {
    {"words", kWordsSummary, kWordsHelp, Words},
    {"run", kRunSummary, kRunHelp, RunProgram},
    {"upload", kUploadSummary, kUploadHelp, Upload},
    {"stop", kStopSummary, kStopHelp, Stop},
    {"go", kGoSummary, kGoHelp, Go},
    {"ports", kPortsSummary, kPortsHelp, Ports},
    {"monitor", kMonitorSummary, kMonitorHelp, Monitor},
    {"flash", kFlashSummary, kFlashHelp, Flash},
#ifndef _WIN32
    {"board", kBoardSummary, kBoardHelp, Board},
#endif
};

void PrintUsage(std::ostream& to) {
    to << "usage: tarnwick-cli SUBCOMMAND [ARGS]\n"
          "       tarnwick-cli SUBCOMMAND --help\n"
          "       tarnwick-cli --version\n";
    for (const Subcommand& s : kSubcommands) to << "  tarnwick-cli " << s.summary << "\n";
}

// Any position counts, so "board --link --help" shows help rather than taking --help as the link
// name.
bool AsksForHelp(const Args& args) {
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") return true;
    return false;
}

}  // namespace

int Dispatch(const Args& args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && (args[0] == "-h" || args[0] == "--help")) {
        PrintUsage(out);
        return kExitOk;
    }
    // --version is recognised only on its own; with more arguments it falls through to the
    // unknown-subcommand path.
    if (args.size() == 1 && args[0] == "--version") {
        out << "tarnwick-cli " << TARNWICK_VERSION << "\n";
        return kExitOk;
    }
    if (!args.empty())
        for (const Subcommand& s : kSubcommands)
            if (args[0] == s.name) {
                const Args rest(args.begin() + 1, args.end());
                if (AsksForHelp(rest)) {
                    out << s.help;
                    return kExitOk;
                }
                return s.run(rest, out, err);
            }
    // With no arguments only the usage is printed, on `err`, and the status is kExitUsage.
    if (!args.empty()) err << "tarnwick-cli: unknown subcommand '" << QuoteText(args[0]) << "'\n";
    PrintUsage(err);
    return kExitUsage;
}

}  // namespace tarnwick::cli
