#include "board/BoardPty.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace tarnwick::board {

std::optional<std::string> BoardPty::Open() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
        return std::string("cannot open a pseudo-terminal: ") + std::strerror(errno);
    char name[128];
    if (ptsname_r(master_, name, sizeof name) != 0)
        return std::string("cannot name the pseudo-terminal: ") + std::strerror(errno);
    terminal_ = name;
    // Holding the terminal end open keeps it from hanging up between the
    // client's opens, and keeps its line settings. Raw, so nothing is
    // echoed or translated before a client sets its own mode.
    terminal_fd_ = open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    termios t{};
    if (terminal_fd_ < 0 || tcgetattr(terminal_fd_, &t) != 0)
        return std::string("cannot open ") + name + ": " + std::strerror(errno);
    cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    tcsetattr(terminal_fd_, TCSANOW, &t);
    return std::nullopt;
}

BoardPty::~BoardPty() {
    if (terminal_fd_ >= 0) close(terminal_fd_);
    if (master_ >= 0) close(master_);
}

size_t BoardPty::Read(char* buffer, size_t size) {
    const ssize_t n = read(master_, buffer, size);
    return n > 0 ? size_t(n) : 0;
}

bool BoardPty::Write(const std::string& bytes) {
    pending_ += bytes;
    return Flush();
}

bool BoardPty::Flush() {
    size_t sent = 0;
    while (sent < pending_.size()) {
        const ssize_t n = write(master_, pending_.data() + sent, pending_.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            pending_.clear();  // the terminal is gone: nobody waits for these
            return true;
        }
        if (n <= 0) break;  // full: the rest goes when there is room
        sent += size_t(n);
    }
    pending_.erase(0, sent);
    return pending_.empty();
}

void BoardPty::ReleaseStaleExclusive() {
    int exclusive = 0;
    if (terminal_fd_ < 0 || ioctl(terminal_fd_, TIOCGEXCL, &exclusive) != 0 || !exclusive) return;
    // The client locks before it sets the flag and keeps the lock while open.
    if (flock(terminal_fd_, LOCK_EX | LOCK_NB) != 0) return;
    flock(terminal_fd_, LOCK_UN);
    ioctl(terminal_fd_, TIOCNXCL);
}

}  // namespace tarnwick::board
