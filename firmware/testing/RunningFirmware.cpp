/*
 * Builds the pseudo-terminal firmware and a serving thread that runs its Serve loop, and lets
 * tests wait until enough programs have started.
 */
#include "firmware/testing/RunningFirmware.h"

namespace tarnwick::firmware::testing {

RunningFirmware::RunningFirmware(const std::string& link)
    : firmware_(link), serving_([this](int stopFd) { firmware_.Serve(stopFd); }) {}

bool RunningFirmware::Started(uint64_t count, int timeoutMs) const {
    return board::TrueWithin([&] { return firmware_.ProgramStarts() >= count; }, timeoutMs);
}

}  // namespace tarnwick::firmware::testing
