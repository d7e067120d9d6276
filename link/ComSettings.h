#pragma once
// Reading the settings text given to OpenCom, e.g. "COM3:1000000,N,8,1".
#include <optional>
#include <string>

#include "link/OpenError.h"

namespace tarnwick::SerialPort {

struct ComSplit {
    std::string device;  // the characters before the colon, as they are
    std::string mode;    // everything after the colon
    bool extended;       // a five- or six-character name, which Windows reaches only as \\.\NAME
};

// The colon must be the 5th, 6th or 7th character (tested in that order);
// otherwise, or for a null text, nothing.
std::optional<ComSplit> SplitComSettings(const char* settings);

// For a device path (Linux): the device is everything
// before the last colon (a path may hold colons, the mode never does), the
// mode everything after it less leading blanks, which were trailing blanks
// of the port name. Nothing for a null text or one without a colon.
std::optional<ComSplit> SplitAtLastColon(const char* settings);

struct ComMode {
    unsigned long baud;
    char parity;  // 'N', 'E', 'O', 'M' (mark) or 'S' (space)
    int dataBits;  // 5 to 8
    int stopBits;  // 1 or 2
};

// "baud,parity,data bits,stop bits", e.g. "1000000,N,8,1" (parity letter in
// either case). Nothing when any field is missing, extra or out of range.
std::optional<ComMode> ParseComMode(const std::string& text);

// A settings text read as a whole: the device name and the mode, or why
// they cannot be used, as a sentence for the user.
struct PortSettings {
    std::string device;    // "COM3", "/dev/ttyUSB0": what to open
    bool extended;         // see ComSplit
    std::string modeText;  // "1000000,N,8,1", blanks before it dropped
    ComMode mode;
};
struct SettingsReading {
    std::optional<PortSettings> settings;
    OpenError error;  // kind BadSettings when there are no settings
};

// With `devicePaths` (Linux) a text holding a '/' names a device path that
// ends at its last colon; otherwise the colon must be the 5th, 6th or 7th
// character. The mode after the colon must be complete: text before it
// (a port name "COM3:junk") opens nothing.
SettingsReading ReadPortSettings(const char* settings, bool devicePaths);

}  // namespace tarnwick::SerialPort
