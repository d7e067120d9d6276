#include "cli/TracingSimulator.h"

namespace tarnwick::cli {

// "Print A" runs before the step shows its state line, so its value waits
// for that line.
void TracingSimulator::SetEdit8(const std::string& text) {
    HeadlessSimulator::SetEdit8(text);
    printed_ = tracing;
}

void TracingSimulator::SetLabel8(const std::string& caption) {
    HeadlessSimulator::SetLabel8(caption);
    if (!tracing) return;
    out_ << label1 << '\t' << caption << '\n';
    if (printed_) out_ << "Print " << edit8 << '\n';
    printed_ = false;
    if (!out_) StopRun();
}

// No further step runs: every timer that would bring one is off.
void TracingSimulator::StopRun() {
    outputFailed_ = true;
    tracing = false;
    sim.StopStepping();
    SetTimerEnabled(SimTimer::Timer2, false);
    SetTimerEnabled(SimTimer::Timer3, false);
}

}  // namespace tarnwick::cli
