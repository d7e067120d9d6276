#pragma once
// The board's EEPROM: the program stored by an "e" upload, which the board
// runs when it starts. Kept in memory, or in a file that outlives the board:
// plain text, one decimal instruction word per line (CR LF).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick::board {

class Eeprom {
public:
    // In memory only.
    Eeprom() = default;
    // Backed by `path`. A missing file is an empty EEPROM.
    explicit Eeprom(std::string path) : path_(std::move(path)) {}

    // Reads the file. On a file that exists but cannot be read, is no regular
    // file (a device, a FIFO, a folder; a link to a regular file is fine), is
    // larger than 1 MiB or holds a line that is not a word 0..65535, gives
    // what is wrong and keeps the file out of use.
    std::optional<std::string> Load();
    const std::vector<uint16_t>& Words() const { return words_; }

    // Keeps `words`, and writes the file as program files are written (a new
    // file of unpredictable name beside the old one, swapped in when
    // complete; another user's file or link is never written). Gives what
    // went wrong, if anything.
    std::optional<std::string> Store(const std::vector<uint16_t>& words);

private:
    std::string path_;
    std::vector<uint16_t> words_;
};

}  // namespace tarnwick::board
