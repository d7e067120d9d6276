#include "board/testing/RunningBoard.h"

#include <chrono>
#include <stdexcept>

#include <unistd.h>

namespace tarnwick::board {

RunningBoard::RunningBoard(const Setup& setup) {
    BoardOpening opened = VirtualBoard::Open(setup, report_);
    if (!opened.board) throw std::runtime_error(opened.failure);
    board_ = std::move(opened.board);
    if (pipe(stop_) != 0) throw std::runtime_error("no pipe");
    board_->PowerOn();
    thread_ = std::thread([this] { board_->Serve(stop_[0]); });
}

RunningBoard::~RunningBoard() {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = write(stop_[1], &byte, 1);
    thread_.join();
    close(stop_[0]);
    close(stop_[1]);
}

bool RunningBoard::Reported(const std::string& part, int timeoutMs) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Report().find(part) == std::string::npos) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace tarnwick::board

namespace tarnwick::board {

bool RunningBoard::TookUploads(unsigned count, int timeoutMs) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (board_->Uploads() < count) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace tarnwick::board
