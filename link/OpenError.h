#pragma once
// Why the last OpenCom failed, for the command-line tool's message and the
// editor's tooltip on Edit8.
#include <string>

namespace tarnwick {

enum class OpenErrorKind {
    None,            // the last open succeeded (or none was tried)
    BadSettings,     // a port name or line mode that cannot be used
    NoSuchDevice,    // the name selects no device
    PermissionDenied,
    Busy,            // another program holds the port
    NotATerminal,    // the name selects something that is no serial device
    Failed,          // anything else, with the system's reason
};

struct OpenError {
    OpenErrorKind kind = OpenErrorKind::None;
    std::string text;  // one line for the user, empty for None
};

}  // namespace tarnwick
