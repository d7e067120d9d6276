#pragma once
// What the machine reports while it runs. The simulator window turns these
// events into its controls; the headless simulator records them, the
// command-line trace prints them and the virtual board sends "Print A" out.
#include <cstdint>
#include <string>

namespace tarnwick {

// The machine's three timers: Timer1 steps, Timer2 ends a delay, Timer3
// releases a single step.
enum class SimTimer { Timer1, Timer2, Timer3 };

inline const std::string kProgramLeftMessage =
    "Programmfehler: Es wurde eine Zeile außerhalb des aktuellen Programms aufgerufen";

class SimEvents {
public:
    virtual ~SimEvents() = default;

    // False when nobody looks: steps then report neither their beginning and
    // end nor port changes, which keeps long headless runs cheap. Everything
    // else below is reported either way.
    virtual bool Watching() const = 0;

    // Watched only. A step is about to execute the instruction at `address`;
    // then it has executed it (the registers as it left them, before the
    // program counter moves on).
    virtual void StepBegan(int32_t /*address*/) {}
    virtual void StepEnded() {}
    // Watched only: PortCheck derived new pin levels (PortInput, PortOutput,
    // PortValue) from the port registers and the outside levels.
    virtual void PortChanged() {}

    // "Print A" printed `value`.
    virtual void Printed(uint8_t /*value*/) {}
    // PWM output 1 or 2 was set: by "PWM1 = ", "PWM2 = ", their "= A"
    // forms, or the reset's 5.
    virtual void PwmChanged(int /*output*/, uint8_t /*value*/) {}
    // "Pdir = " wrote the direction register: its 1 bits are the pins the
    // program made outputs.
    virtual void DirectionSet(uint8_t /*outputs*/) {}
    // "End" stopped the machine (and ended the run, if one was on).
    virtual void Ended() {}
    // The program counter left the program: the machine stopped at address 0.
    virtual void LeftProgram() {}

    // The timers. Like a toolkit's timers: switching on a timer that is
    // already on changes nothing, a new interval restarts a running timer,
    // an interval of 0 never fires.
    virtual void SetTimerEnabled(SimTimer timer, bool enabled) = 0;
    virtual void SetTimerInterval(SimTimer timer, int32_t ms) = 0;
};

}  // namespace tarnwick
