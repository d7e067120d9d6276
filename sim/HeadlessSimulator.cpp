/*
 * Connects the virtual clock to the simulator's timer handlers and drives runs of steps. RunSteps
 * hands each unbroken run of Timer1 ticks to the simulator in one call and fires any other due
 * tick singly. It stops on the step count, on a change in leftProgram, or when no tick is due.
 */
#include "sim/HeadlessSimulator.h"

namespace tarnwick {

HeadlessSimulator::HeadlessSimulator() {
    clock.SetHandler(SimTimer::Timer1, [this] { sim.Timer1Timer(); });
    clock.SetHandler(SimTimer::Timer2, [this] { sim.Timer2Timer(); });
    clock.SetHandler(SimTimer::Timer3, [this] { sim.SingleStep(); });
    clock.SetInterval(SimTimer::Timer3, 300);
    sim.Reset();
}

ListingLoad HeadlessSimulator::Load() {
    ListingLoad load = sim.LoadListing(listing);
    ProgramLength = load.programLength;
    return load;
}

uint64_t HeadlessSimulator::RunSteps(uint64_t count) {
    const uint64_t start = sim.StepCount;
    const uint64_t leftBefore = leftProgram;
    // A LeftProgram report raises leftProgram and ends the run even if steps remain.
    while (sim.StepCount - start < count && leftProgram == leftBefore) {
        const uint64_t inARow = clock.TicksInARow(SimTimer::Timer1, count - (sim.StepCount - start));
        if (inARow == 0) {
            if (!clock.FireNext()) break;
            continue;
        }
        sim.RunTimer1Ticks(clock, inARow);
    }
    return sim.StepCount - start;
}

void HeadlessSimulator::PwmChanged(int output, uint8_t value) {
    if (output == 1 || output == 2) pwm[size_t(output)] = value;
}

}  // namespace tarnwick
