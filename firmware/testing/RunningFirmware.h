#pragma once
// Test support: the firmware behind a pseudo-terminal (PtyFirmware), served
// on a thread of the test, reachable through a link in the working
// directory (default "COM3").
#include <string>

#include "board/testing/ServingThread.h"
#include "firmware/testing/PtyFirmware.h"

namespace tarnwick::firmware::testing {

class RunningFirmware {
public:
    explicit RunningFirmware(const std::string& link = "COM3");
    RunningFirmware(const RunningFirmware&) = delete;
    RunningFirmware& operator=(const RunningFirmware&) = delete;

    // Whether `count` programs have started within `timeoutMs`.
    bool Started(uint64_t count, int timeoutMs = 5000) const;

private:
    PtyFirmware firmware_;
    board::ServingThread serving_;  // after the firmware: stops before it goes
};

}  // namespace tarnwick::firmware::testing
