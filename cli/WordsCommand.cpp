/*
 * Implements the words subcommand. It checks that the arguments are FILE or --eeprom FILE and
 * reads the program with OpenProgramFile. It then writes the pacing letter with the instruction
 * count, followed by each instruction word on its own line. A ConversionError raised while
 * counting or walking the words ends the command with kExitFailed.
 */
#include "cli/WordsCommand.h"

#include "model/LineRules.h"
#include "model/ParseNumber.h"
#include "cli/ProgramInput.h"
#include "link/UploadProgram.h"

namespace tarnwick::cli {

const char kWordsSummary[] = "words [--eeprom] FILE    print what Run (or EEPROM) sends for the program FILE";
const char kWordsHelp[] =
    "usage: tarnwick-cli words [--eeprom] FILE\n"
    "\n"
    "Prints the count line and the instruction words, in decimal, that the\n"
    "editor's Run button sends to the board for the program FILE, one per\n"
    "line; with --eeprom those of the EEPROM button.\n";

int Words(const Args& args, std::ostream& out, std::ostream& err) {
    // --eeprom is recognised only as the first argument; with it exactly two arguments are
    // accepted, without it exactly one, so "words --eeprom" alone is a usage error.
    const bool eeprom = !args.empty() && args[0] == "--eeprom";
    if (args.size() != (eeprom ? 2u : 1u)) {
        err << "usage: tarnwick-cli words [--eeprom] FILE\n";
        return kExitUsage;
    }
    const std::optional<std::vector<std::string>> listing = OpenProgramFile(args.back(), err);
    if (!listing) return kExitFailed;
    try {
        out << (eeprom ? kEepromPacing : kRunPacing).letter << CountInstructions(*listing) << "\n";
        ForEachInstructionWord(*listing, [&](int32_t word) { out << word << "\n"; });
    } catch (const ConversionError& e) {
        // Flushing out first keeps the words already printed ahead of the error message when both
        // streams go to one terminal.
        out.flush();
        err << "tarnwick-cli: " << e.what() << "\n";
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace tarnwick::cli
