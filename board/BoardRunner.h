#pragma once
// The simulator machine run in real time, as the board runs a program: a
// delay takes its real duration; between delays the machine executes
// `speed` instructions per second (0: as fast as it goes). "Print A" goes
// out as the decimal value and CR.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "link/WireProtocol.h"
#include "sim/Simulator.h"
#include "sim/TracingSimulator.h"

namespace tarnwick::board {

using BoardClock = std::chrono::steady_clock;

// How the pins and analog inputs stand while the board runs.
struct BoardPanel {
    std::array<PinLevel, 8> pins{};  // D0..D7
    AnalogInputs ad{};                // AD0..AD2; unset: the start's 50
};

class BoardRunner {
public:
    // `send` gets the bytes the board sends and tells whether they are all
    // on their way; when not, the machine holds after the step that printed
    // until the next Advance, which the caller makes only once the line has
    // gone out. `trace`, when given, gets each step as `run` prints it, each
    // change of the port after the step's line, and the ending of each run
    // ("End", the simulator's message, "Paused"); a trace that cannot be
    // written any more ends, the board goes on.
    using Send = std::function<bool(const std::string&)>;
    BoardRunner(const BoardPanel& panel, int64_t speed, Send send, std::ostream* trace = nullptr);

    // Loads the words into program memory and starts them from address 0;
    // an empty program stops the machine.
    void Start(const std::vector<uint16_t>& words, BoardClock::time_point now);
    void Pause(BoardClock::time_point now);
    void Go(BoardClock::time_point now);
    // The low 8 bits become what "Input A" reads.
    void SetValue(int64_t value) { machine_.sim.SetInputValue(uint8_t(uint64_t(value) & 0xFF)); }

    // Runs whatever is due by `now`. Returns when it next has work
    // (time_point::max() while nothing runs, `now` when it runs flat out).
    BoardClock::time_point Advance(BoardClock::time_point now);

    bool Running() const { return running_; }
    bool Paused() const { return paused_; }
    // The machine it runs, for figures and tests.
    const HeadlessSimulator& Machine() const { return machine_; }

private:
    // The traced simulator whose "Print A" leaves the board.
    class SendingMachine : public TracingSimulator {
    public:
        SendingMachine(Send send, std::ostream* trace)
            : TracingSimulator(trace, {.port = true, .keepRunningWhenUnwritable = true}), send_(std::move(send)) {
            watching = trace != nullptr;
        }
        void Printed(uint8_t value) override {
            TracingSimulator::Printed(value);
            if (!send_(std::to_string(value) + wire::kLineEnd)) {
                // As a board's print waits for room on its line.
                outputWaits = true;
                sim.EndRunOfTicks();
            }
        }
        bool outputWaits = false;

    private:
        Send send_;
    };

    void AfterStop(BoardClock::time_point now);
    BoardClock::time_point NextStepTime() const;  // at the set speed
    void RestartPace(BoardClock::time_point now) {
        paceStart_ = now;
        paceSteps_ = 0;
    }

    SendingMachine machine_;
    AnalogInputs ad_;
    int64_t speed_;
    std::ostream* trace_;

    bool running_ = false;
    bool paused_ = false;
    bool inDelay_ = false;
    BoardClock::time_point delayEnd_{};
    BoardClock::time_point pausedAt_{};
    BoardClock::time_point paceStart_{};
    uint64_t paceSteps_ = 0;  // steps run since paceStart_
};

}  // namespace tarnwick::board
