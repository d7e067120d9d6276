/*
 * Runs `serve` on a new thread with the pipe's read end; destruction writes one byte to the write
 * end, joins the thread, then closes both ends.
 */
#include "board/testing/ServingThread.h"

#include <stdexcept>

#include <unistd.h>

namespace tarnwick::board {

ServingThread::ServingThread(const std::function<void(int stopFd)>& serve) {
    if (pipe(stop_) != 0) throw std::runtime_error("no pipe");
    thread_ = std::thread([this, serve] { serve(stop_[0]); });
}

ServingThread::~ServingThread() {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = write(stop_[1], &byte, 1);
    thread_.join();
    close(stop_[0]);
    close(stop_[1]);
}

}  // namespace tarnwick::board
