#include "ReplaceFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "FileKind.h"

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

}  // namespace

WriteResult ReplaceFileWithLines(const std::string& path, const std::vector<std::string>& lines) {
    std::error_code ec;
    fs::path target(path);
    // Replace the file a link points to, not the link.
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        target = fs::canonical(target, ec);
        if (ec) return {WriteStatus::NotOpen, ec.message()};
    }
    if (fs::is_directory(fs::status(target, ec))) return {WriteStatus::NotOpen, std::strerror(EISDIR)};
    if (IsPipeOrDevice(target.string())) return {WriteStatus::NotOpen, "not a file"};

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
            if (!file) return {WriteStatus::NotOpen, Reason(errno)};
            if (const int failure = WriteAndClose(file, lines))
                return {WriteStatus::WriteError, "Write error: " + Reason(failure)};
            return {};
        }
        return {WriteStatus::NotOpen, Reason(refused)};
    }
    if (const int failure = WriteAndClose(file, lines)) {
        fs::remove(temp, ec);
        return {WriteStatus::WriteError, "Write error: " + Reason(failure)};
    }

    const auto oldPermissions = fs::status(target, ec).permissions();
    if (!ec) fs::permissions(temp, oldPermissions, ec);
    fs::rename(temp, target, ec);
    if (ec) {
        const std::string reason = ec.message();
        fs::remove(temp, ec);
        return {WriteStatus::WriteError, "Write error: " + reason};
    }
    return {};
}

}  // namespace tarnwick
