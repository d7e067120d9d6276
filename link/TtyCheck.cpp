/*
 * Classifies a character device without opening it. Major 5 is refused first, and a sysfs entry
 * then decides by where its subsystem link points. Only a device absent from sysfs falls back to
 * whether its path lies on devpts.
 */
#include "link/TtyCheck.h"

#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace tarnwick::SerialPort {

namespace {

constexpr unsigned kTtyAuxMajor = 5;  // /dev/tty, /dev/console, /dev/ptmx
constexpr long kDevptsMagic = 0x1cd1;

}  // namespace

bool IsTtyDevice(const std::string& path, dev_t device, const std::string& sysfsRoot) {
    if (major(device) == kTtyAuxMajor) return false;
    const fs::path entry =
        fs::path(sysfsRoot) / "dev/char" / (std::to_string(major(device)) + ":" + std::to_string(minor(device)));
    std::error_code error;
    // read_symlink fails both for a missing entry and for an entry without the link; the next
    // check tells these apart.
    const fs::path subsystem = fs::read_symlink(entry / "subsystem", error);
    if (!error) return subsystem.filename() == "tty";
    if (fs::exists(fs::symlink_status(entry, error))) return false;  // a device of another class
    struct statfs where {};
    return statfs(path.c_str(), &where) == 0 && static_cast<long>(where.f_type) == kDevptsMagic;
}

}  // namespace tarnwick::SerialPort
