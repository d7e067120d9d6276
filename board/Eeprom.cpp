#include "board/Eeprom.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace tarnwick::board {

std::optional<std::string> Eeprom::Load() {
    words_.clear();
    if (path_.empty()) return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec) && !ec) return std::nullopt;
    std::ifstream in(path_, std::ios::binary);
    if (!in || std::filesystem::is_directory(path_, ec)) return path_ + ": cannot be read";
    std::vector<uint16_t> words;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        bool ok = line.size() <= 5;
        unsigned long value = 0;
        for (char c : line) {
            if (c < '0' || c > '9') ok = false;
            else value = value * 10 + unsigned(c - '0');
        }
        if (!ok || value > 65535)
            return path_ + ":" + std::to_string(lineNo) + ": not an instruction word (0 to 65535)";
        words.push_back(uint16_t(value));
    }
    if (in.bad()) return path_ + ": read error";
    words_ = std::move(words);
    return std::nullopt;
}

std::optional<std::string> Eeprom::Store(const std::vector<uint16_t>& words) {
    words_ = words;
    if (path_.empty()) return std::nullopt;
    const std::string temp = path_ + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        for (uint16_t w : words) out << w << '\n';
        out.flush();
        if (!out) {
            std::remove(temp.c_str());
            return temp + ": cannot write";
        }
    }
    if (std::rename(temp.c_str(), path_.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        std::remove(temp.c_str());
        return path_ + ": " + why;
    }
    return std::nullopt;
}

}  // namespace tarnwick::board
