#pragma once
// The settings file: line 1 the serial port, line 2 the board type, each
// ended by CR LF. It lives in the working directory.
#include <string>

inline const std::string kSettingsFileName = "Gantry.ini";

// Reads the first two lines (a missing line reads as empty; a line ends at
// CR LF, LF or CR). Returns false, changing nothing, when the file cannot be
// opened or is a pipe or device. A read error after opening throws std::runtime_error; the lines
// read until then are kept.
bool ReadSettings(const std::string& path, std::string& comPortName, std::string& deviceType);

// Writes the two lines; the old file is replaced only once the new one is
// complete. Throws std::runtime_error when that fails.
void WriteSettings(const std::string& path, const std::string& comPortName, const std::string& deviceType);
