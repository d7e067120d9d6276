#pragma once
// The simulated board without any window: the machine, its run state and
// the operations that drive it.
//
// Whoever drives it implements SimEvents for what the machine reports and
// delivers the ticks of its three timers: Timer1 to Timer1Timer (one step),
// Timer2 to Timer2Timer (a delay is over), Timer3 to SingleStep. The
// simulator window maps its controls onto these operations; the headless
// simulator runs them on a virtual clock.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Opcode.h"
#include "model/ParseNumber.h"
#include "sim/SimEvents.h"
#include "sim/SimMachine.h"

namespace tarnwick {

class VirtualClock;

// How a pin is driven from outside: not at all, high or low.
enum class PinLevel { Open, High, Low };

// Values to hold the analog inputs AD0..AD2 at instead of the start's 50.
using AnalogInputs = std::array<std::optional<uint8_t>, 3>;

// What loading a listing did.
struct ListingLoad {
    int32_t programLength = 0;  // the instruction lines counted
    // The count and each word loaded, as an upload echoes them:
    // "p3  261 16896 18688 ".
    std::string echo;
    // A line whose word could not be read ended loading there.
    std::optional<ConversionError> failure;
};

class Simulator {
public:
    explicit Simulator(SimEvents& events) : events_(events) {}

    SimMachine m;

    // Steps run since creation, and the address the last one executed.
    uint64_t StepCount = 0;
    int32_t LastStepAddress = 0;

    // Program memory. Both fill it from address 0 (a 257th word lands on 0
    // again) and set SimPC to 0; addresses beyond the program keep what was
    // there. SimEnd becomes the last address of the program.
    void LoadWords(const std::vector<uint16_t>& words);
    // The instruction words of a listing, picked by the word rule; SimEnd
    // follows the counting rule. A failure leaves the words before the bad
    // line in memory and SimEnd and SimPC as they were.
    ListingLoad LoadListing(const std::vector<std::string>& lines);

    // Inputs from outside. The pins and analog inputs survive a reset and a
    // start, except that a start puts the analog inputs back to 50.
    // The value "Input A" reads.
    void SetInputValue(uint8_t value) { m.SimInputValue = value; }
    // Pin 0..7 (D0..D7) driven as `level`; PortCheck when that changes it.
    void SetPin(int pin, PinLevel level);
    PinLevel Pin(int pin) const;
    // Analog input 0..2 (AD0..AD2) at `value`, kept to 0..255.
    void SetAnalog(int input, int value);

    // Run control.
    // Timers off, registers and port registers cleared, analog inputs 50,
    // PWM outputs 5; memory, B registers, n, m and the pins stay.
    void Reset();
    // Resets, clears the port, and runs from address 0 (again, if a run is
    // on), holding the analog inputs that `analog` gives.
    void Start(const AnalogInputs& analog = {});
    // Resets, clears the port and ends the run.
    void Stop();
    // A run is on: started, neither stopped nor ended by "End". It may be
    // halted (single steps, having left the program) or delaying.
    bool Running() const { return running_; }
    // A single step: the first call switches to single-step mode and sets
    // Timer3 going; the second call (normally Timer3's tick) lets Timer1
    // run exactly one instruction.
    void SingleStep();
    bool StepPending() const { return stepPending_; }
    // Halts where it stands: step timer, pending step and delay all off.
    void StopStepping();

    // Timer ticks.
    void Timer1Timer();  // one step
    // Delivers up to `count` of `clock`'s Timer1 ticks in a row, each as the
    // clock fires one: the time moves to the tick, then the same step as
    // Timer1Timer runs. Stops after a step that switched Timer1 off (End, a
    // delay, single-step mode, leaving the program); the caller sees to it
    // that no other timer's tick is due before the last. Returns the steps
    // run. With nobody watching it runs flat out.
    uint64_t RunTimer1Ticks(VirtualClock& clock, uint64_t count);
    // Ends a RunTimer1Ticks after the step under way, with every timer left
    // as it is: for a watcher that has to wait before the machine may go on
    // (a board whose output line is full).
    void EndRunOfTicks() { timer1SwitchedOff_ = true; }
    void Timer2Timer();  // end of a delay

    void PortCheck();
    void ExecuteInstruction(uint8_t code, uint8_t n);
    void ExecuteInstruction(Op op, uint8_t n) { ExecuteInstruction(uint8_t(op), n); }

private:
    SimEvents& events_;
    bool running_ = false;
    bool stepPending_ = false;
    bool timer1SwitchedOff_ = false;  // for RunTimer1Ticks

    void Timer1Off() {
        timer1SwitchedOff_ = true;
        events_.SetTimerEnabled(SimTimer::Timer1, false);
    }
    // The step body: fetch, report when watched, execute, advance, end
    // check. Timer1Timer and RunTimer1Ticks both run exactly this.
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
            // Reset before anyone hears of it: a message box lets ticks run.
            m.SimPC = 0;
            events_.LeftProgram();
        }
    }

    void StoreWord(uint8_t address, int32_t word) {
        m.SimCode[address] = uint8_t(uint32_t(word) >> 8);
        m.SimArg[address] = uint8_t(word);
    }
    // Start and Stop after their reset: the port cleared and derived anew.
    void ClearPort();
    uint8_t& Bm() { return m.SimB[m.SimM & 15]; }
    void JumpTo(uint8_t L) { m.SimPC = int32_t(L) - 1; }
    void Repeat() { m.SimPC -= 1; }
    void Delay(int32_t ms);
    void StopTransition();
};

}  // namespace tarnwick
