// tarnwick-cli monitor against a board on a pty: the processor time the
// monitor takes while the board sends at 1,000,000 baud (100,000 bytes/s,
// paced in 1,000-byte blocks every 10 ms), and the rate it reaches when the
// board sends as fast as the pty takes bytes.
// Usage: monitor_bench [SECONDS]
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <streambuf>
#include <string>
#include <thread>

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include "cli/MonitorCommand.h"
#include "link/SystemSerialPort.h"
#include "link/testing/PtyBoard.h"

namespace {

using namespace tarnwick;
using Clock = std::chrono::steady_clock;

// Counts what the monitor prints and throws it away.
struct CountingSink : std::streambuf {
    std::atomic<long long> bytes{0};
    int_type overflow(int_type c) override {
        ++bytes;
        return c;
    }
    std::streamsize xsputn(const char*, std::streamsize n) override {
        bytes += n;
        return n;
    }
};

struct Figures {
    double bytesPerSecond;  // printed by the monitor
    double cpuShare;        // processor time of the monitor's thread / wall time
};

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Writes the whole block, waiting while the pty is full.
void SendAll(int fd, const std::string& block) {
    std::size_t sent = 0;
    while (sent < block.size()) {
        const ssize_t n = write(fd, block.data() + sent, block.size() - sent);
        if (n > 0) {
            sent += std::size_t(n);
            continue;
        }
        pollfd p{fd, POLLOUT, 0};
        poll(&p, 1, 10);
    }
}

Figures Run(double seconds, bool paced) {
    PtyBoard board;
    SystemSerialPort port;
    CountingSink sink;
    std::ostream out(&sink);
    std::ostream err(&sink);
    cli::MonitorIo io;
    int stop[2];
    if (pipe(stop) != 0) std::exit(1);
    io.stopFd = stop[0];
    double cpu = 0;
    std::thread monitor([&] {
        cli::MonitorWith(port, {"--port", "COM3"}, io, out, err);
        cpu = ThreadCpuSeconds();
    });
    // Until the monitor has configured the port, the pty echoes.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const long long before = sink.bytes;

    // A line of digits and CR, as "Print A" sends them, repeated.
    std::string block;
    while (block.size() < 1000) block += "12345\r";
    block.resize(1000);
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    auto next = start;
    while (Clock::now() < end) {
        SendAll(board.MasterFd(), block);
        if (paced) {
            next += std::chrono::milliseconds(10);
            std::this_thread::sleep_until(next);
        }
    }
    // What is still in the pty is read before the stop.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    const char byte = 1;
    if (write(stop[1], &byte, 1) != 1) std::exit(1);
    monitor.join();
    close(stop[0]);
    close(stop[1]);
    return {double(sink.bytes - before) / elapsed, cpu / elapsed};
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3;
    std::printf("tarnwick-cli monitor on a pty, %.1f s each           bytes/s   processor\n", seconds);
    const Figures paced = Run(seconds, true);
    std::printf("  1,000,000 baud (100,000 bytes/s sent)   %12.0f   %5.1f %%\n", paced.bytesPerSecond,
                100 * paced.cpuShare);
    const Figures flat = Run(seconds, false);
    std::printf("  as fast as the pty takes bytes          %12.0f   %5.1f %%\n", flat.bytesPerSecond,
                100 * flat.cpuShare);
    return 0;
}
