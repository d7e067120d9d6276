#pragma once
// The headless simulator with its steps written out as lines of text: for
// each step "Zeile: N", a tab and the state line, then "Print V" when the
// step printed V. On request also the port line when a step changed the
// port ("Input = ..  Output (X) = ..  Port = ..", compared with the last one
// written) and "PWM1 = V" or "PWM2 = V" when a step changed a PWM output.
// Only watched steps are written; nothing outside a step (loading, a reset,
// pins set between steps) is.
#include <optional>
#include <ostream>
#include <string>

#include "sim/HeadlessSimulator.h"

namespace tarnwick {

struct TraceLines {
    bool port = false;
    bool pwm = false;
    // When the output cannot be written any more: false stops the run there
    // (the trace is what the caller wants); true only ends the trace.
    bool keepRunningWhenUnwritable = false;
};

class TracingSimulator : public HeadlessSimulator {
public:
    // Writes to `out`; nothing when it is null.
    explicit TracingSimulator(std::ostream* out, TraceLines lines = {}) : out_(out), lines_(lines) {}

    // A line could not be written (the reader of the output went away): the
    // trace ended there, and unless told to keep running, so did the run.
    bool OutputFailed() const { return outputFailed_; }

    void StepBegan(int32_t address) override;
    void StepEnded() override;
    // Not kept: a trace may run for ever.
    void Printed(uint8_t value) override { printed_ = value; }
    void PortChanged() override;
    void PwmChanged(int output, uint8_t value) override;

private:
    std::ostream* out_;
    TraceLines lines_;
    bool inStep_ = false;
    std::optional<uint8_t> printed_;  // by the current step
    std::string lastPort_;
    std::string pendingPort_;
    std::string pendingPwm_;
    bool outputFailed_ = false;

    void StopRun();
};

}  // namespace tarnwick
