#pragma once
// The simulator machine run in real time, as the board runs a program: a
// delay takes its real duration; between delays the machine executes
// `speed` instructions per second (0: as fast as it goes). "Print A" goes
// out as the decimal value and CR.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "sim/HeadlessSimulator.h"

namespace tarnwick::board {

using BoardClock = std::chrono::steady_clock;

// How the panel's pins and sliders stand while the board runs.
struct BoardPanel {
    enum class Pin { Open, High, Low };
    std::array<Pin, 8> pins{};               // D0..D7
    std::array<std::optional<int>, 3> ad{};  // AD0..AD2; unset: the panel's 50
};

class BoardRunner {
public:
    // `send` gets the bytes the board sends. `trace`, when given, gets the
    // ending of each run ("End", the simulator's message, "Paused") and each
    // change of the port; the simulator prints the steps themselves.
    BoardRunner(HeadlessSimulator& h, const BoardPanel& panel, int64_t speed,
                std::function<void(const std::string&)> send, std::ostream* trace = nullptr);

    // Loads the words into program memory and starts them from address 0,
    // as "simulate" and then "start" do; an empty program stops the machine.
    void Start(const std::vector<uint16_t>& words, BoardClock::time_point now);
    void Pause(BoardClock::time_point now);
    void Go(BoardClock::time_point now);
    // The low 8 bits become what "Input A" reads.
    void SetValue(int64_t value) { h_.sim.SetInputValue(uint8_t(uint64_t(value) & 0xFF)); }

    // Runs whatever is due by `now`. Returns when it next has work
    // (time_point::max() while nothing runs, `now` when it runs flat out).
    BoardClock::time_point Advance(BoardClock::time_point now);

    bool Running() const { return running_; }
    bool Paused() const { return paused_; }

    // From the simulator's hooks: true only while the machine steps, so that
    // loading and resetting are neither sent nor traced.
    bool Stepping() const { return stepping_; }
    // Edit8 written by a step: "Print A".
    void Printed(const std::string& text) { send_(text + "\r"); }
    // The port as a step left it; a change is traced after the step's line.
    void PortShown(const PortDisplay& display);
    void StepShown();

private:
    void AfterStop(BoardClock::time_point now);
    BoardClock::time_point NextStepTime() const;  // at the set speed
    void RestartPace(BoardClock::time_point now) {
        paceStart_ = now;
        paceSteps_ = 0;
    }

    HeadlessSimulator& h_;
    BoardPanel panel_;
    int64_t speed_;
    std::function<void(const std::string&)> send_;
    std::ostream* trace_;

    bool running_ = false;
    bool paused_ = false;
    bool stepping_ = false;
    bool inDelay_ = false;
    BoardClock::time_point delayEnd_{};
    BoardClock::time_point pausedAt_{};
    BoardClock::time_point paceStart_{};
    uint64_t paceSteps_ = 0;  // steps run since paceStart_
    std::string lastPort_;
    std::string pendingPort_;
};

// The simulator with its output routed to a BoardRunner: Base is
// HeadlessSimulator, or a class derived from it such as the command-line
// tool's tracing simulator.
template <class Base>
class BoardSimulator : public Base {
public:
    using Base::Base;
    BoardRunner* runner = nullptr;

    void SetEdit8(const std::string& text) override {
        if (!stepping()) return HeadlessSimulator::SetEdit8(text);
        Base::SetEdit8(text);
        runner->Printed(text);
    }
    void SetLabel8(const std::string& caption) override {
        if (!stepping()) return HeadlessSimulator::SetLabel8(caption);
        Base::SetLabel8(caption);
        runner->StepShown();
    }
    void ShowPort(const PortDisplay& display) override {
        Base::ShowPort(display);
        if (stepping()) runner->PortShown(display);
    }

private:
    bool stepping() const { return runner && runner->Stepping(); }
};

// The listing the editor would hold for these words: one instruction line
// per word between the header and the footer.
std::vector<std::string> ListingOf(const std::vector<uint16_t>& words);

}  // namespace tarnwick::board
