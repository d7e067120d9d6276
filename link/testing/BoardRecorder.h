#pragma once
// Test support: the board's side of a pty, read by a thread of its own while
// the program under test busy-waits, with the time at which every byte was
// seen. A byte is stamped after the read that returned it, so its stamp is
// never earlier than the moment the program sent it: the gaps between the
// stamps and a time taken before sending are lower bounds of the program's
// pauses.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarnwick {

class BoardRecorder {
public:
    using Clock = std::chrono::steady_clock;

    explicit BoardRecorder(int masterFd);
    ~BoardRecorder();
    BoardRecorder(const BoardRecorder&) = delete;
    BoardRecorder& operator=(const BoardRecorder&) = delete;

    // Everything received so far, after waiting up to timeoutMs for at least
    // `count` bytes.
    std::string Bytes(std::size_t count = 0, int timeoutMs = 2000);

    struct Line {
        std::string text;          // up to and including its CR (or what came of it)
        Clock::time_point first;   // when its first byte was seen
    };
    // The bytes received so far, cut after every CR.
    std::vector<Line> Lines();

private:
    void Run();

    int master_;
    bool stop_ = false;
    std::string bytes_;
    std::vector<Clock::time_point> stamps_;  // one per byte
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::thread thread_;
};

}  // namespace tarnwick
