/*
 * Resolves a settings text to the device path, its mode and its device number, all before anything
 * is opened. The first step that fails returns its OpenError with no target.
 */
#include "link/PortTarget.h"

#include <sys/stat.h>

#include <cerrno>

#include "link/ComDevices.h"
#include "link/OpenReasons.h"
#include "link/TtyCheck.h"

namespace tarnwick::SerialPort {

namespace {

TargetLookup Refused(OpenError error) { return {std::nullopt, std::move(error)}; }

}  // namespace

TargetLookup FindPortTarget(const char* settings) {
    const SettingsReading reading = ReadPortSettings(settings, true);
    if (!reading.settings) return Refused(reading.error);
    const std::string& name = reading.settings->device;
    const std::string path = ComDevicePath(name);
    // An empty path means the name maps to no device.
    if (path.empty()) return Refused(MissingDevice(name));
    struct stat info {};
    // A missing file is reported together with the list of devices present, and any other stat
    // failure by its errno.
    if (stat(path.c_str(), &info) != 0) return Refused(errno == ENOENT ? MissingDevice(path) : ReasonForErrno(errno, path));
    if (!S_ISCHR(info.st_mode) || !IsTtyDevice(path, info.st_rdev)) return Refused(NotATerminal(path));
    return {PortTarget{path, reading.settings->mode, info.st_rdev}, {}};
}

}  // namespace tarnwick::SerialPort
