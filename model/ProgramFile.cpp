#include "model/ProgramFile.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "model/RegularFile.h"

namespace tarnwick {

namespace {

std::string Reason(int error) { return error ? std::strerror(error) : "unknown error"; }

ProgramFileLines Refusal(const std::string& why) {
    ProgramFileLines refused;
    refused.readError = why;
    refused.refused = true;
    return refused;
}

std::string TooLarge(uint64_t bytes) {
    return "File too large: " + std::to_string(bytes) + " bytes (at most 8 MiB)";
}

// Splits the bytes into lines at CR LF, LF or CR, the last one needing no
// end, and keeps those of two characters or more. The vector is sized once,
// with room for the three lines Open puts around them.
std::vector<std::string> SplitLines(const std::string& bytes) {
    const auto forEach = [&bytes](auto&& keep) {
        size_t start = 0;
        for (size_t i = 0; i <= bytes.size(); ++i) {
            if (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n') continue;
            if (i - start > 1) keep(start, i - start);
            if (i + 1 < bytes.size() && bytes[i] == '\r' && bytes[i + 1] == '\n') ++i;  // the LF of a CR LF
            start = i + 1;
        }
    };
    size_t count = 0;
    forEach([&count](size_t, size_t) { ++count; });
    std::vector<std::string> lines;
    lines.reserve(count + 3);
    forEach([&](size_t start, size_t length) { lines.emplace_back(bytes, start, length); });
    return lines;
}

// The bytes read as a program file's lines, or why there are none.
ProgramFileLines LinesOf(FileBytes read) {
    using Failure = FileBytes::Failure;
    switch (read.failure) {
    case Failure::None: break;
    case Failure::Unreadable: break;  // only from a path, and ReadProgramLines answers it
    case Failure::Folder: return Refusal("Read error: " + Reason(EISDIR));
    case Failure::NotRegular: return Refusal("Not a regular file");
    case Failure::TooLarge: return Refusal(TooLarge(read.size));
    case Failure::ReadError: {
        // The last, unfinished line is not kept.
        const size_t end = read.bytes.find_last_of("\r\n");
        read.bytes.resize(end == std::string::npos ? 0 : end + 1);
        break;
    }
    }
    ProgramFileLines lines;
    if (read.failure == Failure::ReadError) lines.readError = "Read error: " + Reason(read.error);
    lines.lines = SplitLines(read.bytes);
    return lines;
}

}  // namespace

ProgramFileLines ReadProgramLinesFrom(int fd) { return LinesOf(ReadBytesFrom(fd, kMaxProgramFileBytes)); }

std::optional<ProgramFileLines> ReadProgramLines(const std::string& path) {
    FileBytes read = ReadRegularFile(path, kMaxProgramFileBytes);
    if (read.failure == FileBytes::Failure::Unreadable) return std::nullopt;
    return LinesOf(std::move(read));
}

std::string ShortFileName(const std::string& path) {
#ifdef _WIN32
    const size_t cut = path.find_last_of("/\\:");
#else
    const size_t cut = path.find_last_of('/');
#endif
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace tarnwick
