#include "ProgramFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tarnwick {

namespace {

std::string Reason(int error) { return error ? std::strerror(error) : "unknown error"; }

// Lines of fewer than two characters never reach the listing.
void KeepLine(std::vector<std::string>& lines, std::string& line) {
    if (line.size() > 1) lines.push_back(line);
    line.clear();
}

}  // namespace

std::optional<ProgramFileLines> ReadProgramLines(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    ProgramFileLines read;
    std::vector<std::string>& lines = read.lines;
    std::string& readError = read.readError;

    errno = 0;
    std::string line;
    bool afterCr = false;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        for (size_t i = 0; i < got; ++i) {
            const char c = buffer[i];
            if (c == '\n' && afterCr) {
                afterCr = false;  // the LF of a CR LF
                continue;
            }
            afterCr = c == '\r';
            if (c == '\r' || c == '\n')
                KeepLine(lines, line);
            else
                line += c;
        }
    }
    if (std::ferror(file)) readError = "Read error: " + Reason(errno ? errno : EIO);
    std::fclose(file);
    if (readError.empty()) KeepLine(lines, line);  // the last line needs no line end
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
