#include "model/ProgramFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "model/OpenFlags.h"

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

// Why a file of this kind and size is not read, or nothing.
std::optional<ProgramFileLines> RefusalFor(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) return Refusal("Read error: " + Reason(EISDIR));
    if (!S_ISREG(info.st_mode)) return Refusal("Not a regular file");
    if (static_cast<uint64_t>(info.st_size) > kMaxProgramFileBytes) return Refusal(TooLarge(uint64_t(info.st_size)));
    return std::nullopt;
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

}  // namespace

ProgramFileLines ReadProgramLinesFrom(int fd) {
    ProgramFileLines read;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const auto got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            read.readError = "Read error: " + Reason(errno ? errno : EIO);
            break;
        }
        if (got == 0) break;
        if (bytes.size() + static_cast<size_t>(got) > kMaxProgramFileBytes) {
            // A source that grew, or standard input: what is known of its size.
            return Refusal(TooLarge(bytes.size() + static_cast<size_t>(got)));
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
    // After a read error the last, unfinished line is not kept.
    if (!read.readError.empty()) {
        const size_t end = bytes.find_last_of("\r\n");
        bytes.resize(end == std::string::npos ? 0 : end + 1);
    }
    read.lines = SplitLines(bytes);
    return read;
}

std::optional<ProgramFileLines> ReadProgramLines(const std::string& path) {
    // Looked at before opening: opening a device may already do something.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    if (std::optional<ProgramFileLines> refused = RefusalFor(info)) return refused;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | O_BINARY);
    if (fd < 0) return std::nullopt;
    // And again once open, in case something else was put under the name.
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    if (std::optional<ProgramFileLines> refused = RefusalFor(info)) {
        ::close(fd);
        return refused;
    }
    ProgramFileLines read = ReadProgramLinesFrom(fd);
    ::close(fd);
    return read;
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
