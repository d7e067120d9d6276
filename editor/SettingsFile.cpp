#include "SettingsFile.h"

#include <fstream>
#include <stdexcept>

#include "ProgramFile.h"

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

bool ReadSettings(const std::string& path, std::string& comPortName, std::string& deviceType) {
    // A pipe would block the start until someone writes to it.
    if (tarnwick::IsPipeOrDevice(path)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return false;
    std::string line;
    comPortName = ReadLine(in, line) ? line : std::string();
    deviceType = ReadLine(in, line) ? line : std::string();
    if (in.bad()) throw std::runtime_error("Disk read error: " + path);
    return true;
}

void WriteSettings(const std::string& path, const std::string& comPortName, const std::string& deviceType) {
    std::string error;
    switch (tarnwick::WriteProgramLines(path, {comPortName, deviceType}, error)) {
    case tarnwick::SaveResult::Ok: return;
    case tarnwick::SaveResult::NotOpen: throw std::runtime_error("Cannot create " + path + (error.empty() ? "" : ": " + error));
    case tarnwick::SaveResult::WriteError: throw std::runtime_error(error);
    }
}
