#pragma once
// Reading a whole file that must be a regular file: one that is known before
// anything is opened and known again through the descriptor that reads it,
// so a FIFO never waits for a writer, a device is never read without end and
// nothing put under the name in between is taken for it. At most `maxBytes`
// are read, also of a file that grows meanwhile.
#include <cstdint>
#include <string>

namespace tarnwick {

struct FileBytes {
    enum class Failure {
        None,
        Unreadable,  // no look at it or no opening it: `error`
        Folder,
        NotRegular,  // a FIFO, device or socket
        TooLarge,    // `size` is what is known of its size, more than maxBytes
        ReadError,   // after opening: `error`; `bytes` holds what was read until then
    };
    std::string bytes;
    Failure failure = Failure::None;
    int error = 0;
    uint64_t size = 0;
};

FileBytes ReadRegularFile(const std::string& path, uint64_t maxBytes);

// The same checks, but a longer file is no failure: its first `limit` bytes.
FileBytes ReadRegularFileStart(const std::string& path, uint64_t limit);

// The rest of what `fd` gives (a file or a pipe), at most maxBytes.
FileBytes ReadBytesFrom(int fd, uint64_t maxBytes);

}  // namespace tarnwick
