#pragma once
// The editor's first line edit lays out its text at creation, and that needs
// Qt's font database: reading the system's font configuration (fontconfig's
// FcInit, a few dozen XML files) and listing the fonts. That is the largest
// single step before the window is shown, and it needs no window: it runs on
// a thread of its own while Qt starts, so the window is built on a database
// that is ready or nearly so. Where Qt does not use fontconfig this does
// nothing.
#include <condition_variable>
#include <mutex>
#include <thread>

namespace winkit {

class FontWarmUp {
public:
    // Starts reading the font configuration. Create it before the
    // QApplication.
    FontWarmUp();
    ~FontWarmUp() { Finish(); }
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // Call right after the QApplication is created, before any widget:
    // waits until the configuration is read (fontconfig does not wait for a
    // reading in progress, it starts a second one), then lets the thread
    // fill Qt's font database, which Qt guards itself, and look up the
    // default font's fallbacks.
    void ApplicationStarted();

    // Waits for the thread (stopping it if ApplicationStarted was not called).
    // Also run when the application object is destroyed.
    void Finish();

private:
    enum class Next { Wait, Fill, Stop };

    std::mutex mutex_;
    std::condition_variable changed_;
    bool read_ = false;
    Next next_ = Next::Wait;
    std::thread reader_;
};

}  // namespace winkit
