#pragma once
// The options of `tarnwick-cli run`.
#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/Subcommand.h"
#include "sim/Simulator.h"

namespace tarnwick::cli {

// --at STEP:Dk=high|low|open: before the STEP-th step (from 1) pin Dk is
// driven high or low from outside, or not at all.
struct PinChange {
    uint64_t step = 0;
    int pin = 0;
    PinLevel level = PinLevel::Open;
};

struct RunOptions {
    uint64_t steps = 100000;
    std::optional<int32_t> input;    // what "Input A" reads
    AnalogInputs ad{};               // AD0..AD2
    std::vector<PinChange> changes;  // sorted by step, else as given
    bool registers = false;
    bool quiet = false;
    bool io = false;  // port lines and PWM changes after the steps
    std::string file;
};

// The options, or nothing on a usage error, which is reported on `err`.
std::optional<RunOptions> ParseRunOptions(const Args& args, std::ostream& err);

// "STEP:Dk=LEVEL"; nothing when malformed.
std::optional<PinChange> ParsePinChange(const std::string& text);

}  // namespace tarnwick::cli
