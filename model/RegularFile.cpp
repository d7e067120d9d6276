/*
 * Reads a file's bytes under a byte cap and reports each failure in FileBytes rather than
 * throwing. ReadChecked looks at the name with stat, opens it, checks the descriptor again with
 * fstat and only then hands it to ReadFrom. ReadBytesFrom skips the checks for a descriptor
 * already open. Longer chooses whether a file above the cap is refused (ReadRegularFile) or read
 * up to the cap (ReadRegularFileStart).
 */
#include "model/RegularFile.h"

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>

#include "model/OpenFlags.h"

namespace tarnwick {

namespace {

FileBytes Failed(FileBytes::Failure failure, int error = 0, uint64_t size = 0) {
    FileBytes refused;
    refused.failure = failure;
    refused.error = error;
    refused.size = size;
    return refused;
}

enum class Longer { Refused, Cut };

// What is wrong with a file of this kind and size, or None.
FileBytes::Failure KindFailure(const struct stat& info, uint64_t maxBytes, Longer longer) {
    if (S_ISDIR(info.st_mode)) return FileBytes::Failure::Folder;
    if (!S_ISREG(info.st_mode)) return FileBytes::Failure::NotRegular;
    // Cut ignores st_size: a long file passes, and ReadFrom stops at the cap.
    if (longer == Longer::Refused && static_cast<uint64_t>(info.st_size) > maxBytes)
        return FileBytes::Failure::TooLarge;
    return FileBytes::Failure::None;
}

FileBytes ReadFrom(int fd, uint64_t maxBytes, Longer longer) {
    FileBytes read;
    char buffer[65536];
    for (;;) {
        const uint64_t room = maxBytes - read.bytes.size();
        if (longer == Longer::Cut && room == 0) return read;
        // Cut never asks past the cap, so its bytes end exactly there. Refused reads whole
        // buffers, so a byte beyond the cap shows up as growth. For maxBytes 100000 under Cut, the
        // reads ask for 65536, then 34464, then room 0 ends the read.
        const size_t want = longer == Longer::Cut && room < sizeof buffer ? static_cast<size_t>(room) : sizeof buffer;
        const auto got = ::read(fd, buffer, want);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            read.failure = FileBytes::Failure::ReadError;
            // A zero errno still leaves a nonzero error.
            read.error = errno ? errno : EIO;
            return read;
        }
        if (got == 0) return read;
        const uint64_t size = read.bytes.size() + static_cast<uint64_t>(got);
        // A source that grew, or a pipe: what is known of its size.
        if (size > maxBytes) return Failed(FileBytes::Failure::TooLarge, 0, size);
        read.bytes.append(buffer, static_cast<size_t>(got));
    }
}

FileBytes ReadChecked(const std::string& path, uint64_t maxBytes, Longer longer) {
    // Looked at before opening: opening a device may already do something.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return Failed(FileBytes::Failure::Unreadable, errno);
    if (const auto failure = KindFailure(info, maxBytes, longer); failure != FileBytes::Failure::None)
        return Failed(failure, 0, static_cast<uint64_t>(info.st_size));
    // O_NONBLOCK keeps open from waiting on a FIFO, and O_NOCTTY keeps a terminal from becoming
    // the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | O_BINARY);
    if (fd < 0) return Failed(FileBytes::Failure::Unreadable, errno);
    // And again once open, in case something else was put under the name.
    FileBytes read;
    if (::fstat(fd, &info) != 0)
        read = Failed(FileBytes::Failure::Unreadable, errno);
    else if (const auto failure = KindFailure(info, maxBytes, longer); failure != FileBytes::Failure::None)
        read = Failed(failure, 0, static_cast<uint64_t>(info.st_size));
    else
        read = ReadFrom(fd, maxBytes, longer);
    ::close(fd);
    return read;
}

}  // namespace

FileBytes ReadBytesFrom(int fd, uint64_t maxBytes) { return ReadFrom(fd, maxBytes, Longer::Refused); }

FileBytes ReadRegularFile(const std::string& path, uint64_t maxBytes) {
    return ReadChecked(path, maxBytes, Longer::Refused);
}

FileBytes ReadRegularFileStart(const std::string& path, uint64_t limit) {
    return ReadChecked(path, limit, Longer::Cut);
}

}  // namespace tarnwick
