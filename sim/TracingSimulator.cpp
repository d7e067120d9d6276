#include "sim/TracingSimulator.h"

#include "sim/StateText.h"

namespace tarnwick {

void TracingSimulator::StepBegan(int32_t address) {
    HeadlessSimulator::StepBegan(address);
    inStep_ = true;
    printed_.reset();
}

// "Print A", the port and the PWM outputs change before the step's state
// line; their lines follow it.
void TracingSimulator::StepEnded() {
    HeadlessSimulator::StepEnded();
    inStep_ = false;
    if (!out_ || outputFailed_) return;
    std::ostream& out = *out_;
    out << StepLine(sim.LastStepAddress, sim.m) << '\n';
    if (printed_) out << "Print " << int(*printed_) << '\n';
    if (!pendingPort_.empty()) out << pendingPort_ << '\n';
    if (!pendingPwm_.empty()) out << pendingPwm_ << '\n';
    pendingPort_.clear();
    pendingPwm_.clear();
    if (!out) StopRun();
}

void TracingSimulator::PortChanged() {
    HeadlessSimulator::PortChanged();
    if (!inStep_ || !lines_.port) return;
    std::string line = PortLine(sim.m);
    if (line == lastPort_) return;
    lastPort_ = line;
    pendingPort_ = std::move(line);
}

void TracingSimulator::PwmChanged(int output, uint8_t value) {
    const bool changed = (output == 1 || output == 2) && pwm[size_t(output)] != value;
    HeadlessSimulator::PwmChanged(output, value);
    if (inStep_ && lines_.pwm && changed) pendingPwm_ = "PWM" + std::to_string(output) + " = " + std::to_string(value);
}

// No further line is written. Unless the run is to go on without its trace,
// no further step runs either: every timer that would bring one is off.
void TracingSimulator::StopRun() {
    outputFailed_ = true;
    if (lines_.keepRunningWhenUnwritable)
        watching = false;  // nothing is shown any more, so nothing is looked at
    else
        sim.StopStepping();
}

}  // namespace tarnwick
