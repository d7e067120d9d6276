#pragma once
// Test support: something that serves a pseudo-terminal until told to stop
// (a virtual board, the firmware on a simulated chip), run on a thread of the
// test, and a wait for what it does there.
#include <chrono>
#include <functional>
#include <thread>

namespace tarnwick::board {

// Runs serve(stopFd) on a thread of its own. Destroying it makes stopFd
// readable and waits for the thread to end.
class ServingThread {
public:
    explicit ServingThread(const std::function<void(int stopFd)>& serve);
    ~ServingThread();
    ServingThread(const ServingThread&) = delete;
    ServingThread& operator=(const ServingThread&) = delete;

private:
    int stop_[2] = {-1, -1};
    std::thread thread_;
};

// Whether done() comes true within timeoutMs, asked every everyMs.
template <class Done>
bool TrueWithin(Done done, int timeoutMs, int everyMs = 1) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(everyMs));
    }
    return true;
}

}  // namespace tarnwick::board
