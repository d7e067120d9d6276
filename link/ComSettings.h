#pragma once
// Reading the settings text given to OpenCom, e.g. "COM3:1000000,N,8,1".
#include <optional>
#include <string>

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

}  // namespace tarnwick::SerialPort
