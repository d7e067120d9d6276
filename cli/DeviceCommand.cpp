#include "DeviceCommand.h"

#include "BoardPort.h"
#include "DeviceCommands.h"
#include "Options.h"
#include "SystemSerialPort.h"

namespace tarnwick::cli {

const char kStopSummary[] = "stop --port NAME         stop the program on the board";
const char kStopHelp[] =
    "usage: tarnwick-cli stop --port NAME [--board TYPE]\n"
    "\n"
    "Opens the port as the editor does and sends \"I\", as its Stop button.\n"
    "\n"
    "options:\n"
    "  --port NAME    the port as the editor names it, e.g. COM3:\n"
    "  --board TYPE   Pico, Nano or Tiny (default Nano); DTR is on for Pico\n"
    "\n"
    "exit status: 0 sent, 1 COM error or the board disconnected, 64 wrong usage\n";

const char kGoSummary[] = "go --port NAME           let the program on the board go on";
const char kGoHelp[] =
    "usage: tarnwick-cli go --port NAME [--board TYPE]\n"
    "\n"
    "Opens the port as the editor does and sends \"J\", as its Go button.\n"
    "\n"
    "options:\n"
    "  --port NAME    the port as the editor names it, e.g. COM3:\n"
    "  --board TYPE   Pico, Nano or Tiny (default Nano); DTR is on for Pico\n"
    "\n"
    "exit status: 0 sent, 1 COM error or the board disconnected, 64 wrong usage\n";

namespace {

int SendCommand(SerialPortOps& port, const Args& args, std::ostream& err, const char* name,
                bool (*send)(SerialPortOps&)) {
    LinkState link;
    SplitArgs split;
    if (!Split(args, {kPortOption, kBoardOption}, name, split, err) || !TakePortOptions(split, name, link, err) ||
        !split.operands.empty()) {
        err << "usage: tarnwick-cli " << name << " --port NAME [--board TYPE]\n";
        return kExitUsage;
    }
    TextLine edit8;
    if (!OpenBoardPort(link, port, edit8, err)) return kExitFailed;
    const bool sent = send(port);
    port.CloseCom();
    if (sent) return kExitOk;
    err << "Board disconnected\n";
    return kExitFailed;
}

}  // namespace

int StopWith(SerialPortOps& port, const Args& args, std::ostream& err) {
    return SendCommand(port, args, err, "stop", SendStop);
}

int GoWith(SerialPortOps& port, const Args& args, std::ostream& err) {
    return SendCommand(port, args, err, "go", SendGo);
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
