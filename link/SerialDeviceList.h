#pragma once
// The serial devices present, with what sysfs knows about them: which COM
// name selects each, and the USB adapter behind it.
#include <string>
#include <vector>

namespace tarnwick::SerialPort {

struct SerialDeviceInfo {
    std::string comName;       // "COM1": the name that selects it by position
    std::string path;          // "/dev/ttyACM0"
    std::string vendorId;      // "1a86", empty when not a USB device
    std::string productId;     // "7523"
    std::string manufacturer;  // as the USB device names itself; may be empty
    std::string product;
    bool accessible = false;   // this user may open it for reading and writing
};

// In COM order (see SerialDeviceNames). devDir and sysfsRoot are "/dev" and
// "/sys" outside tests. Empty on Windows, where COM names are the system's.
std::vector<SerialDeviceInfo> ListSerialDevices(const std::string& devDir = "/dev",
                                                const std::string& sysfsRoot = "/sys");

// "/dev/ttyACM0, USB Serial (1a86:7523)": the path, the product (or the
// manufacturer) and the USB ids, each where known.
std::string DescribeDevice(const SerialDeviceInfo& device);

}  // namespace tarnwick::SerialPort
