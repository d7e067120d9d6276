// The simulated machine's headless throughput: `tarnwick-cli run --quiet` on
// a tight loop for ten million steps, in instructions per second, next to a
// bare loop that only fetches and dispatches the same opcodes over the same
// memory, and the ratio of the two. Usage: machine_bench [STEPS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "cli/Dispatch.h"
#include "sim/HeadlessSimulator.h"
#include "cli/ProgramInput.h"
#include "cli/RunCommand.h"

namespace {

using Clock = std::chrono::steady_clock;
using tarnwick::SimMachine;

// A = A + 1, A = A + Bm, B0 = A, Goto L1.
const char* const kLoopProgram =
    "              L1:\r\n"
    "0x2800  A = A + 1\r\n"
    "0x2A00  A = A + Bm\r\n"
    "0x3400  B0 = A\r\n"
    "0x2000  Goto L1:\r\n";

// Fetch, dispatch, the opcodes' register effects, advance and the end check:
// what is left of a step without timers, hooks and texts.
__attribute__((noinline)) void BareLoop(SimMachine& m, uint64_t steps) {
    for (uint64_t i = 0; i < steps; ++i) {
        const uint8_t pc = uint8_t(m.SimPC);
        const uint8_t n = m.SimArg[pc];
        switch (m.SimCode[pc]) {
        case 0x28: ++m.SimA; break;
        case 0x2A: m.SimA += m.SimB[m.SimM & 15]; break;
        case 0x34: m.SimB[0] = m.SimA; break;
        case 0x20: m.SimPC = int32_t(n) - 1; break;
        default: break;
        }
        m.SimPC += 1;
        if (m.SimPC > m.SimEnd) m.SimPC = 0;
    }
}

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

}  // namespace

int main(int argc, char** argv) {
    const uint64_t steps = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10000000;
    const auto file = std::filesystem::temp_directory_path() / ("tarnwick-machine-bench-" + std::to_string(::getpid()) + ".fnk");
    std::ofstream(file, std::ios::binary) << kLoopProgram;

    // Best of three: the machine is shared.
    double runRate = 0;
    double bareRate = 0;
    std::string lastLine;
    for (int round = 0; round < 3; ++round) {
        std::ostringstream out, err;
        const auto t0 = Clock::now();
        const int status =
            tarnwick::cli::Dispatch({"run", "--quiet", "--steps", std::to_string(steps), file.string()}, out, err);
        const double s = Seconds(t0);
        if (status != tarnwick::cli::kExitStepLimit) {
            std::fprintf(stderr, "machine_bench: run gave status %d: %s\n", status, err.str().c_str());
            std::filesystem::remove(file);
            return 1;
        }
        runRate = std::max(runRate, double(steps) / s);
        lastLine = out.str();

        tarnwick::HeadlessSimulator h;
        h.listing = tarnwick::cli::OpenProgramFile(file.string(), err).value_or(h.listing);
        h.Load();
        const auto t1 = Clock::now();
        BareLoop(h.sim.m, steps);
        bareRate = std::max(bareRate, double(steps) / Seconds(t1));
    }
    std::filesystem::remove(file);

    std::printf("machine_bench: %llu steps of a four-instruction loop, best of 3\n", (unsigned long long)steps);
    std::printf("  run --quiet:  %8.1f million instructions/s\n", runRate / 1e6);
    std::printf("  bare loop:    %8.1f million instructions/s\n", bareRate / 1e6);
    std::printf("  ratio:        %8.2f  (goal: at least 50 million/s and 0.5)\n", runRate / bareRate);
    std::printf("  last lines of the run:\n%s", lastLine.c_str());
    return 0;
}
