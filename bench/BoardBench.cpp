// The virtual board's serving loop on a pty with a tight loop program:
// instructions per second flat out (--speed 0, with and without the trace's
// bookkeeping), and at set speeds the rate reached and the processor time
// the serving thread takes.
// Usage: board_bench [SECONDS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <streambuf>
#include <thread>

#include <time.h>

#include "board/VirtualBoard.h"
#include "board/testing/ServingThread.h"

namespace {

using namespace tarnwick;
using namespace tarnwick::board;

// A = A + 1, A = A + Bm, B0 = A, Goto 0.
const std::vector<uint16_t> kLoop = {0x2800, 0x2A00, 0x3400, 0x2000};

struct Discard : std::streambuf {
    int_type overflow(int_type c) override { return c; }
};

struct Figures {
    double perSecond;  // instructions per second reached
    double cpuShare;   // processor time of the serving thread / wall time
};

Figures Run(double seconds, bool tracing, int64_t speed) {
    Discard discard;
    std::ostream report(&discard);
    BoardSetup setup;
    setup.speed = speed;
    if (tracing) setup.trace = &report;
    const BoardOpening opened = VirtualBoard::Open(setup, report);
    if (!opened.board) {
        std::fprintf(stderr, "%s\n", opened.failure.c_str());
        std::exit(1);
    }
    VirtualBoard& board = *opened.board;
    board.Runner().Start(kLoop, BoardClock::now());

    const auto start = std::chrono::steady_clock::now();
    double cpu = 0;
    {
        const ServingThread serving([&](int stopFd) {
            board.Serve(stopFd);
            timespec t{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
            cpu = double(t.tv_sec) + double(t.tv_nsec) / 1e9;
        });
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {double(board.Runner().Machine().sim.StepCount) / elapsed, cpu / elapsed};
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3;
    std::printf("virtual board, tight loop, %.1f s each     instructions/s   processor\n", seconds);
    const struct {
        const char* name;
        bool tracing;
        int64_t speed;
    } runs[] = {{"--speed 0", false, 0}, {"--speed 0 --trace (text discarded)", true, 0},
                {"--speed 10000 (default)", false, 10000}, {"--speed 1000000", false, 1000000}};
    for (const auto& r : runs) {
        const Figures f = Run(seconds, r.tracing, r.speed);
        std::printf("  %-36s %14.0f   %5.1f %%\n", r.name, f.perSecond, 100 * f.cpuShare);
    }
    return 0;
}
