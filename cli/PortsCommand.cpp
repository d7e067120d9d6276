#include "cli/PortsCommand.h"

#include <cstdio>

#include "cli/Options.h"
#include "link/SerialDeviceList.h"

namespace tarnwick::cli {

const char kPortsSummary[] = "ports [--json]           list the serial devices and their COM names";
const char kPortsHelp[] =
    "usage: tarnwick-cli ports [--json]\n"
    "\n"
    "Lists every serial device present (/dev/ttyACM*, then /dev/ttyUSB*): the\n"
    "COM name that selects it, its path, the USB vendor:product ids,\n"
    "manufacturer and product where the system knows them, and whether you\n"
    "may open it (read/write) or not (no access). A link named like the COM\n"
    "name in the working directory takes precedence over this numbering.\n"
    "\n"
    "options:\n"
    "  --json   the same as a JSON array of objects (empty when there is none)\n"
    "\n"
    "exit status: 0 listed (also when there is no device), 64 wrong usage\n";

namespace {

using SerialPort::SerialDeviceInfo;

// A JSON string: quotes, backslashes and control characters escaped; other
// bytes as they are (sysfs names are ASCII or UTF-8).
std::string JsonString(const std::string& text) {
    std::string result = "\"";
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            result += '\\';
            result += c;
        } else if (u < 0x20 || u == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            result += escaped;
        } else {
            result += c;
        }
    }
    return result + "\"";
}

void PrintJson(const std::vector<SerialDeviceInfo>& devices, std::ostream& out) {
    out << "[";
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const SerialDeviceInfo& d = devices[i];
        out << (i ? ",\n " : "\n ") << "{\"com\": " << JsonString(d.comName) << ", \"path\": " << JsonString(d.path)
            << ", \"vendor_id\": " << JsonString(d.vendorId) << ", \"product_id\": " << JsonString(d.productId)
            << ", \"manufacturer\": " << JsonString(d.manufacturer) << ", \"product\": " << JsonString(d.product)
            << ", \"accessible\": " << (d.accessible ? "true" : "false") << "}";
    }
    out << (devices.empty() ? "]\n" : "\n]\n");
}

// Control characters from sysfs never reach the terminal as they are.
std::string Printable(const std::string& text) {
    std::string result;
    for (const char c : text) result += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return result;
}

void PrintTable(const std::vector<SerialDeviceInfo>& devices, std::ostream& out) {
    if (devices.empty()) {
        out << "No serial device found\n";
        return;
    }
    for (const SerialDeviceInfo& d : devices) {
        out << d.comName << ":  " << Printable(d.path);
        if (!d.vendorId.empty()) out << "  " << Printable(d.vendorId + ":" + d.productId);
        if (!d.manufacturer.empty()) out << "  " << Printable(d.manufacturer);
        if (!d.product.empty()) out << "  " << Printable(d.product);
        out << "  " << (d.accessible ? "read/write" : "no access") << "\n";
    }
}

}  // namespace

int PortsFrom(const std::string& devDir, const std::string& sysfsRoot, const Args& args, std::ostream& out,
              std::ostream& err) {
    SplitArgs split;
    if (!Split(args, {{"--json", false}}, "ports", split, err) || !split.operands.empty()) {
        err << "usage: tarnwick-cli ports [--json]\n";
        return kExitUsage;
    }
    const std::vector<SerialDeviceInfo> devices = SerialPort::ListSerialDevices(devDir, sysfsRoot);
    if (split.options.empty())
        PrintTable(devices, out);
    else
        PrintJson(devices, out);
    return kExitOk;
}

int Ports(const Args& args, std::ostream& out, std::ostream& err) {
    return PortsFrom("/dev", "/sys", args, out, err);
}

}  // namespace tarnwick::cli
