#include "firmware/testing/PtyFirmware.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <stdexcept>

#include <poll.h>

#include "firmware/testing/Atmega328p.h"

namespace tarnwick::firmware::testing {

namespace {

// The chip runs in slices of this much simulated time, so that bytes from
// the host and to it are never held back longer.
constexpr uint64_t kSliceCycles = m328p::kCyclesPerMs;

}  // namespace

PtyFirmware::PtyFirmware(const std::string& link, const std::vector<uint8_t>& eeprom) : board_(eeprom) {
    if (auto failed = pty_.Open()) throw std::runtime_error(*failed);
    if (!link.empty())
        if (auto failed = link_.Create(link, pty_.TerminalPath())) throw std::runtime_error(*failed);
}

void PtyFirmware::Serve(int stopFd) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const uint64_t startCycle = board_.Cycle();
    for (;;) {
        // Simulated time follows the clock; when the chip falls behind it
        // runs flat out, a slice at a time.
        const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
        const uint64_t due = startCycle + uint64_t(elapsed) * (m328p::kClockHz / 1'000'000);
        const bool behind = due > board_.Cycle() + kSliceCycles;
        pollfd fds[2] = {{pty_.Fd(), POLLIN, 0}, {stopFd, POLLIN, 0}};
        if (poll(fds, 2, behind ? 0 : 1) < 0 && errno != EINTR) return;
        if (fds[1].revents) return;
        if (fds[0].revents & POLLIN) {
            char buffer[4096];
            const size_t n = pty_.Read(buffer, sizeof buffer);
            board_.Send(std::string_view(buffer, n));
        }
        board_.RunUntilCycle(std::min(due, board_.Cycle() + kSliceCycles));

        // What the pty could not take before goes first.
        if (pty_.Waiting()) pty_.Flush();
        if (const std::vector<OutputByte> out = board_.TakeOutput(); !out.empty()) {
            std::string bytes;
            for (const OutputByte& b : out) bytes += char(b.byte);
            pty_.Write(bytes);
        }
        starts_ = board_.LedSwitchOns();
        pty_.ReleaseStaleExclusive();
    }
}

}  // namespace tarnwick::firmware::testing
