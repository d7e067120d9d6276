// Reset, start and stop, single steps and the end of a delay.
#include "sim/Simulator.h"

namespace tarnwick {

// Timer1Off also ends any batch of RunTimer1Ticks. SimB, RAM, stack, n, m, SimImp and the pins are
// left as they are.
void Simulator::Reset() {
    events_.SetTimerEnabled(SimTimer::Timer2, false);
    // After a reset, every step comes 100 ms after Timer1 is switched on.
    events_.SetTimerInterval(SimTimer::Timer1, 100);
    Timer1Off();
    m.SimPC = 0;
    m.SimSP = 0;
    m.SimStepMode = false;
    m.SimPdir = 0;
    m.SimPout = 0;
    m.SimPullup = 0;
    m.SimA = 0;
    m.SimC = 0;
    m.SimD = 0;
    for (int input = 0; input < 3; ++input) SetAnalog(input, 50);
    // 5, not 0.
    events_.PwmChanged(1, 5);
    events_.PwmChanged(2, 5);
}

void Simulator::ClearPort() {
    m.SimPdir = 0;
    m.SimPout = 0;
    m.SimPullup = 0;
    PortCheck();
    m.SimStepMode = false;
}

void Simulator::Start(const AnalogInputs& analog) {
    Reset();
    ClearPort();
    running_ = true;
    // Reset left Timer1 off, so switching it on here starts a full interval: a restart at 10000
    // steps at 10100. Given analog values replace Reset's 50, so {200} sets AD0 only.
    events_.SetTimerEnabled(SimTimer::Timer1, true);
    events_.SetTimerEnabled(SimTimer::Timer2, false);
    for (int input = 0; input < 3; ++input)
        if (analog[input]) SetAnalog(input, *analog[input]);
}

void Simulator::Stop() {
    Reset();
    ClearPort();
    StopTransition();
}

void Simulator::StopTransition() {
    Timer1Off();
    events_.SetTimerEnabled(SimTimer::Timer2, false);
    running_ = false;
}

// The first call arms Timer3 and step mode. The second drops Timer3 and switches Timer1 on, and
// step mode switches it off again after one instruction.
void Simulator::SingleStep() {
    if (!stepPending_) {
        stepPending_ = true;
        m.SimStepMode = true;
        events_.SetTimerEnabled(SimTimer::Timer3, true);
    } else {
        stepPending_ = false;
        events_.SetTimerEnabled(SimTimer::Timer3, false);
        events_.SetTimerEnabled(SimTimer::Timer1, true);
    }
}

void Simulator::StopStepping() {
    Timer1Off();
    events_.SetTimerEnabled(SimTimer::Timer2, false);
    events_.SetTimerEnabled(SimTimer::Timer3, false);
    stepPending_ = false;  // dropped as if it had been served
}

void Simulator::Timer2Timer() {
    events_.SetTimerEnabled(SimTimer::Timer2, false);
    // The next step comes one Timer1 interval after the delay ends: DelayMs 30 at 100 ends at 130,
    // and the step runs at 230.
    events_.SetTimerEnabled(SimTimer::Timer1, true);
}

}  // namespace tarnwick
