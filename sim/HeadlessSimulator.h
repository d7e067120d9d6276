#pragma once
// The simulator without windows: its three timers on a virtual clock, and
// what the machine reports kept as plain values. Tests, harnesses and the
// command-line tool run programs on it; derive from it to react to events
// as they come (say, print each step).
//
// Driving a program:
//     HeadlessSimulator h;
//     h.sim.LoadWords({0x3C00, 0x4200, 0x4900});  // A = AD0, Print A, End
//     h.sim.SetPin(3, PinLevel::High);             // pins stay as set
//     h.sim.SetInputValue(7);                      // what "Input A" reads
//     h.sim.Start({200});                          // AD0 200; AD1, AD2 the start's 50
//     h.RunSteps(1000);                            // until it ends, at most 1000 steps
//     // h.printed == {200}; !h.sim.Running(); h.sim.m.PortValue, h.pwm[1], ...
// SetPin and SetAnalog also work between runs of steps; a start puts the
// analog inputs back to 50, except those it is given.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Program.h"
#include "sim/SimEvents.h"
#include "sim/Simulator.h"
#include "sim/VirtualClock.h"

namespace tarnwick {

class HeadlessSimulator : public SimEvents {
public:
    // Wires the clock to the timer handlers and resets the machine.
    HeadlessSimulator();
    HeadlessSimulator(const HeadlessSimulator&) = delete;
    HeadlessSimulator& operator=(const HeadlessSimulator&) = delete;

    Simulator sim{*this};
    VirtualClock clock;
    // Whether the steps and port changes are reported (StepBegan,
    // StepEnded, PortChanged); the machine runs the same either way.
    bool watching = true;

    // The editor's listing, for Load.
    std::vector<std::string> listing{kHeader, kFooter};
    int32_t ProgramLength = 0;  // of the last Load

    // What the machine reported. `printed` keeps every value: fine for
    // tests and bounded runs; a long-running user overrides Printed.
    std::vector<uint8_t> printed;
    std::array<uint8_t, 3> pwm{};  // [1] PWM1, [2] PWM2, as last set
    uint8_t outputs = 0;           // the last "Pdir = ": the pins made outputs
    uint64_t stepsBegun = 0;       // watched steps reported
    uint64_t portChanges = 0;      // watched
    uint64_t ends = 0;             // "End" instructions run
    uint64_t leftProgram = 0;      // times the program counter left the program

    // The editor's "simulate" on `listing`.
    ListingLoad Load();

    // Runs the clock until `count` more steps have run, the program has been
    // left or no tick is due any more; returns the steps run. Runs of Timer1
    // ticks with no other tick between them go to Simulator::RunTimer1Ticks,
    // which delivers them as the clock would.
    uint64_t RunSteps(uint64_t count);

    bool Watching() const override { return watching; }
    void StepBegan(int32_t) override { ++stepsBegun; }
    void PortChanged() override { ++portChanges; }
    void Printed(uint8_t value) override { printed.push_back(value); }
    void PwmChanged(int output, uint8_t value) override;
    void DirectionSet(uint8_t pins) override { outputs = pins; }
    void Ended() override { ++ends; }
    void LeftProgram() override { ++leftProgram; }
    void SetTimerEnabled(SimTimer timer, bool enabled) override { clock.SetEnabled(timer, enabled); }
    void SetTimerInterval(SimTimer timer, int32_t ms) override { clock.SetInterval(timer, ms); }
};

}  // namespace tarnwick
