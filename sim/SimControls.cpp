// Reset, start/stop, Step and the end of a delay.
#include "sim/Simulator.h"

namespace tarnwick {

void Simulator::FormCreate() {
    hooks_.SetTimerEnabled(SimTimer::Timer2, false);
    hooks_.SetTimerInterval(SimTimer::Timer1, 100);
    Timer1Off();
    hooks_.SetLabel1("");
    hooks_.SetLabel8("");
    m.SimPC = 0;
    m.SimSP = 0;
    m.SimStepMode = false;
    m.SimPdir = 0;
    m.SimPout = 0;
    m.SimPullup = 0;
    m.SimA = 0;
    m.SimC = 0;
    m.SimD = 0;
    panel.Button10Enabled = false;
    for (int bar = 1; bar <= 3; ++bar) TrackBarChange(bar, 50);
    hooks_.SetProgressBar(1, 5);
    hooks_.SetProgressBar(2, 5);
}

void Simulator::Button9Click() {
    FormCreate();
    m.SimPdir = 0;
    m.SimPout = 0;
    m.SimPullup = 0;
    PortCheck();
    m.SimStepMode = false;
    panel.Button10Enabled = true;
    if (panel.Button9Tag == 0) {
        StopTransition();
    } else {
        panel.Button9Caption = "Stop";
        panel.Button9Tag = 0;
        panel.Button9Width = 25;
        hooks_.SetTimerEnabled(SimTimer::Timer1, true);
        hooks_.SetTimerEnabled(SimTimer::Timer2, false);
    }
}

void Simulator::StopTransition() {
    Timer1Off();
    hooks_.SetTimerEnabled(SimTimer::Timer2, false);
    panel.Button9Caption = "Start";
    panel.Button9Tag = 1;
    panel.Button9Width = 30;
}

void Simulator::Button10Click() {
    if (panel.Button10Tag == 0) {
        panel.Button10Tag = 1;
        panel.Button10Width = 30;
        m.SimStepMode = true;
        hooks_.SetTimerEnabled(SimTimer::Timer3, true);
    } else {
        panel.Button10Tag = 0;
        panel.Button10Width = 25;
        hooks_.SetTimerEnabled(SimTimer::Timer3, false);
        hooks_.SetTimerEnabled(SimTimer::Timer1, true);
    }
}

void Simulator::StopStepping() {
    Timer1Off();
    hooks_.SetTimerEnabled(SimTimer::Timer2, false);
    hooks_.SetTimerEnabled(SimTimer::Timer3, false);
    if (panel.Button10Tag != 0) {
        // The pending Step is dropped as if it had been served.
        panel.Button10Tag = 0;
        panel.Button10Width = 25;
    }
}

void Simulator::Timer2Timer() {
    hooks_.SetTimerEnabled(SimTimer::Timer2, false);
    hooks_.SetTimerEnabled(SimTimer::Timer1, true);
}

}  // namespace tarnwick
