#include "board/Eeprom.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "link/WireProtocol.h"
#include "model/QuoteText.h"
#include "model/ReadDigits.h"
#include "model/ReplaceFile.h"

namespace tarnwick::board {

namespace {

// The largest program a count line may announce is 65,535 words of at most
// five digits and a line end: anything longer is no EEPROM of ours.
constexpr off_t kMaxFileBytes = 1 << 20;

std::string TooLarge(const std::string& path) { return QuoteText(path) + ": too large for an EEPROM (more than 1 MiB)"; }

// The whole file, read through one descriptor that is known to be a regular
// file: a FIFO would wait for a writer and a device might never end. Gives
// the contents or what is wrong.
struct FileText {
    std::string text;
    std::optional<std::string> failure;
};

FileText ReadRegularFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {{}, QuoteText(path) + ": cannot be read (" + std::strerror(errno) + ")"};
    FileText result;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.failure = QuoteText(path) + ": not a regular file";
    } else if (info.st_size > kMaxFileBytes) {
        result.failure = TooLarge(path);
    } else {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result.failure = QuoteText(path) + ": read error (" + std::strerror(errno) + ")";
                break;
            }
            if (n == 0) break;
            result.text.append(buffer, size_t(n));
            // The file grew after the look at its size.
            if (result.text.size() > size_t(kMaxFileBytes)) {
                result.failure = TooLarge(path);
                break;
            }
        }
    }
    ::close(fd);
    return result;
}

}  // namespace

std::optional<std::string> Eeprom::Load() {
    words_.clear();
    if (path_.empty()) return std::nullopt;
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0) {
        if (errno == ENOENT) return std::nullopt;  // written by the first "e" upload
        return QuoteText(path_) + ": cannot be read (" + std::strerror(errno) + ")";
    }
    if (!S_ISREG(info.st_mode)) return QuoteText(path_) + ": not a regular file";
    FileText file = ReadRegularFile(path_);
    if (file.failure) return file.failure;

    std::vector<uint16_t> words;
    std::istringstream in(file.text);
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
