#pragma once
#include "cli/Subcommand.h"

namespace tarnwick::cli {

// Exit statuses of run besides kExitOk ("End") and kExitFailed.
inline constexpr int kExitProgramLeft = 2;
inline constexpr int kExitStepLimit = 3;
inline constexpr int kExitPaused = 4;

extern const char kRunSummary[];
extern const char kRunHelp[];

// run [options] FILE: runs the program FILE on the simulator, on the virtual
// clock, printing each step as the simulator window shows it.
int RunProgram(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace tarnwick::cli
