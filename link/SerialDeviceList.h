#pragma once
// The serial devices present, with what sysfs knows about them, and the
// links in the working directory that COM names select first: which COM
// name selects what, and the USB adapter behind it.
#include <string>
#include <vector>

namespace tarnwick::SerialPort {

struct SerialDeviceInfo {
    std::string comName;       // "COM1": the name that selects it; empty when a link takes its name
    std::string path;          // "/dev/ttyACM0", or a link in the working directory: "./COM3"
    std::string target;        // a link's target as it is written ("/dev/pts/4"); empty for a device
    std::string vendorId;      // "1a86", empty when not a USB device
    std::string productId;     // "7523"
    std::string manufacturer;  // as the USB device names itself; may be empty
    std::string product;
    bool accessible = false;   // this user may open it for reading and writing
    std::string takenBy;       // a device whose COM name a link takes: that link ("./COM1")
};

// In COM order: COMn is the link named COMn in workDir when there is one,
// else the n-th device (see SerialDeviceNames); then the devices whose COM
// name a link takes, reached by their path only. devDir, sysfsRoot and
// workDir are "/dev", "/sys" and "." outside tests. Empty on Windows, where
// COM names are the system's.
std::vector<SerialDeviceInfo> ListSerialDevices(const std::string& devDir = "/dev",
                                                const std::string& sysfsRoot = "/sys",
                                                const std::string& workDir = ".");

// "/dev/ttyACM0, USB Serial (1a86:7523)": the path (a link with its
// target: "./COM3 → /dev/pts/4"), the product (or the manufacturer) and the
// USB ids, each where known.
std::string DescribeDevice(const SerialDeviceInfo& device);

// The tooltip of a port item such as "COM3:": the item and what its name
// selects ("COM3: — ./COM3 → /dev/pts/4"), or "no device".
std::string PortItemTooltip(const std::vector<SerialDeviceInfo>& devices, const std::string& item);

}  // namespace tarnwick::SerialPort
