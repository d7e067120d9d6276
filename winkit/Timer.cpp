/*
 * Each setter skips an unchanged value, otherwise stores it and calls apply, which starts or stops
 * the QTimer from both fields.
 */
#include "winkit/Timer.h"

namespace winkit {

Timer::Timer(int intervalMs, bool enabled, QObject* parent)
    : QObject(parent), interval_(intervalMs), enabled_(enabled) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Timer::tick);
    apply();
}

void Timer::setInterval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    apply();
}

void Timer::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    apply();
}

void Timer::apply() {
    // start restarts a running timer, so a new interval begins a full period.
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);
    else
        timer_.stop();
}

}  // namespace winkit
