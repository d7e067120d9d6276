#include "firmware/testing/RunningFirmware.h"

#include <chrono>
#include <stdexcept>

#include <unistd.h>

namespace tarnwick::firmware::testing {

RunningFirmware::RunningFirmware(const std::string& link) : firmware_(link) {
    if (pipe(stop_) != 0) throw std::runtime_error("no pipe");
    thread_ = std::thread([this] { firmware_.Serve(stop_[0]); });
}

RunningFirmware::~RunningFirmware() {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = write(stop_[1], &byte, 1);
    thread_.join();
    close(stop_[0]);
    close(stop_[1]);
}

bool RunningFirmware::Started(uint64_t count, int timeoutMs) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (firmware_.ProgramStarts() < count) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace tarnwick::firmware::testing
