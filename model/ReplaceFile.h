#pragma once
// Writing a text file of lines, each ended by CR LF, so that a failure never
// leaves a truncated or lost file: program files and the settings file.
#include <string>
#include <vector>

namespace tarnwick {

enum class WriteStatus { Ok, NotOpen, WriteError };

struct WriteResult {
    WriteStatus status = WriteStatus::Ok;
    std::string error;  // the reason, when not Ok ("Write error: …" for WriteError)
};

// The new contents are written into a new file of unpredictable name beside
// the file, then renamed over it, so the old file is replaced only once they
// are complete; it keeps its owner, group and mode. Only where the folder
// refuses new files but the file itself may be written is it rewritten in
// place, once the space for the new contents is reserved where the file
// system can reserve space: a full disk, a quota or a size limit refuses the
// write before the file changes. A pipe or device is not opened. Symbolic
// links are followed only when they belong to the user running this, and a
// file of another user is never written: both are refused as a WriteError.
WriteResult ReplaceFileWithLines(const std::string& path, const std::vector<std::string>& lines);

}  // namespace tarnwick
