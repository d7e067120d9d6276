// SerialPort on Linux: a terminal device driven through termios2, so that any
// baud rate (1,000,000 in practice) can be set directly.
#include "ComDevices.h"
#include "ComSettings.h"
#include "SerialPort.h"

#include <asm/termbits.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace tarnwick::SerialPort {

namespace {

using Clock = std::chrono::steady_clock;

int ComFd = -1;
int ComTimeoutMs = 300;
int DtrLine = -1;
int RtsLine = -1;

// Applies the mode text (kept as the device had it when the text does not
// read) and makes the line raw: no translation, no echo, no signals, no flow
// control, no parity check; reads never block in the driver.
bool Configure(int fd, const std::string& modeText) {
    struct termios2 t {};
    if (ioctl(fd, TCGETS2, &t) != 0) return false;  // not a terminal
    if (const std::optional<ComMode> parsed = ParseComMode(modeText)) {
        const ComMode& mode = *parsed;
        t.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT) | CSIZE | PARENB | PARODD | CMSPAR | CSTOPB);
        t.c_cflag |= BOTHER;
        t.c_ispeed = t.c_ospeed = static_cast<speed_t>(mode.baud);
        static const tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
        t.c_cflag |= sizes[mode.dataBits - 5];
        if (mode.parity != 'N') t.c_cflag |= PARENB;
        if (mode.parity == 'O' || mode.parity == 'M') t.c_cflag |= PARODD;
        if (mode.parity == 'M' || mode.parity == 'S') t.c_cflag |= CMSPAR;
        if (mode.stopBits == 2) t.c_cflag |= CSTOPB;
    }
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

void SetLine(int bit, int on, int& level) {
    if (ComFd < 0) return;
    int bits = bit;
    ioctl(ComFd, on ? TIOCMBIS : TIOCMBIC, &bits);  // fails on devices without modem lines; quietly
    level = on ? 1 : 0;
}

// Waits until the port is ready for events or the deadline passes. False on
// time-out and on a hang-up or error, which no wait can mend.
bool WaitFor(short events, Clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        struct pollfd p {ComFd, events, 0};
        const int ready = poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno != EINTR) return false;
        if (ready > 0) return (p.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
    }
}

}  // namespace

int OpenCom(const char* settings) {
    CloseCom();
    const std::optional<ComSplit> split = SplitComSettings(settings);
    if (!split) return 0;
    const std::string path = ComDevicePath(split->device);
    struct stat info {};
    if (path.empty() || stat(path.c_str(), &info) != 0 || !S_ISCHR(info.st_mode)) return 0;
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return 0;
    // Exclusive: flock keeps out other programs that lock (and root, which
    // TIOCEXCL lets through); TIOCEXCL keeps out every other opener.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || ioctl(fd, TIOCEXCL) != 0 || !Configure(fd, split->mode)) {
        close(fd);
        return 0;
    }
    ComFd = fd;
    // Opening a terminal raises DTR and RTS; the configuration leaves them off.
    SetLine(TIOCM_DTR, 0, DtrLine);
    SetLine(TIOCM_RTS, 0, RtsLine);
    SetComTimeouts(300);
    return 1;
}

void SetComTimeouts(int t) {
    if (ComFd >= 0) ComTimeoutMs = t > 0 ? t : 0;
}

void CloseCom() {
    if (ComFd < 0) return;
    ioctl(ComFd, TIOCNXCL);
    close(ComFd);
    ComFd = -1;
    DtrLine = RtsLine = -1;
}

int ReadByte() {
    if (ComFd < 0) return -1;
    const auto deadline = Clock::now() + std::chrono::milliseconds(1 + ComTimeoutMs);
    for (;;) {
        unsigned char byte = 0;
        const ssize_t n = read(ComFd, &byte, 1);
        if (n == 1) return byte;
        if (n < 0 && errno != EAGAIN && errno != EINTR) return -1;
        if (!WaitFor(POLLIN, deadline)) return -1;
    }
}

bool SendString(const char* text) {
    if (ComFd < 0 || text == nullptr) return false;
    const std::size_t length = std::strlen(text);
    const auto deadline = Clock::now() + std::chrono::milliseconds(10 * static_cast<long long>(length) + ComTimeoutMs);
    std::size_t sent = 0;
    while (sent < length) {
        const ssize_t n = write(ComFd, text + sent, length - sent);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return false;  // the device is gone or failing
        } else if (!WaitFor(POLLOUT, deadline)) {
            return false;  // the board stopped taking bytes, or hung up
        }
    }
    return true;
}

void ClearBuffers() {
    if (ComFd < 0) return;
    ioctl(ComFd, TCFLSH, TCOFLUSH);
    ioctl(ComFd, TCFLSH, TCIFLUSH);
}

unsigned BytesWaiting() {
    int count = 0;
    if (ComFd < 0 || ioctl(ComFd, TIOCINQ, &count) != 0 || count < 0) return 0;
    return static_cast<unsigned>(count);
}

void SetDtr(int on) { SetLine(TIOCM_DTR, on, DtrLine); }
void SetRts(int on) { SetLine(TIOCM_RTS, on, RtsLine); }
int DtrLevel() { return DtrLine; }
int RtsLevel() { return RtsLine; }

}  // namespace tarnwick::SerialPort
