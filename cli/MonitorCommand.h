#pragma once
// tarnwick-cli monitor: the board's output as it comes, and numbers typed on
// standard input sent as the terminal's value entry sends them.
#include <ostream>

#include "link/SerialPortOps.h"
#include "cli/Subcommand.h"

namespace tarnwick::cli {

extern const char kMonitorSummary[];
extern const char kMonitorHelp[];

// The descriptors monitor waits on besides the port; -1 for none.
struct MonitorIo {
    int inputFd = -1;   // typed lines
    int outputFd = -1;  // where `out` goes: watched for its reader going away
    int stopFd = -1;    // readable once the monitor is to stop (Ctrl+C)
};

// Runs until io.stopFd becomes readable (0), or until the board disappears
// (1, with the reason on `err`) or the output is gone (1).
int MonitorWith(SerialPortOps& port, const Args& args, const MonitorIo& io, std::ostream& out, std::ostream& err);
// On the real port, standard input and output; Ctrl+C ends it.
int Monitor(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace tarnwick::cli
