#pragma once
// Two steps before the editor's window is shown take long and need no window,
// so they run on threads of their own while Qt starts:
// - The first line edit lays out its text at creation, which needs Qt's font
//   database: reading the system's font configuration (fontconfig's FcInit,
//   a few dozen XML files) and listing the fonts.
// - The first scroll bar asks whether accessibility is on, and Qt's
//   accessibility bridge then connects to the D-Bus session bus, waiting for
//   it. Without a session bus (a bare X server) D-Bus first tries to start
//   one: a fork and an exec of dbus-launch. Where dbus-launch is not
//   installed, that attempt is spared (see SessionBusRoute).
// Both are started here before the QApplication; the font database is filled
// once it exists. Where Qt does not use fontconfig, or has no D-Bus, the
// respective step is left to Qt.
#include <thread>

namespace winkit {

class StartWarmUp {
public:
    // Starts reading the font configuration and connecting to the session
    // bus. Create it before the QApplication and before any other thread:
    // it may set the session bus address in the environment.
    StartWarmUp();
    ~StartWarmUp() { Finish(); }
    StartWarmUp(const StartWarmUp&) = delete;
    StartWarmUp& operator=(const StartWarmUp&) = delete;

    // Call right after the QApplication is created, before any widget:
    // waits until the font configuration is read (fontconfig does not wait
    // for a reading in progress, it starts a second one), then fills Qt's
    // font database on a thread, which Qt guards itself, and lays out a
    // character there.
    void ApplicationStarted();

    // Waits for the threads. Also run when the application object is
    // destroyed, as both threads use Qt.
    void Finish();

private:
    std::thread fonts_;
    std::thread bus_;
};

}  // namespace winkit
