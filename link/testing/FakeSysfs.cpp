/*
 * Builds, in the current directory, two empty device files under dev and a sysfs tree. In that
 * tree ttyUSB0 and ttyACM0 each have a class entry whose device link leads into a USB device
 * directory holding idVendor and idProduct. ttyUSB0's link ends one level below its interface,
 * while ttyACM0's ends at the interface itself. Only the adapter also has manufacturer and product
 * files.
 */
#include "link/testing/FakeSysfs.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace tarnwick {

void MakeFakeSysfs() {
    fs::create_directories("dev");
    std::ofstream("dev/ttyACM0");
    std::ofstream("dev/ttyUSB0");

    const fs::path adapter = "sys/devices/pci0000:00/usb1/1-1";
    fs::create_directories(adapter / "1-1:1.0/ttyUSB0/tty/ttyUSB0");
    std::ofstream(adapter / "idVendor") << "1a86\n";
    std::ofstream(adapter / "idProduct") << "7523\n";
    std::ofstream(adapter / "manufacturer") << "QinHeng Electronics\n";
    std::ofstream(adapter / "product") << "USB Serial\n";

    const fs::path uno = "sys/devices/pci0000:00/usb1/1-2";
    fs::create_directories(uno / "1-2:1.0/tty/ttyACM0");
    std::ofstream(uno / "idVendor") << "2341\n";
    std::ofstream(uno / "idProduct") << "0043\n";

    fs::create_directories("sys/class/tty/ttyUSB0");
    fs::create_symlink("../../../devices/pci0000:00/usb1/1-1/1-1:1.0/ttyUSB0", "sys/class/tty/ttyUSB0/device");
    fs::create_directories("sys/class/tty/ttyACM0");
    fs::create_symlink("../../../devices/pci0000:00/usb1/1-2/1-2:1.0", "sys/class/tty/ttyACM0/device");
}

}  // namespace tarnwick
