#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "board/VirtualBoard.h"
#include "cli/Subcommand.h"

namespace tarnwick::cli {

extern const char kBoardSummary[];
extern const char kBoardHelp[];

struct BoardOptions {
    board::BoardSetup setup;  // its trace goes to stderr when `trace` is set
    bool trace = false;
};

// The options, or nothing on a usage error, which is reported on `err`.
std::optional<BoardOptions> ParseBoardOptions(const Args& args, std::ostream& err);

// board [options]: a virtual board on a pseudo-terminal until SIGINT or SIGTERM.
int Board(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace tarnwick::cli
