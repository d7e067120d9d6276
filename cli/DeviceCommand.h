#pragma once
#include "link/SerialPortOps.h"
#include "cli/Subcommand.h"

namespace tarnwick::cli {

extern const char kStopSummary[];
extern const char kStopHelp[];
extern const char kGoSummary[];
extern const char kGoHelp[];

// stop --port NAME [--board TYPE] and go ...: open the port as the editor
// does, send "I" (stop) or "J" (go), close it.
int Stop(const Args& args, std::ostream& out, std::ostream& err);
int Go(const Args& args, std::ostream& out, std::ostream& err);

// The same on a given port, for tests.
int StopWith(SerialPortOps& port, const Args& args, std::ostream& err);
int GoWith(SerialPortOps& port, const Args& args, std::ostream& err);

}  // namespace tarnwick::cli
