/*
 * Turns the ending signals into a byte written to a non-blocking pipe: the handler only writes,
 * and the serving loop polls the read end that Fd() returns. The constructor saves every action it
 * replaces into gOld and gOldPipe, and the destructor puts them back and closes the pipe, so the
 * globals allow one instance at a time.
 */
#include "cli/StopSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iterator>

namespace tarnwick::cli {

namespace {

constexpr int kStopping[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

int gStopPipe[2] = {-1, -1};
struct sigaction gOld[std::size(kStopping)];
struct sigaction gOldPipe;

extern "C" void OnStopSignal(int) {
    const int saved = errno;
    const char byte = 1;
    // Only async-signal-safe calls here: a full pipe makes the write fail instead of blocking, and
    // errno is restored so the interrupted code never sees it change.
    [[maybe_unused]] ssize_t n = write(gStopPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

StopSignals::StopSignals() {
    // Without the pipe a handler could tell nobody: the signals keep ending
    // the program as they did.
    if (pipe2(gStopPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        gStopPipe[0] = gStopPipe[1] = -1;
    } else {
        struct sigaction stop {};
        stop.sa_handler = OnStopSignal;
        sigemptyset(&stop.sa_mask);
        for (std::size_t i = 0; i < std::size(kStopping); ++i) sigaction(kStopping[i], &stop, &gOld[i]);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &gOldPipe);
}

StopSignals::~StopSignals() {
    // The stopping handlers were installed only when the pipe opened, so only then are the saved
    // ones restored.
    if (gStopPipe[0] >= 0)
        for (std::size_t i = 0; i < std::size(kStopping); ++i) sigaction(kStopping[i], &gOld[i], nullptr);
    sigaction(SIGPIPE, &gOldPipe, nullptr);
    for (int& fd : gStopPipe) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

int StopSignals::Fd() const { return gStopPipe[0]; }

}  // namespace tarnwick::cli
