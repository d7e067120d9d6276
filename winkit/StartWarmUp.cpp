#include "winkit/StartWarmUp.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QThread>

#if defined(__linux__)
#include <dlfcn.h>
#endif
#ifdef WINKIT_SESSION_BUS
#include <QDBusConnection>
#include <cstdlib>
#include <string_view>

#include "winkit/SessionBusRoute.h"
#endif

namespace winkit {

namespace {

using FcInitFunction = int (*)();

// The warm-up whose threads use Qt: they must be done before the application
// object goes, also when main returns right after creating it.
StartWarmUp* started = nullptr;

void FinishStarted() {
    if (started) started->Finish();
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
    if (PlatformAsksForSessionBus()) {
        switch (RouteToSessionBus(ThisProcessSurroundings())) {
        case SessionBusRoute::Known:
        case SessionBusRoute::Autolaunch:
            // The connection Qt's accessibility bridge asks for later; it is
            // Qt's shared one, so the bridge finds it made (or found missing).
            bus_ = std::thread([] { QDBusConnection::sessionBus(); });
            break;
        case SessionBusRoute::Unreachable:
            // libdbus would fork this whole process only to find dbus-launch
            // missing. The fork alone costs the start milliseconds: afterwards
            // each page the program writes to is copied once. An address no
            // transport takes gives the same answer, no bus, at once. Set
            // here, before any other thread reads the environment.
            setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
            break;
        case SessionBusRoute::NoDisplay:
            break;
        }
    }
#endif
    if (const FcInitFunction init = LoadedFcInit()) fonts_ = std::thread(init);
}

void StartWarmUp::Finish() {
    if (started == this) started = nullptr;
    if (bus_.joinable()) bus_.join();
    if (fonts_.joinable()) fonts_.join();
}

void StartWarmUp::ApplicationStarted() {
    started = this;
    qAddPostRoutine(FinishStarted);
    if (!fonts_.joinable()) return;
    fonts_.join();
    fonts_ = std::thread([] {
        QFontDatabase::families();
        // The first text laid out also needs the fonts that stand in for
        // characters a font lacks. Qt finds them once, fontconfig sorting
        // every font, and keeps them for all threads: measuring a character
        // here leaves them ready.
        QFontMetrics(QGuiApplication::font()).horizontalAdvance(QLatin1Char('0'));
    });
}

}  // namespace winkit
