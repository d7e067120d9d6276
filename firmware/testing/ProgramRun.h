#pragma once
// One program run with given inputs, and what came of it: the terms in
// which the simulator and the firmware are compared.
#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "firmware/testing/SimulatedBoard.h"

namespace tarnwick::firmware::testing {

struct PinChange {
    double atMs;  // after the program started
    int pin;
    PinLevel drive;
};

struct ProgramInputs {
    std::array<PinLevel, 8> pins{};             // as the program starts
    std::array<uint8_t, 3> analog{50, 50, 50};  // AD0..AD2
    std::optional<int> value;                   // a value line sent before the upload
    std::vector<PinChange> changes;             // in time order
};

struct ProgramOutcome {
    std::vector<std::string> prints;  // each "Print A"
    uint8_t pdir = 0;                 // at the end: which pins are outputs,
    uint8_t levels = 0;               // what all pins read,
    uint8_t pullups = 0;              // which inputs have their pull-up on
    // The PWM outputs: what the program set last; never set, they are low.
    uint8_t pwm1 = 0;
    uint8_t pwm2 = 0;
    bool ended = false;  // stopped by itself: End, off the end, a delay of 0

    bool operator==(const ProgramOutcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ProgramOutcome& outcome);

// The simulator (the reference), run flat out on its virtual clock for at
// most `maxSteps` steps.
ProgramOutcome RunOnSimulator(const std::vector<uint16_t>& words, const ProgramInputs& inputs, uint64_t maxSteps);

// The firmware on a fresh simulated chip: the words uploaded back to back,
// then run until the program stops or `limitMs` have passed.
ProgramOutcome RunOnFirmware(const std::vector<uint16_t>& words, const ProgramInputs& inputs, double limitMs);

}  // namespace tarnwick::firmware::testing
