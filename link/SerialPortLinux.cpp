// SerialPort on Linux: a terminal device driven through termios2, so that any
// baud rate (1,000,000 in practice) can be set directly.
#include "link/ComDevices.h"
#include "link/ComSettings.h"
#include "link/SerialPort.h"
#include "link/TtyCheck.h"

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
#include <cstring>
#include <string>

namespace tarnwick::SerialPort {

namespace {

using Clock = std::chrono::steady_clock;

int ComFd = -1;
int ComTimeoutMs = 300;
int DtrLine = -1;
int RtsLine = -1;
std::optional<ComMode> OpenMode;  // the mode the open port was given
OpenError LastError;
unsigned OpenCount = 0;
std::string OpenPath;

constexpr const char* kDialoutHint = "add yourself to the group dialout, then log in again";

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

// The reason as one printable line: a name from a file or an argument may
// hold control bytes, which show as \xNN.
int Fail(OpenErrorKind kind, const std::string& text) {
    std::string line;
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            static const char hex[] = "0123456789ABCDEF";
            line += std::string("\\x") + hex[u >> 4] + hex[u & 15];
        } else {
            line += c;
        }
    }
    LastError = {kind, line};
    return 0;
}

// The reason for a failed open() or stat() of path.
int FailWithErrno(int error, const std::string& path) {
    switch (error) {
    case EACCES:
    case EPERM:
        return Fail(OpenErrorKind::PermissionDenied, "permission denied: " + path + " (" + kDialoutHint + ")");
    case EBUSY:
        return Fail(OpenErrorKind::Busy, path + " is in use by another program");
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return Fail(OpenErrorKind::NoSuchDevice, "no such device: " + path);
    default:
        return Fail(OpenErrorKind::Failed, path + ": " + std::strerror(error));
    }
}

// "no such device: NAME (serial devices present: ...)".
int FailMissing(const std::string& name) {
    std::string present;
    for (const std::string& device : SerialDeviceNames("/dev"))
        present += (present.empty() ? "" : ", ") + ("/dev/" + device);
    return Fail(OpenErrorKind::NoSuchDevice,
                "no such device: " + name + " (" +
                    (present.empty() ? "no serial device present" : "serial devices present: " + present) + ")");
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

namespace {

// Checks the settings and the device they name, and gives the device's path
// and mode; on a failure sets LastError and gives nothing.
struct Target {
    std::string path;
    ComMode mode;
    dev_t device;
};

std::optional<Target> FindTarget(const char* settings) {
    // A COM name's colon is the 5th, 6th or 7th character; a device path
    // (it holds a '/') may hold colons itself and ends at the last one.
    const std::string text = settings ? settings : "";
    std::optional<ComSplit> split = SplitComSettings(settings);
    if (text.find('/') != std::string::npos) split = SplitAtLastColon(settings);
    if (!split || split->device.empty()) {
        Fail(OpenErrorKind::BadSettings, "no port name in \"" + text + "\"");
        return std::nullopt;
    }
    // Blanks after the colon were the port name's trailing blanks.
    const std::size_t modeStart = split->mode.find_first_not_of(' ');
    const std::optional<ComMode> mode =
        ParseComMode(modeStart == std::string::npos ? std::string() : split->mode.substr(modeStart));
    if (!mode) {
        Fail(OpenErrorKind::BadSettings,
             "bad port name or line mode \"" + text + "\" (nothing may follow the port name's colon)");
        return std::nullopt;
    }
    const std::string path = ComDevicePath(split->device);
    if (path.empty()) {
        FailMissing(split->device);
        return std::nullopt;
    }
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) FailMissing(path); else FailWithErrno(errno, path);
        return std::nullopt;
    }
    if (!S_ISCHR(info.st_mode) || !IsTtyDevice(path, info.st_rdev)) {
        Fail(OpenErrorKind::NotATerminal, path + " is not a terminal");
        return std::nullopt;
    }
    return Target{path, *mode, info.st_rdev};
}

// The open port is the target device with the same mode, and has not hung
// up (a board plugged in again may come back as the same device number).
bool AlreadyOpen(const Target& target) {
    struct stat open {};
    return ComFd >= 0 && OpenMode && SameMode(*OpenMode, target.mode) && fstat(ComFd, &open) == 0 &&
           S_ISCHR(open.st_mode) && open.st_rdev == target.device && !PortGone();
}

}  // namespace

int OpenCom(const char* settings) {
    LastError = {};
    const std::optional<Target> target = FindTarget(settings);
    if (target && AlreadyOpen(*target)) {
        // Keep the device open: every open raises DTR, and the board resets
        // on it (a Nano or Uno then sits in its boot loader). As a close and
        // re-open would: input waiting is dropped (output already written
        // still goes out, as a close waits for it), the lines are set off.
        ioctl(ComFd, TCFLSH, TCIFLUSH);
        if (Configure(ComFd, target->mode)) {
            SetLine(TIOCM_DTR, 0, DtrLine);
            SetLine(TIOCM_RTS, 0, RtsLine);
            SetComTimeouts(300);
            return 1;
        }
    }
    CloseCom();
    if (!target) return 0;
    const int fd = open(target->path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return FailWithErrno(errno, target->path);
    ++OpenCount;
    // The descriptor must be the device that was checked, not one swapped in since.
    struct stat opened {};
    if (fstat(fd, &opened) != 0 || !S_ISCHR(opened.st_mode) || opened.st_rdev != target->device) {
        close(fd);
        return Fail(OpenErrorKind::NotATerminal, target->path + " changed while it was opened");
    }
    // Exclusive: flock keeps out other programs that lock (and root, which
    // TIOCEXCL lets through); TIOCEXCL keeps out every other opener.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return Fail(OpenErrorKind::Busy, target->path + " is in use by another program");
    }
    if (ioctl(fd, TIOCEXCL) != 0 || !Configure(fd, target->mode)) {
        const int error = errno;
        close(fd);
        if (error == ENOTTY) return Fail(OpenErrorKind::NotATerminal, target->path + " is not a terminal");
        return FailWithErrno(error, target->path);
    }
    ComFd = fd;
    OpenMode = target->mode;
    // Named as the system names it: a link (COM3, a by-id name) resolved.
    char* resolved = realpath(target->path.c_str(), nullptr);
    OpenPath = resolved ? resolved : target->path;
    free(resolved);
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
    OpenMode.reset();
    OpenPath.clear();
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
OpenError LastOpenError() { return LastError; }
unsigned DeviceOpenCount() { return OpenCount; }
std::string OpenDeviceName() { return OpenPath; }

bool PortGone() {
    if (ComFd < 0) return false;
    struct pollfd p {ComFd, POLLIN, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0;
}

}  // namespace tarnwick::SerialPort
