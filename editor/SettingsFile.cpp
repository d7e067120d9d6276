#include "editor/SettingsFile.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "model/RegularFile.h"
#include "model/ReplaceFile.h"

namespace tarnwick {

namespace {

// The first `count` lines of `text`, each without its end (CR LF, LF or
// CR); a line that is not there is empty.
std::vector<std::string> FirstLines(const std::string& text, size_t count) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (lines.size() < count && at < text.size()) {
        const size_t end = std::min(text.find_first_of("\r\n", at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
        if (end < text.size() && text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;
    }
    lines.resize(count);
    return lines;
}

}  // namespace

std::optional<Settings> ReadSettings(const std::string& path) {
    // A pipe or device counts as no file: it would block the start.
    FileBytes start = ReadRegularFileStart(path, kSettingsReadLimit);
    switch (start.failure) {
    case FileBytes::Failure::None: break;
    case FileBytes::Failure::Unreadable:
    case FileBytes::Failure::NotRegular: return std::nullopt;
    case FileBytes::Failure::Folder:
    case FileBytes::Failure::TooLarge:
    case FileBytes::Failure::ReadError: throw std::runtime_error("Disk read error: " + path);
    }
    std::vector<std::string> lines = FirstLines(start.bytes, 2);
    return Settings{std::move(lines[0]), std::move(lines[1])};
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
