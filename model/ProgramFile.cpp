#include "ProgramFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

std::string Reason(int error) { return error ? std::strerror(error) : "unknown error"; }

// Writes each line with CR LF and closes the file; 0 or the error number.
int WriteAndClose(std::FILE* file, const std::vector<std::string>& lines) {
    int failure = 0;
    for (const std::string& line : lines) {
        if (std::fwrite(line.data(), 1, line.size(), file) != line.size() || std::fwrite("\r\n", 1, 2, file) != 2) {
            failure = errno ? errno : EIO;
            break;
        }
    }
    if (!failure && std::fflush(file) != 0) failure = errno ? errno : EIO;
    if (std::fclose(file) != 0 && !failure) failure = errno ? errno : EIO;
    return failure;
}

// Lines of fewer than two characters never reach the listing.
void KeepLine(std::vector<std::string>& lines, std::string& line) {
    if (line.size() > 1) lines.push_back(line);
    line.clear();
}

}  // namespace

bool IsPipeOrDevice(const std::string& path) {
    std::error_code ec;
    switch (fs::status(path, ec).type()) {
    case fs::file_type::fifo:
    case fs::file_type::character:
    case fs::file_type::block:
    case fs::file_type::socket: return true;
    default: return false;
    }
}

bool ReadProgramLines(const std::string& path, std::vector<std::string>& lines, std::string& readError) {
    lines.clear();
    readError.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;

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
    return true;
}

SaveResult WriteProgramLines(const std::string& path, const std::vector<std::string>& lines, std::string& error) {
    error.clear();
    std::error_code ec;
    fs::path target(path);
    // Replace the file a link points to, not the link.
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        target = fs::canonical(target, ec);
        if (ec) {
            error = ec.message();
            return SaveResult::NotOpen;
        }
    }
    if (fs::is_directory(fs::status(target, ec))) {
        error = std::strerror(EISDIR);
        return SaveResult::NotOpen;
    }
    if (IsPipeOrDevice(target.string())) {
        error = "not a file";
        return SaveResult::NotOpen;
    }

    fs::path temp = target;
    temp += ".saving";
    for (int k = 1; fs::exists(temp, ec); ++k) temp = fs::path(target) += ".saving" + std::to_string(k);

    errno = 0;
    std::FILE* file = std::fopen(temp.string().c_str(), "wb");
    if (!file) {
        const int refused = errno;
        // A folder that takes no new file may still hold a file that may be
        // written: then that file is created anew in place, the only way left.
        if ((refused == EACCES || refused == EPERM) && fs::is_regular_file(target, ec)) {
            errno = 0;
            file = std::fopen(target.string().c_str(), "wb");
            if (!file) {
                error = Reason(errno);
                return SaveResult::NotOpen;
            }
            if (const int failure = WriteAndClose(file, lines)) {
                error = "Write error: " + Reason(failure);
                return SaveResult::WriteError;
            }
            return SaveResult::Ok;
        }
        error = Reason(refused);
        return SaveResult::NotOpen;
    }
    if (const int failure = WriteAndClose(file, lines)) {
        error = "Write error: " + Reason(failure);
        fs::remove(temp, ec);
        return SaveResult::WriteError;
    }

    const auto oldPermissions = fs::status(target, ec).permissions();
    if (!ec) fs::permissions(temp, oldPermissions, ec);
    fs::rename(temp, target, ec);
    if (ec) {
        error = "Write error: " + ec.message();
        fs::remove(temp, ec);
        return SaveResult::WriteError;
    }
    return SaveResult::Ok;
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
