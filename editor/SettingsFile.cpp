#include "editor/SettingsFile.h"

#include <fstream>
#include <stdexcept>

#include "model/FileKind.h"
#include "model/ReplaceFile.h"

namespace tarnwick {

namespace {

// One line without its end; false at the end of the file.
bool ReadLine(std::istream& in, std::string& line) {
    line.clear();
    int c = in.get();
    if (c == EOF) return false;
    for (; c != EOF; c = in.get()) {
        if (c == '\n') break;
        if (c == '\r') {
            if (in.peek() == '\n') in.get();
            break;
        }
        line += static_cast<char>(c);
    }
    return true;
}

}  // namespace

std::optional<Settings> ReadSettings(const std::string& path) {
    // A pipe would block the start until someone writes to it.
    if (IsPipeOrDevice(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return std::nullopt;
    Settings settings;
    std::string line;
    if (ReadLine(in, line)) settings.ComPortName = line;
    if (ReadLine(in, line)) settings.DeviceType = line;
    if (in.bad()) throw std::runtime_error("Disk read error: " + path);
    return settings;
}

void WriteSettings(const std::string& path, const Settings& settings) {
    const WriteResult written = ReplaceFileWithLines(path, {settings.ComPortName, settings.DeviceType});
    switch (written.status) {
    case WriteStatus::Ok: return;
    case WriteStatus::NotOpen:
        throw std::runtime_error("Cannot create " + path + (written.error.empty() ? "" : ": " + written.error));
    case WriteStatus::WriteError: throw std::runtime_error(written.error);
    }
}

}  // namespace tarnwick
