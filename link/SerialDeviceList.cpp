/*
 * Lists serial devices in COM order, pairing each COM number with either the COMn link in the
 * working directory or the n-th device from SerialDeviceNames, and adds USB ids read from sysfs. A
 * link takes the COM name from the device it displaces; that device is appended after all COM
 * entries, with takenBy naming the link. DescribeDevice and PortItemTooltip turn these entries
 * into one-line texts for the port items.
 */
#include "link/SerialDeviceList.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>

#include "link/ComDevices.h"
#endif

namespace fs = std::filesystem;

namespace tarnwick::SerialPort {

namespace {

#ifndef _WIN32
// The first line of a small sysfs attribute, without its line end; at most
// 256 characters, as an attribute is never longer.
std::string ReadAttribute(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in) return {};
    char c = 0;
    while (line.size() < 256 && in.get(c) && c != '\n') line.push_back(c);
    return line;
}

// Walks up from the tty's device folder to the USB device that holds the
// ids (the tty hangs off an interface, the ids belong to the device), never
// leaving the sysfs tree.
void ReadUsbIds(const std::string& ttyName, const std::string& sysfsRoot, SerialDeviceInfo& info) {
    std::error_code error;
    // Both the root and the tty's folder are made canonical, so that the prefix comparison below
    // works on resolved paths.
    const fs::path root = fs::canonical(sysfsRoot, error);
    if (error) return;
    fs::path dir = fs::canonical(fs::path(sysfsRoot) / "class/tty" / ttyName / "device", error);
    if (error) return;
    // The walk goes at most 16 levels up and stops at the sysfs root or the filesystem root.
    for (int depth = 0; depth < 16 && dir != root && dir.has_relative_path(); ++depth, dir = dir.parent_path()) {
        // The folder must begin with every component of the root; otherwise the walk has left the
        // sysfs tree and no ids are read.
        const auto [outside, _] = std::mismatch(root.begin(), root.end(), dir.begin(), dir.end());
        if (outside != root.end()) return;
        // Interface folders have no idVendor, so the first folder that has one is the USB device
        // whose four attributes are read.
        if (!fs::is_regular_file(dir / "idVendor", error)) continue;
        info.vendorId = ReadAttribute(dir / "idVendor");
        info.productId = ReadAttribute(dir / "idProduct");
        info.manufacturer = ReadAttribute(dir / "manufacturer");
        info.product = ReadAttribute(dir / "product");
        return;
    }
}

bool Accessible(const std::string& path) { return access(path.c_str(), R_OK | W_OK) == 0; }

// The files in workDir that a COM name selects before any device: named
// exactly COM<n>, by n.
std::map<long, std::string> ComLinks(const std::string& workDir) {
    std::map<long, std::string> links;
    std::error_code error;
    for (fs::directory_iterator it(workDir, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const long n = ComNumber(name);
        // Only exact names count: "COM3" passes, while "COM03" fails, since "COM" + to_string(3)
        // is "COM3".
        if (n >= 1 && name == "COM" + std::to_string(n)) links[n] = name;
    }
    return links;
}

// A link in the working directory, with the USB ids of the device it leads
// to when that is one of the devices present.
SerialDeviceInfo LinkInfo(const std::string& name, const std::string& workDir, const std::string& devDir,
                          const std::vector<std::string>& devices, const std::string& sysfsRoot) {
    SerialDeviceInfo info;
    info.comName = name;
    info.path = workDir + "/" + name;
    info.accessible = Accessible(info.path);
    std::error_code error;
    // For a file that is no link, read_symlink fails and leaves target empty; canonical then
    // decides whether any ids can be looked up.
    info.target = fs::read_symlink(info.path, error).string();
    const fs::path resolved = fs::canonical(info.path, error);
    if (error) return info;
    for (const std::string& device : devices)
        if (fs::canonical(devDir + "/" + device, error) == resolved && !error) ReadUsbIds(device, sysfsRoot, info);
    return info;
}
#endif

}  // namespace

std::vector<SerialDeviceInfo> ListSerialDevices(const std::string& devDir, const std::string& sysfsRoot,
                                                const std::string& workDir) {
    std::vector<SerialDeviceInfo> result;
#ifndef _WIN32
    const std::vector<std::string> devices = SerialDeviceNames(devDir);
    const std::map<long, std::string> links = ComLinks(workDir);
    std::set<long> numbers;
    // COM numbers run from 1 to the device count, plus every link number; for example, two devices
    // and a COM5 link give 1, 2 and 5.
    for (long n = 1; n <= long(devices.size()); ++n) numbers.insert(n);
    for (const auto& link : links) numbers.insert(link.first);
    std::vector<SerialDeviceInfo> taken;
    for (const long n : numbers) {
        const auto link = links.find(n);
        // A link always gets its own COM entry, even when its number exceeds the device count.
        if (link != links.end()) result.push_back(LinkInfo(link->second, workDir, devDir, devices, sysfsRoot));
        // Numbers beyond the device count come only from links, so there is no device to add for
        // them.
        if (n > long(devices.size())) continue;
        SerialDeviceInfo info;
        info.comName = "COM" + std::to_string(n);
        info.path = devDir + "/" + devices[size_t(n - 1)];
        info.accessible = Accessible(info.path);
        ReadUsbIds(devices[size_t(n - 1)], sysfsRoot, info);
        if (link == links.end()) {
            result.push_back(std::move(info));
        } else {
            // A device whose number a link holds loses its comName, so only its path reaches it.
            // These devices are held aside and appended after every COM entry.
            info.comName.clear();
            info.takenBy = workDir + "/" + link->second;
            taken.push_back(std::move(info));
        }
    }
    for (SerialDeviceInfo& info : taken) result.push_back(std::move(info));
#else
    (void)devDir;
    (void)sysfsRoot;
    (void)workDir;
#endif
    return result;
}

std::string DescribeDevice(const SerialDeviceInfo& device) {
    std::string text = device.path;
    // A link's entry shows its target after an arrow; a device has no target.
    if (!device.target.empty()) text += " \u2192 " + device.target;
    // The product name is preferred, and the manufacturer is used only when the product is empty.
    const std::string& name = device.product.empty() ? device.manufacturer : device.product;
    if (!name.empty()) text += ", " + name;
    if (!device.vendorId.empty()) text += " (" + device.vendorId + ":" + device.productId + ")";
    return text;
}

std::string PortItemTooltip(const std::vector<SerialDeviceInfo>& devices, const std::string& item) {
    // One trailing colon is dropped so that "COM3:" matches the entry named "COM3"; entries with a
    // cleared comName never match.
    const std::string name = item.ends_with(':') ? item.substr(0, item.size() - 1) : item;
    for (const SerialDeviceInfo& device : devices)
        if (!device.comName.empty() && device.comName == name) return item + " \u2014 " + DescribeDevice(device);
    return "no device";
}

}  // namespace tarnwick::SerialPort
