/*
 * Implements the stop and go subcommands: each opens the board's port as the editor does, sends
 * one command through SendStop or SendGo, and closes the port. Both go through SendCommand, which
 * checks usage, opens, sends, closes and only then reports. StopWith and GoWith take the port as a
 * parameter, while Stop and Go use the system serial port.
 */
#include "cli/DeviceCommand.h"

#include "cli/BoardPort.h"
#include "link/DeviceCommands.h"
#include "cli/Options.h"
#include "link/SystemSerialPort.h"

namespace tarnwick::cli {

const char kStopSummary[] = "stop --port NAME         stop the program on the board";
const char kStopHelp[] =
    "usage: tarnwick-cli stop --port NAME [--board TYPE] [--quiet]\n"
    "\n"
    "Opens the port as the editor does and sends \"I\", as its Stop button;\n"
    "then says \"Stopped\" on stderr.\n"
    "\n"
    "options:\n"
    "  --port NAME    COM3:, COM3, com3, or a device path like /dev/ttyUSB0\n"
    "  --board TYPE   Pico, Nano or Tiny (default Nano); DTR is on for Pico\n"
    "  --quiet        no closing line on stderr\n"
    "\n"
    "exit status: 0 sent, 1 COM error (with the reason) or the board disconnected, 64 wrong usage\n";

const char kGoSummary[] = "go --port NAME           let the program on the board go on";
const char kGoHelp[] =
    "usage: tarnwick-cli go --port NAME [--board TYPE] [--quiet]\n"
    "\n"
    "Opens the port as the editor does and sends \"J\", as its Go button;\n"
    "then says \"Go\" on stderr.\n"
    "\n"
    "options:\n"
    "  --port NAME    COM3:, COM3, com3, or a device path like /dev/ttyUSB0\n"
    "  --board TYPE   Pico, Nano or Tiny (default Nano); DTR is on for Pico\n"
    "  --quiet        no closing line on stderr\n"
    "\n"
    "exit status: 0 sent, 1 COM error (with the reason) or the board disconnected, 64 wrong usage\n";

namespace {

// Usage is checked completely before the port is touched; a bad option, a missing --port or any
// operand gives kExitUsage. The port is closed before the result of `send` is looked at, so it is
// closed whether or not the board took the byte.
int SendCommand(SerialPortOps& port, const Args& args, std::ostream& err, const char* name, const char* done,
                bool (*send)(SerialPortOps&)) {
    const std::optional<SplitArgs> split = Split(args, {kPortOption, kBoardOption, kQuietOption}, name, err);
    // When Split gives nothing it has reported its error already, so TakePortOptions is asked only
    // after a successful split.
    std::optional<LinkState> link = split ? TakePortOptions(*split, name, err) : std::nullopt;
    if (!link || !split->operands.empty()) {
        err << "usage: tarnwick-cli " << name << " --port NAME [--board TYPE] [--quiet]\n";
        return kExitUsage;
    }
    TextLine edit8;
    if (!OpenBoardPort(*link, port, edit8, err)) return kExitFailed;
    const bool sent = send(port);
    port.CloseCom();
    if (!sent) {
        err << "Board disconnected\n";
        return kExitFailed;
    }
    // --quiet drops only the success line; a failure is reported in either case.
    if (!HasQuiet(*split)) err << done << "\n";
    return kExitOk;
}

}  // namespace

int StopWith(SerialPortOps& port, const Args& args, std::ostream& err) {
    return SendCommand(port, args, err, "stop", "Stopped", SendStop);
}

int GoWith(SerialPortOps& port, const Args& args, std::ostream& err) {
    return SendCommand(port, args, err, "go", "Go", SendGo);
}

int Stop(const Args& args, std::ostream&, std::ostream& err) {
    SystemSerialPort port;
    return StopWith(port, args, err);
}

int Go(const Args& args, std::ostream&, std::ostream& err) {
    SystemSerialPort port;
    return GoWith(port, args, err);
}

}  // namespace tarnwick::cli
