#pragma once
#include "cli/Subcommand.h"

namespace tarnwick::cli {

extern const char kWordsSummary[];
extern const char kWordsHelp[];

// words [--eeprom] FILE: reads FILE as the editor's Open does and prints the
// count line and the instruction words that Run (EEPROM) would send, one per
// line with a newline where the board gets CR.
int Words(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace tarnwick::cli
