#include "link/testing/PtyBoard.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

namespace tarnwick {

PtyBoard::PtyBoard(const std::string& comName) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) throw std::runtime_error("no pty");
    terminal_ = ptsname(master_);
    // A master whose terminal end was never opened reports no hang-up:
    // opening and closing it once makes TerminalOpen() true only while a
    // program holds it.
    const int once = open(terminal_.c_str(), O_RDWR | O_NOCTTY);
    if (once < 0) throw std::runtime_error("pty terminal end does not open");
    close(once);
    if (symlink(terminal_.c_str(), comName.c_str()) != 0) throw std::runtime_error("symlink failed");
}

PtyBoard::~PtyBoard() { Vanish(); }

void PtyBoard::Vanish() {
    if (master_ >= 0) close(master_);
    master_ = -1;
}

void PtyBoard::Send(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = write(master_, bytes.data() + sent, bytes.size() - sent);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else {
            struct pollfd p {master_, POLLOUT, 0};
            if (poll(&p, 1, 1000) <= 0) throw std::runtime_error("board cannot send");
        }
    }
}

std::string PtyBoard::Receive(std::size_t count, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string got;
    while (got.size() < count) {
        char buffer[256];
        const std::size_t want = std::min(sizeof buffer, count - got.size());
        const ssize_t n = read(master_, buffer, want);
        if (n > 0) {
            got.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        struct pollfd p {master_, POLLIN, 0};
        poll(&p, 1, static_cast<int>(left));
        // No terminal end open (the program closes and re-opens the port
        // around an upload): the master reports a hang-up until one opens.
        if ((p.revents & POLLIN) == 0 && (p.revents & POLLHUP) != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return got;
}

bool PtyBoard::TerminalOpen() const {
    struct pollfd p {master_, 0, 0};
    poll(&p, 1, 0);
    return (p.revents & POLLHUP) == 0;
}

}  // namespace tarnwick
