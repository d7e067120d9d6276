#pragma once
// The simulator window's logic without the window: the machine, the state
// of the controls it owns, and the handlers.
//
// How a window uses it: it forwards its events to the handlers below
// (button clicks, the three timers' ticks, check-box and slider changes) and
// implements SimHooks for what the machine shows. The control states in
// `panel` (Button9/Button10, check boxes, slider positions) are owned here;
// after every call into the Simulator the window copies them onto its
// widgets, with the widgets' change signals blocked. Since a change handler
// given the state the Simulator already holds does nothing, echoes from the
// widgets are harmless either way.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Opcode.h"
#include "sim/SimHooks.h"
#include "sim/SimMachine.h"

namespace tarnwick {

class VirtualClock;

inline const std::string kProgramLeftMessage =
    "Programmfehler: Es wurde eine Zeile außerhalb des aktuellen Programms aufgerufen";

struct SimPanel {
    int Button9Tag = 1;  // 1: next click starts, 0: next click stops
    std::string Button9Caption = "start";
    int Button9Width = 48;
    int Button10Tag = 0;  // 1 while a step is pending (Timer3 on)
    int Button10Width = 42;
    bool Button10Enabled = true;
    // Indexed by control number: CheckBox9..16 Low row D0..D7,
    // CheckBox17..24 High row D0..D7; TrackBar1..3 for AD0..AD2.
    std::array<bool, 25> CheckBoxChecked{};
    std::array<int, 4> TrackBarPosition{};
};

class Simulator {
public:
    explicit Simulator(SimHooks& hooks) : hooks_(hooks) {}

    SimMachine m;
    SimPanel panel;

    // Steps run since creation, and the address the last one executed (the
    // number its Label1 shows).
    uint64_t StepCount = 0;
    int32_t LastStepAddress = 0;

    // The named operations for everything outside the simulator window.
    //
    // The editor's "simulate": shows the simulator window, loads the
    // instruction words of `lines` into memory and returns ProgramLength,
    // the number of instruction lines. A ConversionError ends loading at the
    // bad line, after Edit8 and the memory up to there are written; SimEnd
    // and SimPC then keep their old values.
    int32_t LoadListing(const std::vector<std::string>& lines);
    // The count of the last load, also when it ended at a bad line.
    int32_t ProgramLength() const { return programLength_; }
    // The value "Input A" reads: the low 8 bits of the terminal's last value.
    void SetInputValue(uint8_t value) { m.SimInputValue = value; }
    // Halts a run where it stands before the editor changes the listing: the
    // step timer, a pending Step and a running delay all go off, so nothing
    // moves the listing's selection afterwards.
    void StopStepping();
    // No run is on: the start button offers a start (after creation, a
    // stop, or End's stop transition).
    bool HasEnded() const { return panel.Button9Tag != 0; }

    void FormCreate();     // the simulator reset
    void Button9Click();   // start/stop
    void Button10Click();  // Step; also Timer3's tick
    void Timer1Timer();    // one step
    // Delivers up to `count` of `clock`'s Timer1 ticks in a row, each as the
    // clock fires one: the time moves to the tick, then the same step as
    // Timer1Timer runs. Stops after a step that switched Timer1 off (End, a
    // delay, single-step mode, leaving the program); the caller sees to it
    // that no other timer's tick is due before the last. Returns the steps
    // run. With nobody watching it runs flat out.
    uint64_t RunTimer1Ticks(VirtualClock& clock, uint64_t count);
    void Timer2Timer();    // end of a delay

    // CheckBox9Change..CheckBox24Change: box 9..24 now `checked`. Does nothing
    // when the box already is in that state (the toolkit reports changes only).
    void CheckBoxChange(int box, bool checked);
    // TrackBar1Change..TrackBar3Change: slider 1..3 now at `position`.
    void TrackBarChange(int bar, int position);

    void PortCheck();
    void ExecuteInstruction(uint8_t code, uint8_t n);
    void ExecuteInstruction(Op op, uint8_t n) { ExecuteInstruction(uint8_t(op), n); }

private:
    SimHooks& hooks_;
    int32_t programLength_ = 0;
    bool timer1SwitchedOff_ = false;  // for RunTimer1Ticks

    void Timer1Off() {
        timer1SwitchedOff_ = true;
        hooks_.SetTimerEnabled(SimTimer::Timer1, false);
    }
    // The step body: fetch, mark and show when watched, execute, advance,
    // end check. Timer1Timer and RunTimer1Ticks both run exactly this.
    template <bool Watched>
    void Step();
    template <bool Watched>
    uint64_t RunTicks(VirtualClock& clock, uint64_t count);
    // The start and the end of every step, around the instruction.
    void BeginStep() {
        ++StepCount;
        LastStepAddress = m.SimPC;
    }
    void FinishStep() {
        if (m.SimStepMode) Timer1Off();
        m.SimPC += 1;
        if (m.SimPC > m.SimEnd) {
            Timer1Off();
            // Reset before the modal box: ticks may run while it is open.
            m.SimPC = 0;
            hooks_.ShowMessage(kProgramLeftMessage);
        }
    }

    uint8_t& Bm() { return m.SimB[m.SimM & 15]; }
    void JumpTo(uint8_t L) { m.SimPC = int32_t(L) - 1; }
    void Repeat() { m.SimPC -= 1; }
    void Delay(int32_t ms);
    void StopTransition();
    void MarkListingLine();
};

}  // namespace tarnwick
