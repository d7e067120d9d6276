#pragma once
// Test support: a stand-in for an Arduino's boot loader behind a
// pseudo-terminal, speaking the STK500 (version 1) protocol as avrdude's
// "arduino" programmer does: sync, parameters, device settings,
// programming mode, signature, load address, program and read pages. It
// keeps the 32 KiB flash of an ATmega328P, erased (0xFF) at the start,
// and serves on a thread until destroyed.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "board/BoardPty.h"
#include "board/WorkDirLink.h"

namespace tarnwick::cli::testing {

class Stk500Bootloader {
public:
    static constexpr size_t kFlashSize = 32 * 1024;

    // Reachable through a link `link` in the working directory.
    explicit Stk500Bootloader(const std::string& link);
    ~Stk500Bootloader();
    Stk500Bootloader(const Stk500Bootloader&) = delete;
    Stk500Bootloader& operator=(const Stk500Bootloader&) = delete;

    std::vector<uint8_t> Flash() const;
    // The baud rate the programmer set on the line when it first synced.
    unsigned long Baud() const { return baud_; }

private:
    void Serve();
    // The next byte from the programmer; false when none comes in time or
    // the stand-in is stopping.
    bool Next(uint8_t& byte);
    void Reply(const std::vector<uint8_t>& bytes);

    board::BoardPty pty_;
    board::WorkDirLink link_;
    mutable std::mutex mutex_;
    std::vector<uint8_t> flash_;
    std::atomic<unsigned long> baud_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Intel hex of `bytes` at address 0, 16 bytes a record.
std::string IntelHex(const std::vector<uint8_t>& bytes);
// The bytes an Intel hex file puts into a flash of `size` bytes (the rest 0xFF).
std::vector<uint8_t> FlashImage(const std::string& hex, size_t size);

}  // namespace tarnwick::cli::testing
