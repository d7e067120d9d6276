#pragma once
// A timer as the windows expect it: interval 0 never fires
// (a QTimer with interval 0 would fire on every pass of the event loop),
// changing the interval of a running timer restarts its period, and ticks
// arrive through the event loop, also inside a modal dialog's loop.
#include <QObject>
#include <QTimer>

namespace winkit {

class Timer : public QObject {
    Q_OBJECT
public:
    Timer(int intervalMs, bool enabled, QObject* parent = nullptr);

    int interval() const { return interval_; }
    void setInterval(int ms);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on);

signals:
    void tick();

private:
    void apply();

    QTimer timer_;
    int interval_;
    bool enabled_;
};

}  // namespace winkit
