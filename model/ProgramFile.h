#pragma once
// The program file: one listing line per text line, written with CR LF.
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

struct ProgramFileLines {
    std::vector<std::string> lines;
    std::string readError;  // a read error after opening; the lines read until then are kept
};

// Reads a program file as Open does: a line ends at CR LF, LF or CR, the last
// line needs no line end, and lines shorter than two characters are dropped.
// Nothing when the file cannot be opened. (Save writes with
// ReplaceFileWithLines.)
std::optional<ProgramFileLines> ReadProgramLines(const std::string& path);

// The part of a path after its last path delimiter.
std::string ShortFileName(const std::string& path);

}  // namespace tarnwick
