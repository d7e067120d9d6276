/*
 * Decides how libdbus would reach the session bus by checking, in libdbus's order, the address
 * variable, the bus socket in XDG_RUNTIME_DIR, DISPLAY and an installed dbus-launch. Every
 * environment read and file check goes through BusSurroundings, so tests can supply their own.
 * ThisProcessSurroundings backs them with getenv, lstat and stat.
 */
#include "winkit/SessionBusRoute.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace winkit {

namespace {

// An empty variable counts as unset.
bool Set(const char* value) { return value && *value; }

bool OnSearchPath(const BusSurroundings& s, const std::string& program) {
    const char* path = s.variable("PATH");
    const std::string folders = path ? path : "/bin:/usr/bin";
    size_t begin = 0;
    while (true) {
        const size_t end = folders.find(':', begin);
        const std::string folder = folders.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        // An empty PATH entry means the current directory: "/bin::/usr/bin" also tries
        // ./dbus-launch.
        if (s.isExecutableFile((folder.empty() ? "." : folder) + "/" + program)) return true;
        if (end == std::string::npos) return false;
        begin = end + 1;
    }
}

}  // namespace

SessionBusRoute RouteToSessionBus(const BusSurroundings& s) {
    if (Set(s.variable("DBUS_SESSION_BUS_ADDRESS"))) return SessionBusRoute::Known;
    if (const char* runtime = s.variable("XDG_RUNTIME_DIR"); runtime && s.isOwnSocket(std::string(runtime) + "/bus"))
        return SessionBusRoute::Known;
    if (!Set(s.variable("DISPLAY"))) return SessionBusRoute::NoDisplay;
    if (s.isExecutableFile("/usr/bin/dbus-launch") || OnSearchPath(s, "dbus-launch")) return SessionBusRoute::Autolaunch;
    return SessionBusRoute::Unreachable;
}

BusSurroundings ThisProcessSurroundings() {
    return {
        [](const char* name) -> const char* { return std::getenv(name); },
        [](const std::string& path) {
            struct stat st {};
            // lstat, not stat, so a symbolic link to a socket is not accepted.
            return lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == getuid();
        },
        [](const std::string& path) {
            struct stat st {};
            return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
        },
    };
}

}  // namespace winkit
