#include "model/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <system_error>

#include "model/OpenFlags.h"

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

std::string Reason(int error) { return error ? std::strerror(error) : "unknown error"; }

WriteResult NotOpen(int error) { return {WriteStatus::NotOpen, Reason(error)}; }
WriteResult Refused(const std::string& reason) { return {WriteStatus::WriteError, "Write error: " + reason}; }

// Writes all of `bytes`; 0 or the error number.
int WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const auto n = ::write(fd, bytes.data() + done, static_cast<unsigned>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 && errno ? errno : EIO;
        done += static_cast<size_t>(n);
    }
    return 0;
}

// Writes each line with CR LF, in pieces of about 64 KiB; 0 or the error number.
int WriteLines(int fd, const std::vector<std::string>& lines) {
    std::string chunk;
    for (const std::string& line : lines) {
        chunk += line;
        chunk += "\r\n";
        if (chunk.size() >= 65536) {
            if (const int failure = WriteAll(fd, chunk)) return failure;
            chunk.clear();
        }
    }
    return WriteAll(fd, chunk);
}

// Closes; 0 or the error number of the write or the close.
int FinishAndClose(int fd, int failure) {
    if (::close(fd) != 0 && !failure && errno != EINTR) failure = errno ? errno : EIO;
    return failure;
}

#ifndef _WIN32
bool OwnedByUs(const struct stat& info) { return info.st_uid == ::geteuid(); }
#endif

// Where a write goes: the path that is not a link (it may not exist yet), or
// why the write may go nowhere.
struct LinkTarget {
    fs::path path;
    std::string refusal;  // not empty: refused
};

LinkTarget RefusedTarget(std::string reason) { return {{}, std::move(reason)}; }

// Follows the symbolic links that name the file, only those of the user who
// runs this (the rule the kernel keeps in sticky folders): a link that someone
// else planted never sends the write elsewhere.
LinkTarget FollowOwnLinks(fs::path target) {
#ifndef _WIN32
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return {target, {}};
        if (!OwnedByUs(info)) return RefusedTarget("the link " + target.string() + " belongs to another user");
        std::error_code ec;
        const fs::path to = fs::read_symlink(target, ec);
        if (ec) return RefusedTarget(ec.message());
        target = to.is_absolute() ? to : target.parent_path() / to;
    }
    return RefusedTarget(Reason(ELOOP));
#else
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        fs::path to = fs::canonical(target, ec);
        if (ec) return RefusedTarget(ec.message());
        return {to, {}};
    }
    return {target, {}};
#endif
}

// A new, empty file beside the target, open for writing.
struct Temporary {
    int fd = -1;    // -1: not created, `error` says why
    int error = 0;
    fs::path path;
};

// The new file gets a name nobody can predict and is created only when no
// file or link of that name exists.
Temporary CreateTemporary(const fs::path& target) {
    static std::mt19937_64 engine(std::random_device{}() ^
                                  static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    static const char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix = ".saving-";
        for (int i = 0; i < 10; ++i) suffix += kDigits[engine() % (sizeof kDigits - 1)];
        fs::path temp = target;
        temp += suffix;
        const int fd = ::open(temp.string().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_BINARY, 0666);
        if (fd >= 0) return {fd, 0, temp};
        if (errno != EEXIST) return {-1, errno, {}};
    }
    return {-1, EEXIST, {}};
}

size_t ByteCount(const std::vector<std::string>& lines) {
    size_t bytes = 0;
    for (const std::string& line : lines) bytes += line.size() + 2;
    return bytes;
}

// Makes sure the file can hold `bytes` without running out of space or over
// a size limit on the way; 0 or the error number. On failure the file keeps
// its old contents and size.
int ReserveSpace(int fd, off_t oldSize, size_t bytes) {
    if (bytes == 0) return 0;  // nothing to hold (fallocate refuses a length of 0)
    if (bytes > static_cast<size_t>(std::numeric_limits<off_t>::max())) return EFBIG;
    const auto size = static_cast<off_t>(bytes);
#if defined(__linux__)
    // The system call itself: where the file system cannot reserve (older
    // NFS, many SMB shares) posix_fallocate would emulate it by reading each
    // block, which this descriptor, open for writing only, cannot. There the
    // file is written without a reservation.
    const auto reserve = [&] { return ::fallocate(fd, 0, 0, size) == 0 ? 0 : errno; };
    int failure = reserve();
    while (failure == EINTR) failure = reserve();
    if (failure == EOPNOTSUPP || failure == ENOSYS) return 0;
#elif !defined(_WIN32)
    int failure = ::posix_fallocate(fd, 0, size);
    while (failure == EINTR) failure = ::posix_fallocate(fd, 0, size);
#else
    // Windows allocates what a file is extended to.
    int failure = size > oldSize && ::ftruncate(fd, size) != 0 ? (errno ? errno : EIO) : 0;
#endif
    // A reservation that failed part-way may have made the file longer.
    if (failure) (void)::ftruncate(fd, oldSize);
    return failure;
}

// A folder that takes no new file may still hold a file that may be written:
// then that file is rewritten in place, the only way left. It is checked
// through the open descriptor, so nothing can be swapped in between, and not
// a byte of it changes before the space for the new contents is reserved.
WriteResult RewriteInPlace(const fs::path& target, const std::vector<std::string>& lines, int refused) {
    const int fd = ::open(target.string().c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | O_BINARY);
    if (fd < 0) return NotOpen(errno == ENOENT ? refused : errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return NotOpen(refused);
    }
#ifndef _WIN32
    if (!OwnedByUs(info)) {
        ::close(fd);
        return Refused(target.string() + " belongs to another user");
    }
#endif
    const size_t bytes = ByteCount(lines);
    int failure = ReserveSpace(fd, info.st_size, bytes);
    if (!failure) failure = WriteLines(fd, lines);
    // An old file that was longer loses its tail only now.
    if (!failure && ::ftruncate(fd, static_cast<off_t>(bytes)) != 0) failure = errno ? errno : EIO;
    if (const int closed = FinishAndClose(fd, failure)) return Refused(Reason(closed));
    return {};
}

}  // namespace

WriteResult ReplaceFileWithLines(const std::string& path, const std::vector<std::string>& lines) {
    const LinkTarget followed = FollowOwnLinks(fs::path(path));
    if (!followed.refusal.empty()) return Refused(followed.refusal);
    const fs::path& target = followed.path;

    // What is there now: nothing, or a file of ours to replace with the same
    // owner, group and mode. A folder, pipe or device is never replaced.
    struct stat old {};
    const bool exists = ::stat(target.string().c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return NotOpen(errno);
    if (exists && S_ISDIR(old.st_mode)) return NotOpen(EISDIR);
    if (exists && !S_ISREG(old.st_mode)) return {WriteStatus::NotOpen, "not a file"};
#ifndef _WIN32
    if (exists && !OwnedByUs(old)) return Refused(target.string() + " belongs to another user");
#endif

    const Temporary temporary = CreateTemporary(target);
    if (temporary.fd < 0) {
        const int refused = temporary.error;
        if ((refused == EACCES || refused == EPERM || refused == EROFS) && exists)
            return RewriteInPlace(target, lines, refused);
        return NotOpen(refused);
    }
    const int fd = temporary.fd;
    const fs::path& temp = temporary.path;
    int failure = WriteLines(fd, lines);
#ifndef _WIN32
    // The owner first: a change of owner clears the set-id bits of the mode.
    struct stat made {};
    if (!failure && exists && ::fstat(fd, &made) != 0) failure = errno;
    if (!failure && exists && (made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0)
        failure = errno;
    if (!failure && exists && ::fchmod(fd, old.st_mode & 07777) != 0) failure = errno;
#endif
    failure = FinishAndClose(fd, failure);
    std::error_code ec;
#ifdef _WIN32
    if (!failure && exists) fs::permissions(temp, fs::status(target, ec).permissions(), ec);
#endif
    if (failure) {
        fs::remove(temp, ec);
        return Refused(Reason(failure));
    }
    fs::rename(temp, target, ec);
    if (ec) {
        const std::string reason = ec.message();
        fs::remove(temp, ec);
        return Refused(reason);
    }
    return {};
}

}  // namespace tarnwick
