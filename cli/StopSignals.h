#pragma once
// The signals that ask a program to end, for the commands that run until
// told to stop (board, monitor): SIGINT (Ctrl+C), SIGTERM, SIGHUP (its
// terminal went away) and SIGQUIT (Ctrl+\) make Fd() readable, so that the
// serving loop wakes from poll() and cleans up (the board removes its link,
// monitor frees the port). SIGPIPE is ignored: a reader that went away shows
// as a failed write. The old handlers come back when the instance ends.
// POSIX only; one instance at a time.

namespace tarnwick::cli {

class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    int Fd() const;
};

}  // namespace tarnwick::cli
