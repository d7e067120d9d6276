#include "board/BoardRunner.h"

namespace tarnwick::board {

namespace {

// Flat out, the machine runs this many steps between looks at the port.
constexpr uint64_t kFlatOutBurst = 50000;
// At most this many steps at once when catching up after a stall.
constexpr uint64_t kMaxCatchUp = 1000000;

}  // namespace

BoardRunner::BoardRunner(const BoardPanel& panel, int64_t speed, Send send, std::ostream* trace)
    : machine_(std::move(send), trace), ad_(panel.ad), speed_(speed), trace_(trace) {
    for (int k = 0; k < 8; ++k) machine_.sim.SetPin(k, panel.pins[size_t(k)]);
}

void BoardRunner::Start(const std::vector<uint16_t>& words, BoardClock::time_point now) {
    Simulator& sim = machine_.sim;
    sim.StopStepping();
    running_ = false;
    paused_ = false;
    inDelay_ = false;
    if (sim.Running()) sim.Stop();
    if (words.empty()) return;
    sim.LoadWords(words);
    sim.Start(ad_);
    machine_.leftProgram = 0;
    running_ = true;
    RestartPace(now);
}

void BoardRunner::Pause(BoardClock::time_point now) {
    if (paused_) return;
    paused_ = true;
    pausedAt_ = now;
}

void BoardRunner::Go(BoardClock::time_point now) {
    if (!paused_) return;
    paused_ = false;
    // A delay goes on where the pause caught it.
    if (inDelay_) delayEnd_ += now - pausedAt_;
    RestartPace(now);
}

BoardClock::time_point BoardRunner::Advance(BoardClock::time_point now) {
    using namespace std::chrono;
    if (!running_ || paused_) return BoardClock::time_point::max();
    if (machine_.outputWaits) {
        // The held line has gone out: the program goes on at its pace from
        // here, without catching up the time it waited.
        machine_.outputWaits = false;
        RestartPace(now);
    }
    if (inDelay_) {
        if (now < delayEnd_) return delayEnd_;
        inDelay_ = false;
        machine_.sim.Timer2Timer();
        RestartPace(now);
    }
    uint64_t want = kFlatOutBurst;
    if (speed_ > 0) {
        // Step k (from 0) of a stretch between delays is due at k / speed s.
        const double elapsed = duration<double>(now - paceStart_).count();
        const uint64_t due = uint64_t(elapsed * double(speed_)) + 1;
        if (due <= paceSteps_) return NextStepTime();
        want = std::min(due - paceSteps_, kMaxCatchUp);
    }
    const uint64_t ran = machine_.sim.RunTimer1Ticks(machine_.clock, want);
    paceSteps_ += ran;
    if (machine_.outputWaits) return BoardClock::time_point::max();
    if (!machine_.clock.Enabled(SimTimer::Timer1)) {
        AfterStop(now);
        return Advance(now);
    }
    if (speed_ == 0) return now;
    return NextStepTime();
}

BoardClock::time_point BoardRunner::NextStepTime() const {
    using namespace std::chrono;
    return paceStart_ + duration_cast<BoardClock::duration>(duration<double>(double(paceSteps_) / double(speed_)));
}

// The step switched the step timer off: a delay, End, or leaving the program.
void BoardRunner::AfterStop(BoardClock::time_point now) {
    if (machine_.clock.Enabled(SimTimer::Timer2)) {
        const int64_t ms = machine_.clock.Interval(SimTimer::Timer2);
        if (ms > 0) {
            inDelay_ = true;
            delayEnd_ = now + std::chrono::milliseconds(ms);
            return;
        }
        // A timer of interval 0 never fires: the window would wait for a button.
        running_ = false;
        if (trace_) *trace_ << "Paused" << std::endl;
        return;
    }
    running_ = false;
    if (trace_) *trace_ << (machine_.leftProgram ? kProgramLeftMessage : std::string("End")) << std::endl;
    machine_.leftProgram = 0;
}

}  // namespace tarnwick::board
