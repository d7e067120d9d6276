#pragma once
#include "cli/Subcommand.h"

namespace tarnwick::cli {

// Runs the subcommand named by args[0]; prints the usage for none or an unknown one.
int Dispatch(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace tarnwick::cli
