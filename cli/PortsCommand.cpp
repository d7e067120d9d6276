/*
 * Implements the ports subcommand. It accepts only --json and no operands, takes the device list
 * from SerialPort::ListSerialDevices, and prints it as an aligned text table or as a JSON array.
 * Both printers pass every text field through ShownCharacterLength, so control bytes and bytes of
 * no UTF-8 character are escaped, replaced by U+FFFD or shown as '?'. Ports fixes the roots at
 * /dev and /sys, while PortsFrom takes them as parameters.
 */
#include "cli/PortsCommand.h"

#include <cstdio>

#include "cli/Options.h"
#include "link/SerialDeviceList.h"
#include "model/QuoteText.h"

namespace tarnwick::cli {

// Padded so the description starts in the same column as in run's summary.
const char kPortsSummary[] = "ports [--json]           list the serial devices and their COM names";
const char kPortsHelp[] =
    "usage: tarnwick-cli ports [--json]\n"
    "\n"
    "Lists every serial device present (/dev/ttyACM*, then /dev/ttyUSB*): the\n"
    "COM name that selects it, its path, the USB vendor:product ids,\n"
    "manufacturer and product where the system knows them, and whether you\n"
    "may open it (read/write) or not (no access). A file or link named COMn\n"
    "in the working directory (tarnwick-cli board --link COM3 makes one) is\n"
    "what COMn selects: it is listed in that place with its target, and the\n"
    "device it displaces is listed last, without a COM name.\n"
    "\n"
    "options:\n"
    "  --json   the same as a JSON array of objects (empty when there is none)\n"
    "\n"
    "exit status: 0 listed (also when there is no device), 64 wrong usage\n";

namespace {

using SerialPort::SerialDeviceInfo;

// A JSON string, valid UTF-8: quotes, backslashes and control characters
// escaped, each byte of no UTF-8 character (sysfs may hold Latin-1) as
// U+FFFD, other characters as they are.
std::string JsonString(const std::string& text) {
    std::string result = "\"";
    for (std::size_t pos = 0; pos < text.size();) {
        // A length of 0 marks a byte that is not shown as it is, either a control byte or one of
        // no UTF-8 character; it is handled alone and pos moves on by 1.
        const std::size_t length = ShownCharacterLength(text, pos);
        const unsigned char u = static_cast<unsigned char>(text[pos]);
        if (length == 0 && (u < 0x20 || u == 0x7f)) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            result += escaped;
        } else if (length == 0) {
            result += "\ufffd";
        } else {
            // A quote or a backslash is one byte long, so the backslash goes right before it.
            if (u == '"' || u == '\\') result += '\\';
            result.append(text, pos, length);
        }
        pos += length == 0 ? 1 : length;
    }
    return result + "\"";
}

void PrintJson(const std::vector<SerialDeviceInfo>& devices, std::ostream& out) {
    out << "[";
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const SerialDeviceInfo& d = devices[i];
        // The first object opens on a new line after '[', later ones after a comma and a new line,
        // one object per line; target appears only when it is non-empty.
        out << (i ? ",\n " : "\n ") << "{\"com\": " << JsonString(d.comName) << ", \"path\": " << JsonString(d.path);
        if (!d.target.empty()) out << ", \"target\": " << JsonString(d.target);
        out << ", \"vendor_id\": " << JsonString(d.vendorId) << ", \"product_id\": " << JsonString(d.productId)
            << ", \"manufacturer\": " << JsonString(d.manufacturer) << ", \"product\": " << JsonString(d.product)
            << ", \"accessible\": " << (d.accessible ? "true" : "false") << "}";
    }
    // An empty list closes on the same line, giving "[]\n".
    out << (devices.empty() ? "]\n" : "\n]\n");
}

// Control characters and bytes of no UTF-8 character from sysfs or a file
// name never reach the terminal as they are.
std::string Printable(const std::string& text) {
    std::string result;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = ShownCharacterLength(text, pos);
        // Where JsonString writes an escape or U+FFFD, the table prints '?', one per byte.
        result += length == 0 ? std::string("?") : text.substr(pos, length);
        pos += length == 0 ? 1 : length;
    }
    return result;
}

void PrintTable(const std::vector<SerialDeviceInfo>& devices, std::ostream& out) {
    if (devices.empty()) {
        out << "No serial device found\n";
        return;
    }
    for (const SerialDeviceInfo& d : devices) {
        // A device whose COM name a link takes: no name, aligned with the others.
        out << (d.comName.empty() ? std::string("     ") : d.comName + ":") << "  " << Printable(d.path);
        if (!d.target.empty()) out << " \u2192 " << Printable(d.target);
        if (!d.vendorId.empty()) out << "  " << Printable(d.vendorId + ":" + d.productId);
        if (!d.manufacturer.empty()) out << "  " << Printable(d.manufacturer);
        if (!d.product.empty()) out << "  " << Printable(d.product);
        out << "  " << (d.accessible ? "read/write" : "no access");
        if (!d.takenBy.empty())
            out << "  (" << d.takenBy.substr(d.takenBy.rfind('/') + 1) << " selects " << Printable(d.takenBy) << ")";
        out << "\n";
    }
}

}  // namespace

int PortsFrom(const std::string& devDir, const std::string& sysfsRoot, const Args& args, std::ostream& out,
              std::ostream& err) {
    const std::optional<SplitArgs> split = Split(args, {{"--json", false}}, "ports", err);
    // An option refused by Split or any operand is wrong usage, exit 64 as the help states.
    if (!split || !split->operands.empty()) {
        err << "usage: tarnwick-cli ports [--json]\n";
        return kExitUsage;
    }
    const std::vector<SerialDeviceInfo> devices = SerialPort::ListSerialDevices(devDir, sysfsRoot);
    // --json is the only spec, so any parsed option means JSON, however often it is given.
    if (split->options.empty())
        PrintTable(devices, out);
    else
        PrintJson(devices, out);
    return kExitOk;
}

int Ports(const Args& args, std::ostream& out, std::ostream& err) {
    return PortsFrom("/dev", "/sys", args, out, err);
}

}  // namespace tarnwick::cli
