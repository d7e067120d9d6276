#include "link/PortDescriptor.h"

#include <asm/termbits.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "link/OpenReasons.h"
#include "model/QuoteText.h"

namespace tarnwick::SerialPort {

namespace {

using Clock = std::chrono::steady_clock;

// Applies the mode and makes the line raw: no translation, no echo, no
// signals, no flow control, no parity check; reads never block in the
// driver. HUPCL is cleared so that closing the port does not drop DTR (a
// Nano or Uno resets on that edge).
bool Configure(int fd, const ComMode& mode) {
    struct termios2 t {};
    if (ioctl(fd, TCGETS2, &t) != 0) return false;  // not a terminal
    t.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT) | CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | HUPCL);
    t.c_cflag |= BOTHER;
    t.c_ispeed = t.c_ospeed = static_cast<speed_t>(mode.baud);
    static const tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
    t.c_cflag |= sizes[mode.dataBits - 5];
    if (mode.parity != 'N') t.c_cflag |= PARENB;
    if (mode.parity == 'O' || mode.parity == 'M') t.c_cflag |= PARODD;
    if (mode.parity == 'M' || mode.parity == 'S') t.c_cflag |= CMSPAR;
    if (mode.stopBits == 2) t.c_cflag |= CSTOPB;
    t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IUCLC | IXON | IXOFF | IXANY |
                   INPCK | IMAXBEL);
    t.c_oflag &= ~OPOST;
    t.c_lflag &= ~(ISIG | ICANON | ECHO | ECHOE | ECHOK | ECHONL | ECHOCTL | ECHOPRT | ECHOKE | IEXTEN | TOSTOP);
    t.c_cflag &= ~CRTSCTS;
    t.c_cflag |= CREAD | CLOCAL;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    return ioctl(fd, TCSETS2, &t) == 0;
}

bool SameMode(const ComMode& a, const ComMode& b) {
    return a.baud == b.baud && a.parity == b.parity && a.dataBits == b.dataBits && a.stopBits == b.stopBits;
}

// Waits until fd is ready for events or the deadline passes. False on
// time-out and on a hang-up or error, which no wait can mend.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        struct pollfd p {fd, events, 0};
        const int ready = poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno != EINTR) return false;
        if (ready > 0) return (p.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
    }
}

// The error of a refused open, with the descriptor closed.
OpenError CloseWith(int fd, OpenError error) {
    close(fd);
    return error;
}

}  // namespace

std::optional<OpenError> PortDescriptor::Open(const PortTarget& target) {
    Close();
    const int fd = open(target.path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return ReasonForErrno(errno, target.path);
    ++opens_;
    // The descriptor must be the device that was checked, not one swapped in since.
    struct stat opened {};
    if (fstat(fd, &opened) != 0 || !S_ISCHR(opened.st_mode) || opened.st_rdev != target.device)
        return CloseWith(fd, {OpenErrorKind::NotATerminal, QuoteText(target.path) + " changed while it was opened"});
    // Exclusive: flock keeps out other programs that lock (and root, which
    // TIOCEXCL lets through); TIOCEXCL keeps out every other opener.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) return CloseWith(fd, InUse(target.path));
    if (ioctl(fd, TIOCEXCL) != 0 || !Configure(fd, target.mode)) return CloseWith(fd, ReasonForErrno(errno, target.path));
    fd_ = fd;
    mode_ = target.mode;
    char* resolved = realpath(target.path.c_str(), nullptr);
    path_ = resolved ? resolved : target.path;
    free(resolved);
    // Opening a terminal raises DTR and RTS; the configuration leaves them off.
    SetDtr(false);
    SetRts(false);
    return std::nullopt;
}

bool PortDescriptor::Holds(const PortTarget& target) const {
    struct stat open {};
    return fd_ >= 0 && mode_ && SameMode(*mode_, target.mode) && fstat(fd_, &open) == 0 && S_ISCHR(open.st_mode) &&
           open.st_rdev == target.device && !Gone();
}

bool PortDescriptor::Reset(const ComMode& mode) {
    if (fd_ < 0) return false;
    ClearInput();
    if (!Configure(fd_, mode)) return false;
    mode_ = mode;
    SetDtr(false);
    SetRts(false);
    return true;
}

void PortDescriptor::Close() {
    if (fd_ < 0) return;
    ioctl(fd_, TIOCNXCL);
    close(fd_);
    fd_ = -1;
    mode_.reset();
    path_.clear();
    dtr_ = rts_ = -1;
}

int PortDescriptor::ReadByte(int waitMs) {
    if (fd_ < 0) return -1;
    const auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        unsigned char byte = 0;
        const ssize_t n = read(fd_, &byte, 1);
        if (n == 1) return byte;
        if (n < 0 && errno != EAGAIN && errno != EINTR) return -1;
        if (!WaitFor(fd_, POLLIN, deadline)) return -1;
    }
}

std::size_t PortDescriptor::ReadWaiting(char* buffer, std::size_t size) {
    if (fd_ < 0 || size == 0) return 0;
    for (;;) {
        const ssize_t n = read(fd_, buffer, size);
        if (n > 0) return static_cast<std::size_t>(n);
        if (n < 0 && errno == EINTR) continue;
        return 0;
    }
}

bool PortDescriptor::Write(const char* text, std::size_t length, int waitMs) {
    if (fd_ < 0) return false;
    const auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    std::size_t sent = 0;
    while (sent < length) {
        const ssize_t n = write(fd_, text + sent, length - sent);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) return false;  // the device is gone or failing
        if (!WaitFor(fd_, POLLOUT, deadline)) return false;            // the board stopped taking bytes, or hung up
    }
    return true;
}

void PortDescriptor::ClearOutput() {
    if (fd_ >= 0) ioctl(fd_, TCFLSH, TCOFLUSH);
}

void PortDescriptor::ClearInput() {
    if (fd_ >= 0) ioctl(fd_, TCFLSH, TCIFLUSH);
}

unsigned PortDescriptor::BytesWaiting() const {
    int count = 0;
    if (fd_ < 0 || ioctl(fd_, TIOCINQ, &count) != 0 || count < 0) return 0;
    return static_cast<unsigned>(count);
}

bool PortDescriptor::Gone() const {
    if (fd_ < 0) return false;
    struct pollfd p {fd_, POLLIN, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0;
}

void PortDescriptor::SetLine(Line line, bool on, int& level) {
    if (fd_ < 0) return;
    int bits = line == kDtr ? TIOCM_DTR : TIOCM_RTS;
    ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bits);  // fails on devices without modem lines; quietly
    level = on ? 1 : 0;
}

}  // namespace tarnwick::SerialPort
