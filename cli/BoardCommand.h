#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "board/BoardRunner.h"
#include "cli/Subcommand.h"

namespace tarnwick::cli {

extern const char kBoardSummary[];
extern const char kBoardHelp[];

struct BoardOptions {
    std::string link;        // file name in the working directory, "" for none
    std::string eepromFile;  // "" keeps the EEPROM in memory
    int64_t speed = 10000;   // instructions per second between delays; 0 flat out
    board::BoardPanel panel;
    bool trace = false;
};

// Reports what is wrong on `err` and gives false on a usage error.
bool ParseBoardOptions(const Args& args, BoardOptions& options, std::ostream& err);

// board [options]: a virtual board on a pseudo-terminal until SIGINT or SIGTERM.
int Board(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace tarnwick::cli
