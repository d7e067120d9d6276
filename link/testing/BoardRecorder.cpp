/*
 * A thread started in the constructor polls the pty master in 5 ms slices. It appends each read
 * with one stamp per byte and wakes waiters in Bytes. The destructor sets stop_ under the mutex
 * and joins once the loop sees it.
 */
#include "link/testing/BoardRecorder.h"

#include <poll.h>
#include <unistd.h>

namespace tarnwick {

// thread_ is the last member, so everything Run touches is constructed before the thread starts.
BoardRecorder::BoardRecorder(int masterFd) : master_(masterFd), thread_([this] { Run(); }) {}

BoardRecorder::~BoardRecorder() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    thread_.join();
}

void BoardRecorder::Run() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stop_) return;
        }
        struct pollfd p {master_, POLLIN, 0};
        if (poll(&p, 1, 5) <= 0) continue;
        char buffer[512];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        const auto now = Clock::now();
        if (n <= 0) {
            // No terminal end open: the master reports a hang-up until one opens.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        std::lock_guard lock(mutex_);
        bytes_.append(buffer, static_cast<std::size_t>(n));
        stamps_.insert(stamps_.end(), static_cast<std::size_t>(n), now);
        arrived_.notify_all();
    }
}

std::string BoardRecorder::Bytes(std::size_t count, int timeoutMs) {
    std::unique_lock lock(mutex_);
    // On timeout this returns whatever arrived, possibly fewer than count bytes.
    arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return bytes_.size() >= count; });
    return bytes_;
}

std::vector<BoardRecorder::Line> BoardRecorder::Lines() {
    std::lock_guard lock(mutex_);
    std::vector<Line> lines;
    bool open = false;
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        if (!open) lines.push_back({"", stamps_[i]});
        lines.back().text += bytes_[i];
        // A CR closes the line and the next byte opens a new one with its own stamp, so
        // "p3\r257\r" gives two lines.
        open = bytes_[i] != '\r';
    }
    return lines;
}

}  // namespace tarnwick
