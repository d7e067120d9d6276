/*
 * Test helper that opens a virtual board with its report kept here, powers it on and serves it on
 * a separate thread. Construction throws with the opening failure; Reported and TookUploads poll
 * until a condition holds or time runs out.
 */
#include "board/testing/RunningBoard.h"

#include <stdexcept>

namespace tarnwick::board {

RunningBoard::RunningBoard(const Setup& setup) {
    BoardOpening opened = VirtualBoard::Open(setup, report_);
    if (!opened.board) throw std::runtime_error(opened.failure);
    board_ = std::move(opened.board);
    board_->PowerOn();
    serving_.emplace([this](int stopFd) { board_->Serve(stopFd); });
}

bool RunningBoard::Reported(const std::string& part, int timeoutMs) const {
    return TrueWithin([&] { return Report().find(part) != std::string::npos; }, timeoutMs, 5);
}

bool RunningBoard::TookUploads(unsigned count, int timeoutMs) const {
    return TrueWithin([&] { return board_->Uploads() >= count; }, timeoutMs);
}

}  // namespace tarnwick::board
