#pragma once
// Reading a program file for a subcommand, as the editor's Open does.
#include <ostream>
#include <string>
#include <vector>

namespace tarnwick::cli {

// Fills `listing` as Open leaves the editor's listing: file-name line,
// header, the file's lines, footer, labels resolved. On failure prints the
// reason to `err` and returns false. The editor's message boxes become
// warnings on `err`.
bool OpenProgramFile(const std::string& path, std::vector<std::string>& listing, std::ostream& err);

}  // namespace tarnwick::cli
