#include "cli/StopSignals.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace tarnwick::cli {
namespace {

extern "C" void Before(int) {}

bool Readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 1000) == 1;
}

// Each signal that asks a program to end wakes the loop instead of ending
// the process; afterwards the handlers are those from before.
TEST(StopSignals, EachEndingSignalMakesTheDescriptorReadable) {
    const int signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    for (const int signal : signals) std::signal(signal, Before);
    {
        const StopSignals stop;
        for (const int signal : signals) {
            SCOPED_TRACE(strsignal(signal));
            ASSERT_EQ(raise(signal), 0);
            ASSERT_TRUE(Readable(stop.Fd()));
            char drained[8];
            EXPECT_EQ(read(stop.Fd(), drained, sizeof drained), 1);
        }
        ASSERT_EQ(raise(SIGPIPE), 0) << "ignored";
    }
    for (const int signal : signals) {
        struct sigaction now {};
        sigaction(signal, nullptr, &now);
        EXPECT_EQ(now.sa_handler, Before) << strsignal(signal);
        std::signal(signal, SIG_DFL);
    }
}

}  // namespace
}  // namespace tarnwick::cli
