#include "winkit/StartWarmUp.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QStringList>
#include <QThread>

#if defined(__linux__)
#include <dlfcn.h>
#endif
#ifdef WINKIT_SESSION_BUS
#include <QDBusConnection>
#include <cstdlib>
#include <string_view>
#endif

namespace winkit {

namespace {

using FcInitFunction = int (*)();

// The one warm-up filling Qt's font database; it must be done with Qt before
// the application object goes, also when main returns right after creating it.
StartWarmUp* filling = nullptr;

void FinishFilling() {
    if (filling) filling->Finish();
}

// fontconfig's FcInit when Qt's font database is fontconfig's: then Qt has
// loaded the library already. Linking it here as well would only put one more
// library in the way of every symbol the dynamic loader looks up at start.
FcInitFunction LoadedFcInit() {
#if defined(__linux__)
    void* library = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!library) return nullptr;
    const auto init = reinterpret_cast<FcInitFunction>(dlsym(library, "FcInit"));
    dlclose(library);  // drops our reference only: Qt holds the library
    return init;
#else
    return nullptr;
#endif
}

#ifdef WINKIT_SESSION_BUS
// Qt's accessibility bridge, the one that asks for the session bus, comes
// with the desktop platforms only (not with offscreen or minimal).
bool PlatformAsksForSessionBus() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (!platform || !*platform) return true;
    const std::string_view name(platform);
    return name.starts_with("xcb") || name.starts_with("wayland");
}
#endif

}  // namespace

StartWarmUp::StartWarmUp() {
    // Qt takes the first thread that uses it for the main thread: this one,
    // before the bus thread uses Qt (else QApplication warns that it was not
    // created in the main thread).
    QThread::currentThread();
#ifdef WINKIT_SESSION_BUS
    // The connection Qt's accessibility bridge asks for later; it is Qt's
    // shared one, so the bridge finds it made (or found missing).
    if (PlatformAsksForSessionBus()) bus_ = std::thread([] { QDBusConnection::sessionBus(); });
#endif
    const FcInitFunction init = LoadedFcInit();
    if (!init) return;
    fonts_ = std::thread([this, init] {
        init();
        std::unique_lock lock(mutex_);
        read_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return next_ != Next::Wait; });
        if (next_ != Next::Fill) return;
        lock.unlock();
        QFontDatabase::families();
    });
}

void StartWarmUp::Finish() {
    if (filling == this) filling = nullptr;
    if (bus_.joinable()) bus_.join();
    if (!fonts_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        if (next_ == Next::Wait) next_ = Next::Stop;
    }
    changed_.notify_all();
    fonts_.join();
}

void StartWarmUp::ApplicationStarted() {
    if (!fonts_.joinable()) return;
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return read_; });
        next_ = Next::Fill;
    }
    changed_.notify_all();
    filling = this;
    qAddPostRoutine(FinishFilling);
}

}  // namespace winkit
