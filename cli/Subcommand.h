#pragma once
// One subcommand of tarnwick-cli: its arguments after the name, the streams
// for results and for messages; returns the exit status.
#include <ostream>
#include <string>
#include <vector>

namespace tarnwick::cli {

using Args = std::vector<std::string>;
using SubcommandRun = int (*)(const Args& args, std::ostream& out, std::ostream& err);

// Exit statuses shared by all subcommands. Wrong usage has a status of its
// own (EX_USAGE) so that it never reads as one of run's endings.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 64;

}  // namespace tarnwick::cli
