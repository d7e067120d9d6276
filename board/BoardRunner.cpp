#include "board/BoardRunner.h"

#include <cstdio>

#include "sim/PinBoxes.h"

namespace tarnwick::board {

namespace {

// Flat out, the machine runs this many steps between looks at the port.
constexpr uint64_t kFlatOutBurst = 50000;
// At most this many steps at once when catching up after a stall.
constexpr uint64_t kMaxCatchUp = 1000000;

}  // namespace

std::vector<std::string> ListingOf(const std::vector<uint16_t>& words) {
    std::vector<std::string> lines{kHeader};
    lines.reserve(words.size() + 2);
    for (uint16_t w : words) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "0x%04X  ", unsigned(w));
        lines.push_back(buf);
    }
    lines.push_back(kFooter);
    return lines;
}

BoardRunner::BoardRunner(HeadlessSimulator& h, const BoardPanel& panel, int64_t speed,
                         std::function<void(const std::string&)> send, std::ostream* trace)
    : h_(h), panel_(panel), speed_(speed), send_(std::move(send)), trace_(trace) {
    // The pins as a user ticks the boxes.
    for (int k = 0; k < 8; ++k) {
        if (panel_.pins[k] == BoardPanel::Pin::High) h_.sim.CheckBoxChange(HighBox(k), true);
        if (panel_.pins[k] == BoardPanel::Pin::Low) h_.sim.CheckBoxChange(LowBox(k), true);
    }
}

void BoardRunner::Start(const std::vector<uint16_t>& words, BoardClock::time_point now) {
    h_.sim.StopStepping();
    running_ = false;
    paused_ = false;
    inDelay_ = false;
    if (!h_.sim.HasEnded()) h_.sim.Button9Click();  // stop the run that is on
    if (words.empty()) return;
    h_.listing = ListingOf(words);
    h_.Load();
    h_.sim.Button9Click();  // start: resets the machine and the sliders
    for (int k = 0; k < 3; ++k)
        if (panel_.ad[k]) h_.sim.TrackBarChange(k + 1, *panel_.ad[k]);
    h_.messages.clear();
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
    if (inDelay_) {
        if (now < delayEnd_) return delayEnd_;
        inDelay_ = false;
        h_.sim.Timer2Timer();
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
    stepping_ = true;
    const uint64_t ran = h_.sim.RunTimer1Ticks(h_.clock, want);
    stepping_ = false;
    paceSteps_ += ran;
    if (!h_.clock.Enabled(SimTimer::Timer1)) {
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
    if (h_.clock.Enabled(SimTimer::Timer2)) {
        const int64_t ms = h_.clock.Interval(SimTimer::Timer2);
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
    if (trace_) *trace_ << (h_.messages.empty() ? std::string("End") : h_.messages.front()) << std::endl;
    h_.messages.clear();
}

void BoardRunner::PortShown(const PortDisplay& display) {
    std::string line = display.Label4 + "  " + display.Label20 + "  " + display.Label21;
    if (line == lastPort_) return;
    lastPort_ = line;
    pendingPort_ = std::move(line);
}

void BoardRunner::StepShown() {
    if (!trace_ || pendingPort_.empty()) return;
    *trace_ << pendingPort_ << '\n';
    pendingPort_.clear();
}

}  // namespace tarnwick::board
