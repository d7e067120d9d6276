#pragma once
// Two steps before the editor's window is shown take long and need no window,
// so they run on threads of their own while Qt starts:
// - The first line edit lays out its text at creation, which needs Qt's font
//   database: reading the system's font configuration (fontconfig's FcInit,
//   a few dozen XML files) and listing the fonts.
// - The first scroll bar asks whether accessibility is on, and Qt's
//   accessibility bridge then connects to the D-Bus session bus, waiting for
//   it. Without a session bus (a bare X server) D-Bus first tries to start
//   one: a fork and an exec of dbus-launch.
// Both are started here before the QApplication; the font database is filled
// once it exists. Where Qt does not use fontconfig, or has no D-Bus, the
// respective step is left to Qt.
#include <condition_variable>
#include <mutex>
#include <thread>

namespace winkit {

class StartWarmUp {
public:
    // Starts reading the font configuration and connecting to the session
    // bus. Create it before the QApplication.
    StartWarmUp();
    ~StartWarmUp() { Finish(); }
    StartWarmUp(const StartWarmUp&) = delete;
    StartWarmUp& operator=(const StartWarmUp&) = delete;

    // Call right after the QApplication is created, before any widget:
    // waits until the font configuration is read (fontconfig does not wait
    // for a reading in progress, it starts a second one), then lets the
    // thread fill Qt's font database, which Qt guards itself.
    void ApplicationStarted();

    // Waits for the threads (stopping the font thread if ApplicationStarted
    // was not called). Also run when the application object is destroyed.
    void Finish();

private:
    enum class Next { Wait, Fill, Stop };

    std::mutex mutex_;
    std::condition_variable changed_;
    bool read_ = false;
    Next next_ = Next::Wait;
    std::thread fonts_;
    std::thread bus_;
};

}  // namespace winkit
