/*
 * Emulates the boot loader end of a serial line for tests. The constructor opens a
 * pseudo-terminal, links it under the given name and starts Serve on a thread. Serve reads a
 * command byte, its argument bytes and the end marker, then replies with INSYNC, any data and OK,
 * or with NOSYNC for an unknown command or a wrong end marker. Page writes, page reads and erases
 * touch flash_ under mutex_, so the test thread can copy it through Flash() while serving goes on.
 * IntelHex and FlashImage convert between byte images and Intel hex text.
 */
#include "cli/testing/Stk500Bootloader.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

#include <poll.h>
#include <termios.h>

namespace tarnwick::cli::testing {

namespace {

// STK500 version 1: the bytes avrdude's "arduino" programmer uses.
constexpr uint8_t kOk = 0x10, kInSync = 0x14, kNoSync = 0x15, kEop = 0x20;
constexpr uint8_t kGetSync = 0x30, kGetSignOn = 0x31, kSetParameter = 0x40, kGetParameter = 0x41, kSetDevice = 0x42,
                  kSetDeviceExt = 0x45, kEnterProgmode = 0x50, kLeaveProgmode = 0x51, kChipErase = 0x52,
                  kLoadAddress = 0x55, kUniversal = 0x56, kProgPage = 0x64, kReadPage = 0x74, kReadSign = 0x75;
constexpr uint8_t kSignature[] = {0x1E, 0x95, 0x0F};  // ATmega328P
constexpr size_t kSetDeviceBytes = 20;
// Next gives up on a byte after this many milliseconds of 10 ms waits, so a silent line still lets
// Serve recheck stop_.
constexpr int kByteTimeoutMs = 2000;

// Speeds other than these four give 0, which leaves baud_ unset so a later sync tries again.
unsigned long BaudOf(speed_t speed) {
    switch (speed) {
    case B57600: return 57600;
    case B115200: return 115200;
    case B19200: return 19200;
    case B9600: return 9600;
    default: return 0;
    }
}

// std::stoul throws on text that does not start with a hex digit, so a malformed record ends
// FlashImage with an exception.
uint8_t Hex2(const std::string& s, size_t at) { return uint8_t(std::stoul(s.substr(at, 2), nullptr, 16)); }

}  // namespace

Stk500Bootloader::Stk500Bootloader(const std::string& link) : flash_(kFlashSize, 0xFF) {
    if (auto failed = pty_.Open()) throw std::runtime_error(*failed);
    if (auto failed = link_.Create(link, pty_.TerminalPath())) throw std::runtime_error(*failed);
    thread_ = std::thread([this] { Serve(); });
}

// Setting stop_ makes Next return false within one 10 ms poll, so Serve's loop ends and join
// returns.
Stk500Bootloader::~Stk500Bootloader() {
    stop_ = true;
    thread_.join();
}

std::vector<uint8_t> Stk500Bootloader::Flash() const {
    std::lock_guard lock(mutex_);
    return flash_;
}

bool Stk500Bootloader::Next(uint8_t& byte) {
    // Each step tries a one-byte read, then polls for up to 10 ms; the counter adds 10 per step
    // whatever the poll took, so 2000 ms means at most 200 steps.
    for (int waited = 0; waited < kByteTimeoutMs && !stop_; waited += 10) {
        char c;
        if (pty_.Read(&c, 1) == 1) {
            byte = uint8_t(c);
            return true;
        }
        pollfd p{pty_.Fd(), POLLIN, 0};
        poll(&p, 1, 10);
    }
    return false;
}

void Stk500Bootloader::Reply(const std::vector<uint8_t>& bytes) {
    pty_.Write(std::string(bytes.begin(), bytes.end()));
}

void Stk500Bootloader::Serve() {
    uint32_t address = 0;  // in words for flash, as the protocol counts
    while (!stop_) {
        uint8_t command;
        if (!Next(command)) continue;
        std::vector<uint8_t> answer;  // between INSYNC and OK
        std::vector<uint8_t> args;
        auto take = [&](size_t n) {
            for (size_t i = 0; i < n; ++i) {
                uint8_t b;
                if (!Next(b)) return false;
                args.push_back(b);
            }
            return true;
        };
        bool known = true;
        switch (command) {
        case kGetSync:
            // The speed is read only while baud_ is still 0, so the first sync with a known speed
            // fixes it.
            if (baud_ == 0) {
                termios t{};
                if (tcgetattr(pty_.Fd(), &t) == 0) baud_ = BaudOf(cfgetospeed(&t));
            }
            break;
        case kGetSignOn: answer = {'A', 'V', 'R', ' ', 'S', 'T', 'K'}; break;
        case kGetParameter:
            // A missing argument byte drops the command without any reply, and the loop waits for
            // a new command byte; the other early continues behave the same way.
            if (!take(1)) continue;
            answer = {uint8_t((args[0] == 0x81 || args[0] == 0x82) ? 4 : 3)};  // software version 4.4
            break;
        case kSetParameter: take(2); break;
        case kSetDevice: take(kSetDeviceBytes); break;
        case kSetDeviceExt:
            // A count first, then the count less one bytes.
            if (!take(1)) continue;
            // The count includes itself: a count of 5 takes four more bytes, and a count of 0
            // takes none instead of wrapping below zero.
            take(args[0] > 0 ? args[0] - 1 : 0);
            break;
        case kEnterProgmode:
        case kLeaveProgmode: break;
        case kChipErase: {
            std::lock_guard lock(mutex_);
            std::fill(flash_.begin(), flash_.end(), 0xFF);
            break;
        }
        case kLoadAddress:
            if (!take(2)) continue;
            // Low byte first: bytes 0x00 0x01 give word address 256, which is byte 512 in flash_.
            address = uint32_t(args[0] | args[1] << 8);
            break;
        case kUniversal:
            if (!take(4)) continue;
            // args[2] % 3 keeps any index inside the three signature bytes; for example, 4 reads
            // kSignature[1].
            if (args[0] == 0x30) answer = {kSignature[args[2] % 3]};       // signature byte
            else answer = {0x00};
            if (args[0] == 0xAC && args[1] == 0x80) {                        // chip erase
                std::lock_guard lock(mutex_);
                std::fill(flash_.begin(), flash_.end(), 0xFF);
            }
            break;
        case kProgPage: {
            if (!take(3)) continue;
            // The length is high byte first, unlike the address: 0x00 0x80 is 128 bytes.
            const size_t size = size_t(args[0] << 8 | args[1]);
            const bool isFlash = args[2] == 'F';
            // Clearing args makes the page data start at args[0].
            args.clear();
            if (!take(size)) continue;
            if (isFlash) {
                std::lock_guard lock(mutex_);
                // The word address times two gives the byte offset; bytes past the end of flash_
                // are still read from the line but dropped.
                for (size_t i = 0; i < size && 2 * address + i < flash_.size(); ++i) flash_[2 * address + i] = args[i];
            }
            break;
        }
        case kReadPage: {
            if (!take(3)) continue;
            const size_t size = size_t(args[0] << 8 | args[1]);
            std::lock_guard lock(mutex_);
            for (size_t i = 0; i < size; ++i)
                answer.push_back(args[2] == 'F' && 2 * address + i < flash_.size() ? flash_[2 * address + i] : 0xFF);
            break;
        }
        case kReadSign: answer.assign(std::begin(kSignature), std::end(kSignature)); break;
        default: known = false;
        }
        uint8_t eop;
        // Every command must end with kEop; a timeout here also drops the command without a reply.
        if (!Next(eop)) continue;
        if (eop != kEop || !known) {
            Reply({kNoSync});
            continue;
        }
        std::vector<uint8_t> reply{kInSync};
        reply.insert(reply.end(), answer.begin(), answer.end());
        reply.push_back(kOk);
        Reply(reply);
        pty_.ReleaseStaleExclusive();
    }
}

// Each record holds the count, the 16-bit address, type 00, the data and a checksum that makes all
// its bytes sum to 0 mod 256; the output ends with the end-of-file record. For example, the single
// byte 0x0C at address 0 gives a sum of 1+0+0+12 = 13, a checksum of 0xF3 and the line
// :010000000CF3.
std::string IntelHex(const std::vector<uint8_t>& bytes) {
    std::ostringstream out;
    char line[64];
    for (size_t at = 0; at < bytes.size(); at += 16) {
        const size_t n = std::min<size_t>(16, bytes.size() - at);
        unsigned sum = unsigned(n) + unsigned(at >> 8) + unsigned(at & 0xFF);
        std::snprintf(line, sizeof line, ":%02X%04X00", unsigned(n), unsigned(at));
        out << line;
        for (size_t i = 0; i < n; ++i) {
            std::snprintf(line, sizeof line, "%02X", bytes[at + i]);
            out << line;
            sum += bytes[at + i];
        }
        std::snprintf(line, sizeof line, "%02X\n", (0x100 - (sum & 0xFF)) & 0xFF);
        out << line;
    }
    out << ":00000001FF\n";
    return out.str();
}

// Only data records (00) and extended segment address records (02) are used; a type 02 value of
// 0x1000 makes base 0x10000. Other record types, lines shorter than 11 characters and lines
// without a leading ':' are skipped. Bytes at or past `size` are dropped.
std::vector<uint8_t> FlashImage(const std::string& hex, size_t size) {
    std::vector<uint8_t> image(size, 0xFF);
    std::istringstream in(hex);
    std::string line;
    uint32_t base = 0;
    while (std::getline(in, line)) {
        // Stripping the CR of CRLF files keeps the length check and the digit positions right.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() < 11 || line[0] != ':') continue;
        const size_t n = Hex2(line, 1);
        const uint32_t address = uint32_t(Hex2(line, 3) << 8 | Hex2(line, 5));
        const uint8_t type = Hex2(line, 7);
        if (type == 0x02) base = uint32_t(Hex2(line, 9) << 8 | Hex2(line, 11)) << 4;
        if (type != 0x00) continue;
        for (size_t i = 0; i < n && base + address + i < size; ++i) image[base + address + i] = Hex2(line, 9 + 2 * i);
    }
    return image;
}

}  // namespace tarnwick::cli::testing
