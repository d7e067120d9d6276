#include "Dispatch.h"

#include "WordsCommand.h"

namespace tarnwick::cli {

namespace {

struct Subcommand {
    const char* name;
    const char* usage;
    SubcommandRun run;
};

// New subcommands go here.
const Subcommand kSubcommands[] = {
    {"words", "words [--eeprom] FILE   print what Run (or EEPROM) sends for the program FILE", Words},
};

void PrintUsage(std::ostream& to) {
    to << "usage: tarnwick-cli SUBCOMMAND [ARGS]\n";
    for (const Subcommand& s : kSubcommands) to << "  tarnwick-cli " << s.usage << "\n";
}

}  // namespace

int Dispatch(const Args& args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && (args[0] == "-h" || args[0] == "--help")) {
        PrintUsage(out);
        return kExitOk;
    }
    if (!args.empty())
        for (const Subcommand& s : kSubcommands)
            if (args[0] == s.name) return s.run(Args(args.begin() + 1, args.end()), out, err);
    if (!args.empty()) err << "tarnwick-cli: unknown subcommand '" << args[0] << "'\n";
    PrintUsage(err);
    return kExitUsage;
}

}  // namespace tarnwick::cli
