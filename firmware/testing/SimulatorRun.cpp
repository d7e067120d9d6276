// Everything the firmware's tests ask of the simulator goes through here:
// load the words, set the panel, start, run, read the outcome.

#include "firmware/testing/ProgramRun.h"
#include "sim/HeadlessSimulator.h"

namespace tarnwick::firmware::testing {

namespace {

// The simulator with the PWM outputs a program sets kept apart from the
// bars' 5 that every start shows (the board's outputs start low).
class RecordingSimulator : public HeadlessSimulator {
public:
    bool started = false;
    std::optional<uint8_t> programPwm[3];

    void PwmChanged(int output, uint8_t value) override {
        HeadlessSimulator::PwmChanged(output, value);
        if (started && (output == 1 || output == 2)) programPwm[output] = value;
    }
};

}  // namespace

ProgramOutcome RunOnSimulator(const std::vector<uint16_t>& words, const ProgramInputs& inputs, uint64_t maxSteps) {
    RecordingSimulator h;
    h.watching = false;
    for (int pin = 0; pin < 8; ++pin) h.sim.SetPin(pin, inputs.pins[size_t(pin)]);
    if (inputs.value) h.sim.SetInputValue(uint8_t(*inputs.value));
    h.sim.LoadWords(words);
    h.sim.Start({inputs.analog[0], inputs.analog[1], inputs.analog[2]});
    h.started = true;

    const int64_t start = h.clock.Now();
    for (const PinChange& c : inputs.changes) {
        h.clock.RunUntil(start + int64_t(c.atMs));
        h.sim.SetPin(c.pin, c.drive);
    }
    // Leaving the program ends RunSteps; a delay begun before it still
    // brings the run back to address 0.
    for (uint64_t steps = 0; steps < maxSteps;) {
        const uint64_t ran = h.RunSteps(maxSteps - steps);
        if (ran == 0) break;
        steps += ran;
    }

    ProgramOutcome out;
    for (uint8_t value : h.printed) out.prints.push_back(std::to_string(value));
    const SimMachine& m = h.sim.m;
    out.pdir = m.SimPdir;
    out.levels = m.PortValue;
    out.pullups = uint8_t(m.SimPullup & ~m.SimPdir);
    out.pwm1 = h.programPwm[1].value_or(0);
    out.pwm2 = h.programPwm[2].value_or(0);
    const bool delaying = h.clock.Enabled(SimTimer::Timer2) && h.clock.Interval(SimTimer::Timer2) > 0;
    out.ended = !h.clock.Enabled(SimTimer::Timer1) && !delaying;
    return out;
}

}  // namespace tarnwick::firmware::testing
