/*
 * Keeps three periodic timers on a virtual millisecond clock. The setters keep each timer's due
 * time. FireNext picks the earliest due tick, moves the time there and runs its handler, and
 * RunUntil repeats that up to a given time. TicksInARow and TickedAt let a caller run a batch of
 * one timer's ticks with the same bookkeeping.
 */
#include "sim/VirtualClock.h"

namespace tarnwick {

void VirtualClock::SetHandler(SimTimer timer, Tick handler) { at(timer).handler = std::move(handler); }

void VirtualClock::SetEnabled(SimTimer timer, bool enabled) {
    Timer& t = at(timer);
    if (enabled && !t.enabled) t.due = now_ + t.interval;
    t.enabled = enabled;
}

void VirtualClock::SetInterval(SimTimer timer, int64_t ms) {
    Timer& t = at(timer);
    // A negative interval becomes 0, which neither FireNext nor TicksInARow ever fires.
    if (ms < 0) ms = 0;
    if (t.interval == ms) return;
    t.interval = ms;
    t.due = now_ + ms;
}

bool VirtualClock::FireNext(int64_t limit) {
    Timer* next = nullptr;
    for (Timer& t : timers_)
        if (t.enabled && t.interval > 0 && t.due <= limit && (!next || t.due < next->due)) next = &t;
    if (!next) return false;
    now_ = next->due;
    // Periodic: the next tick is one interval on, unless the handler
    // switches or re-times the timer.
    next->due = now_ + next->interval;
    if (next->handler) next->handler();
    return true;
}

uint64_t VirtualClock::TicksInARow(SimTimer timer, uint64_t max) const {
    const Timer& t = at(timer);
    if (!t.enabled || t.interval <= 0) return 0;
    uint64_t ticks = max;
    for (size_t i = 0; i < timers_.size(); ++i) {
        const Timer& other = timers_[i];
        if (&other == &t || !other.enabled || other.interval <= 0) continue;
        // Ties go to the lower-numbered timer, as in FireNext.
        const bool winsTies = size_t(timer) < i;
        const int64_t gap = other.due - t.due;
        if (gap < 0 || (gap == 0 && !winsTies)) return 0;
        // Example: Timer1 is due at 300 every 100 and Timer2 is due at 601. The gap is 301 and
        // Timer1 wins ties, so 301 / 100 + 1 = 4 ticks (300, 400, 500, 600).
        const uint64_t before = uint64_t(winsTies ? gap / t.interval : (gap - 1) / t.interval) + 1;
        if (before < ticks) ticks = before;
    }
    return ticks;
}

void VirtualClock::RunUntil(int64_t until) {
    while (FireNext(until)) {
    }
    // The time never moves back when `until` lies before it.
    if (until > now_) now_ = until;
}

}  // namespace tarnwick
