#pragma once
// Test support: a virtual board served on a thread of the test process,
// reachable through a link in the working directory (default "COM3").
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>

#include "board/VirtualBoard.h"
#include "board/testing/ServingThread.h"

namespace tarnwick::board {

// What the board reports, written on the board's thread, read on the test's.
class ReportLog : public std::streambuf {
public:
    std::string Text() const {
        std::lock_guard lock(mutex_);
        return text_;
    }

protected:
    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) {
            std::lock_guard lock(mutex_);
            text_ += char(c);
        }
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        std::lock_guard lock(mutex_);
        text_.append(s, size_t(n));
        return n;
    }

private:
    mutable std::mutex mutex_;
    std::string text_;
};

class RunningBoard {
public:
    struct Setup : BoardSetup {
        Setup() { link = "COM3"; }
    };
    RunningBoard() : RunningBoard(Setup{}) {}
    explicit RunningBoard(const Setup& setup);
    RunningBoard(const RunningBoard&) = delete;
    RunningBoard& operator=(const RunningBoard&) = delete;

    std::string Report() const { return log_.Text(); }
    // Whether `part` shows up in the report within `timeoutMs`.
    bool Reported(const std::string& part, int timeoutMs = 3000) const;
    // Whether the board has taken `count` uploads within `timeoutMs`. A
    // client's purge (tcflush) right after an upload also discards what the
    // board has not read yet, which a serial line would have delivered.
    bool TookUploads(unsigned count, int timeoutMs = 3000) const;

private:
    ReportLog log_;
    std::ostream report_{&log_};
    std::unique_ptr<VirtualBoard> board_;
    std::optional<ServingThread> serving_;  // last: stops before the board goes
};

}  // namespace tarnwick::board
