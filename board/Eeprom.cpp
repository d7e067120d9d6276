#include "board/Eeprom.h"

#include <cerrno>
#include <cstring>
#include <sstream>

#include "link/WireProtocol.h"
#include "model/QuoteText.h"
#include "model/ReadDigits.h"
#include "model/RegularFile.h"
#include "model/ReplaceFile.h"

namespace tarnwick::board {

namespace {

// The largest program a count line may announce is 65,535 words of at most
// five digits and a line end: anything longer is no EEPROM of ours.
constexpr uint64_t kMaxFileBytes = 1 << 20;

std::string TooLarge(const std::string& path) { return QuoteText(path) + ": too large for an EEPROM (more than 1 MiB)"; }

}  // namespace

std::optional<std::string> Eeprom::Load() {
    words_.clear();
    if (path_.empty()) return std::nullopt;
    const FileBytes file = ReadRegularFile(path_, kMaxFileBytes);
    switch (file.failure) {
    case FileBytes::Failure::None: break;
    case FileBytes::Failure::Unreadable:
        if (file.error == ENOENT) return std::nullopt;  // written by the first "e" upload
        return QuoteText(path_) + ": cannot be read (" + std::strerror(file.error) + ")";
    case FileBytes::Failure::Folder:
    case FileBytes::Failure::NotRegular: return QuoteText(path_) + ": not a regular file";
    case FileBytes::Failure::TooLarge: return TooLarge(path_);
    case FileBytes::Failure::ReadError: return QuoteText(path_) + ": read error (" + std::strerror(file.error) + ")";
    }

    std::vector<uint16_t> words;
    std::istringstream in(file.bytes);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::optional<uint64_t> word =
            line.size() <= wire::kMaxWordDigits ? ReadDigits(line, 10, wire::kMaxWord) : std::nullopt;
        if (!word) return QuoteText(path_) + ":" + std::to_string(lineNo) + ": not an instruction word (0 to 65535)";
        words.push_back(uint16_t(*word));
    }
    words_ = std::move(words);
    return std::nullopt;
}

std::optional<std::string> Eeprom::Store(const std::vector<uint16_t>& words) {
    words_ = words;
    if (path_.empty()) return std::nullopt;
    std::vector<std::string> lines;
    lines.reserve(words.size());
    for (uint16_t w : words) lines.push_back(std::to_string(w));
    // The same writer as the program files: a fresh file of unpredictable
    // name swapped in when complete, links of other users never followed.
    const WriteResult written = ReplaceFileWithLines(path_, lines);
    if (written.status == WriteStatus::Ok) return std::nullopt;
    return QuoteText(path_) + ": " + written.error;
}

}  // namespace tarnwick::board
