/*
 * Maps a COM name onto a device to open on Linux. ComDevicePath tries these in order: a name
 * holding a '/', an entry of exactly that name in the working directory, the upper-case "COM<n>"
 * entry there, and last the n-th device from SerialDeviceNames. SerialDeviceNames reads devDir
 * again on every call. NumberAfter is the one parser for both the COM number and the ttyACM/ttyUSB
 * device numbers.
 */
#include "link/ComDevices.h"

#include "model/ReadDigits.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace tarnwick::SerialPort {

namespace {

// The number after prefix when the rest of name is 1 to 9 decimal digits,
// else -1.
long NumberAfter(const std::string& name, const std::string& prefix, bool ignoreCase) {
    // The length check alone turns away a bare prefix such as "COM" and more than nine characters
    // after it, such as "COM0000000001".
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 9) return -1;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // Only the name is upper-cased, so a prefix passed with ignoreCase must already be in
        // upper case.
        const char c = ignoreCase ? static_cast<char>(std::toupper(static_cast<unsigned char>(name[i]))) : name[i];
        if (c != prefix[i]) return -1;
    }
    const std::optional<uint64_t> value = ReadDigits(std::string_view(name).substr(prefix.size()), 10, 999'999'999);
    return value ? static_cast<long>(*value) : -1;
}

}  // namespace

long ComNumber(const std::string& name) { return NumberAfter(name, "COM", true); }

std::vector<std::string> SerialDeviceNames(const std::string& devDir) {
    std::vector<std::string> result;
    // Each group is sorted on its own and appended in this order, so every ttyACM device comes
    // before any ttyUSB device in the COM numbering.
    for (const std::string prefix : {"ttyACM", "ttyUSB"}) {
        std::vector<std::pair<long, std::string>> group;
        std::error_code error;
        // A failed open or step ends the scan without an error, so a missing devDir gives an empty
        // list.
        for (fs::directory_iterator it(devDir, error), end; !error && it != end; it.increment(error)) {
            std::string name = it->path().filename().string();
            const long number = NumberAfter(name, prefix, false);
            if (number >= 0) group.emplace_back(number, std::move(name));
        }
        // Sorting by the parsed number puts ttyUSB2 before ttyUSB10, which text order would not.
        std::sort(group.begin(), group.end());
        for (auto& entry : group) result.push_back(std::move(entry.second));
    }
    return result;
}

std::string ComDevicePath(const std::string& name, const std::string& devDir) {
    if (name.empty()) return {};
    if (name.find('/') != std::string::npos) return name;  // a device path
    std::error_code error;
    // symlink_status does not follow links, so a dangling link of that name still counts as
    // present.
    if (fs::exists(fs::symlink_status(name, error))) return name;
    const long number = ComNumber(name);
    if (number < 1) return {};
    // "com3" finds a link named "COM3" as well.
    const std::string upper = "COM" + std::to_string(number);
    if (upper != name && fs::exists(fs::symlink_status(upper, error))) return upper;
    const std::vector<std::string> devices = SerialDeviceNames(devDir);
    // With four devices, COM5 selects nothing; COM3 takes devices[2].
    if (static_cast<std::size_t>(number) > devices.size()) return {};
    return devDir + "/" + devices[number - 1];
}

}  // namespace tarnwick::SerialPort
