#pragma once
// tarnwick-cli flash: puts the board's firmware on a Nano or Uno through its
// boot loader, with avrdude.
#include <optional>
#include <string>

#include "cli/Subcommand.h"

namespace tarnwick::cli {

extern const char kFlashSummary[];
extern const char kFlashHelp[];

// flash --port NAME --board uno|nano|nano-old [--hex FILE]
int Flash(const Args& args, std::ostream& out, std::ostream& err);

// The device avrdude is to open for a port name as upload takes it
// ("COM3", "com3:", a device path); nothing when the name selects none.
std::optional<std::string> FlashDevice(const std::string& portName);

// One argument as a Windows command line carries it: Windows hands a program
// a single line, which the program's C runtime splits at blanks outside
// quotes, so blanks and quotes in an argument are quoted and escaped.
std::string WindowsCommandLineArgument(const std::string& argument);

}  // namespace tarnwick::cli
