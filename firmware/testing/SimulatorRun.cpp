// Everything the firmware's tests ask of the simulator goes through here:
// load the words, set the panel, start, run, read the outcome.
#include <algorithm>

#include "firmware/testing/ProgramRun.h"
#include "board/BoardRunner.h"
#include "sim/HeadlessSimulator.h"
#include "sim/PinBoxes.h"

namespace tarnwick::firmware::testing {

namespace {

// The simulator with the program's output kept: "Print A" and the PWM bars
// as steps write them (loading and resetting write them too).
class RecordingSimulator : public HeadlessSimulator {
public:
    bool stepping = false;
    std::vector<std::string> prints;
    std::optional<uint8_t> pwm[3];

    void SetEdit8(const std::string& text) override {
        HeadlessSimulator::SetEdit8(text);
        if (stepping) prints.push_back(text);
    }
    void SetProgressBar(int bar, uint8_t position) override {
        HeadlessSimulator::SetProgressBar(bar, position);
        if (stepping && (bar == 1 || bar == 2)) pwm[bar] = position;
    }
};

void Drive(Simulator& sim, int pin, PinDrive drive) {
    switch (drive) {
    case PinDrive::High: sim.CheckBoxChange(HighBox(pin), true); break;
    case PinDrive::Low: sim.CheckBoxChange(LowBox(pin), true); break;
    case PinDrive::Open:
        sim.CheckBoxChange(HighBox(pin), false);
        sim.CheckBoxChange(LowBox(pin), false);
        break;
    }
}

}  // namespace

ProgramOutcome RunOnSimulator(const std::vector<uint16_t>& words, const ProgramInputs& inputs, uint64_t maxSteps) {
    RecordingSimulator h;
    h.watching = false;
    for (int pin = 0; pin < 8; ++pin) Drive(h.sim, pin, inputs.pins[pin]);
    if (inputs.value) h.sim.SetInputValue(uint8_t(*inputs.value));
    h.listing = board::ListingOf(words);
    h.Load();
    h.sim.Button9Click();  // start: the reset puts the sliders to 50
    for (int i = 0; i < 3; ++i) h.sim.TrackBarChange(i + 1, inputs.analog[i]);

    h.stepping = true;
    const int64_t start = h.clock.Now();
    std::vector<PinChange> changes = inputs.changes;
    std::stable_sort(changes.begin(), changes.end(), [](auto& a, auto& b) { return a.atMs < b.atMs; });
    for (const PinChange& c : changes) {
        h.clock.RunUntil(start + int64_t(c.atMs));
        Drive(h.sim, c.pin, c.drive);
    }
    // A step that leaves the program opens a message box and ends RunSteps;
    // a delay begun before it still brings the run back to address 0.
    for (uint64_t steps = 0; steps < maxSteps;) {
        const uint64_t ran = h.RunSteps(maxSteps - steps);
        if (ran == 0) break;
        steps += ran;
    }

    ProgramOutcome out;
    out.prints = h.prints;
    const SimMachine& m = h.sim.m;
    out.pdir = m.SimPdir;
    out.levels = m.PortValue;
    out.pullups = uint8_t(m.SimPullup & ~m.SimPdir);
    out.pwm1 = h.pwm[1].value_or(0);
    out.pwm2 = h.pwm[2].value_or(0);
    const bool delaying = h.clock.Enabled(SimTimer::Timer2) && h.clock.Interval(SimTimer::Timer2) > 0;
    out.ended = !h.clock.Enabled(SimTimer::Timer1) && !delaying;
    return out;
}

}  // namespace tarnwick::firmware::testing
