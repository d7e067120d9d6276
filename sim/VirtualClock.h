#pragma once
// Virtual time for the simulator window's three timers, so whole programs
// run in tests and in the command-line tool without real waiting.
#include <array>
#include <cstdint>
#include <functional>

#include "sim/SimEvents.h"

namespace tarnwick {

class VirtualClock {
public:
    using Tick = std::function<void()>;

    void SetHandler(SimTimer timer, Tick handler);

    // The toolkit's timer rules: switching on a timer that is off starts a
    // full interval from now; switching on a running one changes nothing; a
    // new interval restarts a running timer; interval 0 never fires; a
    // timer that is off delivers no tick.
    void SetEnabled(SimTimer timer, bool enabled);
    void SetInterval(SimTimer timer, int64_t ms);
    bool Enabled(SimTimer timer) const { return at(timer).enabled; }
    int64_t Interval(SimTimer timer) const { return at(timer).interval; }

    int64_t Now() const { return now_; }

    // Fires the earliest due tick (ties: Timer1, then Timer2, then Timer3) if
    // it is due no later than `limit`, advancing the time to it. Returns
    // false, leaving the time as it was, when no tick is due by then.
    bool FireNext(int64_t limit = INT64_MAX);
    // Fires every tick due up to `until`, then sets the time to `until`.
    void RunUntil(int64_t until);
    void RunFor(int64_t ms) { RunUntil(now_ + ms); }

    // For callers that run a series of one timer's ticks themselves: how
    // many ticks in a row `timer` has before any other timer's next tick (at
    // most `max`; 0 when it is off or another tick comes first), and the
    // bookkeeping of one such tick at `time`: the time moves there and the
    // timer's next tick is one interval on, as FireNext does before it calls
    // the handler.
    uint64_t TicksInARow(SimTimer timer, uint64_t max) const;
    int64_t Due(SimTimer timer) const { return at(timer).due; }
    void TickedAt(SimTimer timer, int64_t time) {
        now_ = time;
        at(timer).due = time + at(timer).interval;
    }

private:
    struct Timer {
        bool enabled = false;
        int64_t interval = 0;
        int64_t due = 0;
        Tick handler;
    };
    Timer& at(SimTimer t) { return timers_[size_t(t)]; }
    const Timer& at(SimTimer t) const { return timers_[size_t(t)]; }

    std::array<Timer, 3> timers_;
    int64_t now_ = 0;
};

}  // namespace tarnwick
