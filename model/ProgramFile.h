#pragma once
// The program file: one listing line per text line, written with CR LF.
#include <string>
#include <vector>

namespace tarnwick {

// Reads a program file as Open does: a line ends at CR LF, LF or CR, the last
// line needs no line end, and lines shorter than two characters are dropped.
// Returns false, with `lines` empty, when the file cannot be opened. A read
// error after opening leaves the lines read so far in `lines` and sets
// `readError` to a message.
bool ReadProgramLines(const std::string& path, std::vector<std::string>& lines, std::string& readError);

// Writes each line followed by CR LF. The old file is replaced only when the
// new contents were written completely (written beside it, then renamed over
// it), so a failure never leaves a truncated or lost program. Only where the
// folder refuses new files but the file itself may be written is it
// rewritten in place. A pipe or device is not opened.
enum class SaveResult { Ok, NotOpen, WriteError };
SaveResult WriteProgramLines(const std::string& path, const std::vector<std::string>& lines, std::string& error);

// Whether the path names a FIFO, a device or a socket (through links): a
// read could wait for a writer or never end, and a Save would put a plain
// file in its place.
bool IsPipeOrDevice(const std::string& path);

// The part of a path after its last path delimiter.
std::string ShortFileName(const std::string& path);

}  // namespace tarnwick
