#pragma once
// Reading a program file for a subcommand, as the editor's Open does.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tarnwick::cli {

// The name that reads the program from standard input.
inline const std::string kStandardInput = "-";

// The listing as Open leaves the editor's: file-name line, header, the
// file's lines, footer, labels resolved. Only regular files (and links to
// them) of at most 8 MiB are read, and standard input for "-". On failure
// prints the reason to `err` and gives nothing. The editor's message boxes
// become warnings on `err`.
std::optional<std::vector<std::string>> OpenProgramFile(const std::string& path, std::ostream& err);

}  // namespace tarnwick::cli
