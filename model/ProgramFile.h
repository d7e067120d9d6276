#pragma once
// The program file: one listing line per text line, written with CR LF.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

// A program holds at most 256 instructions: a larger file is no program,
// and reading it would only take memory and time.
inline constexpr uint64_t kMaxProgramFileBytes = 8 * 1024 * 1024;

struct ProgramFileLines {
    std::vector<std::string> lines;
    std::string readError;  // a read error after opening; the lines read until then are kept
    // Nothing was read, and readError says why: not a regular file (a
    // folder, FIFO or device), or larger than kMaxProgramFileBytes
    // ("File too large: N bytes (at most 8 MiB)").
    bool refused = false;
};

// Reads a program file as Open does: a line ends at CR LF, LF or CR, the last
// line needs no line end, and lines shorter than two characters are dropped.
// Only regular files (also through links) are read; anything else is looked
// at but never opened, so neither a FIFO without writer nor a device can hold
// the reader up. Nothing when the file cannot be opened. (Save writes with
// ReplaceFileWithLines.)
std::optional<ProgramFileLines> ReadProgramLines(const std::string& path);

// The same from a descriptor that is already open (standard input, say),
// whatever it is, up to kMaxProgramFileBytes.
ProgramFileLines ReadProgramLinesFrom(int fd);

// The part of a path after its last path delimiter.
std::string ShortFileName(const std::string& path);

}  // namespace tarnwick
