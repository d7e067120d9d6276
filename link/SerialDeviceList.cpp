#include "link/SerialDeviceList.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>

#include "link/ComDevices.h"
#endif

namespace fs = std::filesystem;

namespace tarnwick::SerialPort {

namespace {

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

#ifndef _WIN32
// Walks up from the tty's device folder to the USB device that holds the
// ids (the tty hangs off an interface, the ids belong to the device), never
// leaving the sysfs tree.
void ReadUsbIds(const std::string& ttyName, const std::string& sysfsRoot, SerialDeviceInfo& info) {
    std::error_code error;
    const fs::path root = fs::canonical(sysfsRoot, error);
    if (error) return;
    fs::path dir = fs::canonical(fs::path(sysfsRoot) / "class/tty" / ttyName / "device", error);
    if (error) return;
    for (int depth = 0; depth < 16 && dir != root && dir.has_relative_path(); ++depth, dir = dir.parent_path()) {
        const auto [outside, _] = std::mismatch(root.begin(), root.end(), dir.begin(), dir.end());
        if (outside != root.end()) return;
        if (!fs::is_regular_file(dir / "idVendor", error)) continue;
        info.vendorId = ReadAttribute(dir / "idVendor");
        info.productId = ReadAttribute(dir / "idProduct");
        info.manufacturer = ReadAttribute(dir / "manufacturer");
        info.product = ReadAttribute(dir / "product");
        return;
    }
}
#endif

}  // namespace

std::vector<SerialDeviceInfo> ListSerialDevices(const std::string& devDir, const std::string& sysfsRoot) {
    std::vector<SerialDeviceInfo> result;
#ifndef _WIN32
    int number = 0;
    for (const std::string& name : SerialDeviceNames(devDir)) {
        SerialDeviceInfo info;
        info.comName = "COM" + std::to_string(++number);
        info.path = devDir + "/" + name;
        info.accessible = access(info.path.c_str(), R_OK | W_OK) == 0;
        ReadUsbIds(name, sysfsRoot, info);
        result.push_back(std::move(info));
    }
#else
    (void)devDir;
    (void)sysfsRoot;
#endif
    return result;
}

std::string DescribeDevice(const SerialDeviceInfo& device) {
    std::string text = device.path;
    const std::string& name = device.product.empty() ? device.manufacturer : device.product;
    if (!name.empty()) text += ", " + name;
    if (!device.vendorId.empty()) text += " (" + device.vendorId + ":" + device.productId + ")";
    return text;
}

}  // namespace tarnwick::SerialPort
