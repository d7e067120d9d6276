#pragma once
// The settings file: line 1 the serial port, line 2 the board type, each
// ended by CR LF. It lives in the working directory.
#include <optional>
#include <string>

namespace tarnwick {

inline const std::string kSettingsFileName = "Gantry.ini";
// The two lines are looked for in the file's first bytes only: a port name
// or board type is short, and a huge file must not stall the start.
inline constexpr size_t kSettingsReadLimit = 16 * 1024;

struct Settings {
    std::string ComPortName;  // as ComboBox2 shows it, e.g. "COM3:"
    std::string DeviceType;   // as ComboBox1 shows it, e.g. "Nano"
};

// Reads the first two lines within the first kSettingsReadLimit bytes (a
// missing line reads as empty, a line ends at CR LF, LF, CR or that limit). Nothing when the file cannot be opened or is a pipe or
// device. A read error after opening throws std::runtime_error.
std::optional<Settings> ReadSettings(const std::string& path);

// Writes the two lines; the old file is replaced only once the new one is
// complete. Throws std::runtime_error when that fails.
void WriteSettings(const std::string& path, const Settings& settings);

}  // namespace tarnwick
