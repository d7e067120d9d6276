#include "sim/HeadlessSimulator.h"

namespace tarnwick {

HeadlessSimulator::HeadlessSimulator() {
    clock.SetHandler(SimTimer::Timer1, [this] { sim.Timer1Timer(); });
    clock.SetHandler(SimTimer::Timer2, [this] { sim.Timer2Timer(); });
    clock.SetHandler(SimTimer::Timer3, [this] { sim.Button10Click(); });
    clock.SetInterval(SimTimer::Timer3, 300);
    sim.FormCreate();
}

void HeadlessSimulator::Load() {
    struct Copy {
        HeadlessSimulator& h;
        ~Copy() { h.ProgramLength = h.sim.ProgramLength(); }
    } copy{*this};
    sim.LoadListing(listing);
}

uint64_t HeadlessSimulator::RunSteps(uint64_t count) {
    const uint64_t start = sim.StepCount;
    const size_t messagesBefore = messages.size();
    while (sim.StepCount - start < count && messages.size() == messagesBefore) {
        const uint64_t inARow = clock.TicksInARow(SimTimer::Timer1, count - (sim.StepCount - start));
        if (inARow == 0) {
            if (!clock.FireNext()) break;
            continue;
        }
        sim.RunTimer1Ticks(clock, inARow);
    }
    return sim.StepCount - start;
}

void HeadlessSimulator::SetTimerEnabled(SimTimer timer, bool enabled) { clock.SetEnabled(timer, enabled); }

void HeadlessSimulator::SetTimerInterval(SimTimer timer, int32_t ms) { clock.SetInterval(timer, ms); }

void HeadlessSimulator::SetProgressBar(int bar, uint8_t position) {
    if (bar == 1 || bar == 2) progressBar[bar] = position;
}

void HeadlessSimulator::SetPinCaption(int pin, const std::string& caption) {
    if (pin >= 0 && pin < 8) pinCaption[pin] = caption;
}

}  // namespace tarnwick
