#pragma once
// tarnwick-cli monitor: the board's output as it comes, and numbers typed on
// standard input sent as the terminal's value entry sends them.
#include <atomic>
#include <ostream>

#include "link/SerialPortOps.h"
#include "cli/Subcommand.h"

namespace tarnwick::cli {

extern const char kMonitorSummary[];
extern const char kMonitorHelp[];

// Reads typed lines from inputFd (-1: none) until `stop` is set (0) or the
// board disappears (1, with the reason on `err`).
int MonitorWith(SerialPortOps& port, const Args& args, int inputFd, const std::atomic<bool>& stop, std::ostream& out,
                std::ostream& err);
// On the real port and standard input; Ctrl+C ends it.
int Monitor(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace tarnwick::cli
