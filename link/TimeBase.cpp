// The millisecond time base: a monotonic clock (on Windows the C++ run-time
// builds it on the performance counter) and the busy-wait pauses.
#include "link/SerialPort.h"

#include <chrono>

namespace tarnwick::SerialPort {

namespace {
std::chrono::steady_clock::time_point TimeStart{};
}

void TimeInit() { TimeStart = std::chrono::steady_clock::now(); }

double TimeMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - TimeStart).count();
}

// Spins on purpose: the pauses are the board protocol's exact lower bounds.
// A NaN end time fails the comparison and ends the wait at once.
void Delay(double ms) {
    const double end = TimeMs() + ms;
    while (TimeMs() < end) {
    }
}

}  // namespace tarnwick::SerialPort
