/*
 * Turns failed opens into OpenError values, each with a kind and one line for the user, quoting
 * every name with QuoteText.
 */
#include "link/OpenReasons.h"

#include <cerrno>
#include <cstring>

#include "link/ComDevices.h"
#include "model/QuoteText.h"

namespace tarnwick::SerialPort {

namespace {

constexpr const char* kDialoutHint = "add yourself to the group dialout, then log in again";

}  // namespace

OpenError ReasonForErrno(int error, const std::string& path) {
    // Permission errors carry the dialout hint. EBUSY and ENOTTY reuse the InUse and NotATerminal
    // texts, and any other errno falls back to strerror's text.
    switch (error) {
    case EACCES:
    case EPERM:
        return {OpenErrorKind::PermissionDenied, "permission denied: " + QuoteText(path) + " (" + kDialoutHint + ")"};
    case EBUSY: return InUse(path);
    case ENOENT:
    case ENODEV:
    case ENXIO: return {OpenErrorKind::NoSuchDevice, "no such device: " + QuoteText(path)};
    case ENOTTY: return NotATerminal(path);
    default: return {OpenErrorKind::Failed, QuoteText(path) + ": " + std::strerror(error)};
    }
}

OpenError MissingDevice(const std::string& name, const std::string& devDir) {
    // Joins every serial device under devDir into a comma-separated list of full paths. For
    // example, ttyACM0 and ttyUSB0 under "/dev" give "/dev/ttyACM0, /dev/ttyUSB0", and no devices
    // give the "no serial device present" text.
    std::string present;
    for (const std::string& device : SerialDeviceNames(devDir))
        present += (present.empty() ? "" : ", ") + (devDir + "/" + device);
    return {OpenErrorKind::NoSuchDevice,
            "no such device: " + QuoteText(name) + " (" +
                (present.empty() ? "no serial device present" : "serial devices present: " + present) + ")"};
}

OpenError NotATerminal(const std::string& path) {
    return {OpenErrorKind::NotATerminal, QuoteText(path) + " is not a terminal"};
}

OpenError InUse(const std::string& path) {
    return {OpenErrorKind::Busy, QuoteText(path) + " is in use by another program"};
}

}  // namespace tarnwick::SerialPort
