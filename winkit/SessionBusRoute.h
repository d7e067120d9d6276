#pragma once
// How libdbus will reach the D-Bus session bus of this process, told without
// reaching it. Qt's accessibility bridge asks for that bus while the first
// window is built; where libdbus would start a fork that cannot succeed, the
// start can spare it (see StartWarmUp).
#include <functional>
#include <string>

namespace winkit {

enum class SessionBusRoute {
    Known,        // DBUS_SESSION_BUS_ADDRESS, or the user's bus socket in XDG_RUNTIME_DIR
    Autolaunch,   // none known, dbus-launch is installed: libdbus may start a bus
    Unreachable,  // none known, no dbus-launch: libdbus would fork and exec in vain
    NoDisplay,    // none known, no DISPLAY: libdbus gives up at once
};

// What the route depends on: the process environment and two file checks.
struct BusSurroundings {
    std::function<const char*(const char*)> variable;         // nullptr when not set
    std::function<bool(const std::string&)> isOwnSocket;      // a socket owned by this user
    std::function<bool(const std::string&)> isExecutableFile;
};

// The order libdbus follows: the address variable, the user bus socket,
// then the X11 autolaunch, which runs dbus-launch from /usr/bin or else
// along PATH (/bin:/usr/bin when PATH is not set).
SessionBusRoute RouteToSessionBus(const BusSurroundings& surroundings);

// This process's environment and file system.
BusSurroundings ThisProcessSurroundings();

}  // namespace winkit
