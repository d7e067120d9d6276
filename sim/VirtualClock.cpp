#include "VirtualClock.h"

namespace tarnwick {

void VirtualClock::SetHandler(SimTimer timer, Tick handler) { at(timer).handler = std::move(handler); }

void VirtualClock::SetEnabled(SimTimer timer, bool enabled) {
    Timer& t = at(timer);
    if (enabled && !t.enabled) t.due = now_ + t.interval;
    t.enabled = enabled;
}

void VirtualClock::SetInterval(SimTimer timer, int64_t ms) {
    Timer& t = at(timer);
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

void VirtualClock::RunUntil(int64_t until) {
    while (FireNext(until)) {
    }
    if (until > now_) now_ = until;
}

}  // namespace tarnwick
