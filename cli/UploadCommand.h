#pragma once
#include "link/SerialPortOps.h"
#include "cli/Subcommand.h"

namespace tarnwick::cli {

extern const char kUploadSummary[];
extern const char kUploadHelp[];

// upload [--eeprom] [--board TYPE] --port NAME [--listen SECONDS] FILE: sends
// the program FILE as the editor's Run (EEPROM) button does, prints the echo
// and then, while listening, what the board sends.
int Upload(const Args& args, std::ostream& out, std::ostream& err);

// The same on a given port, for tests.
int UploadWith(SerialPortOps& port, const Args& args, std::ostream& out, std::ostream& err);

}  // namespace tarnwick::cli
