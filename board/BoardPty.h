#pragma once
// The board's end of a pseudo-terminal. Programs open the other end,
// /dev/pts/N, as they would a serial device: raw, 8N1; whatever baud rate
// they set is accepted and means nothing here.
#include <cstddef>
#include <optional>
#include <string>

namespace tarnwick::board {

class BoardPty {
public:
    // Gives what failed when no pty can be had.
    std::optional<std::string> Open();
    ~BoardPty();

    const std::string& TerminalPath() const { return terminal_; }
    int Fd() const { return master_; }

    // Up to `size` bytes from the client; 0 when nothing waits.
    size_t Read(char* buffer, size_t size);
    // Sends `bytes` after whatever still waits, as far as the terminal takes
    // them now; the rest waits for Flush. Nothing is ever dropped: a board's
    // program waits until its line has gone out. Returns whether all is sent.
    bool Write(const std::string& bytes);
    // Sends what waits as far as it goes; returns whether all is sent.
    bool Flush();
    // Bytes wait for the reader to make room.
    bool Waiting() const { return !pending_.empty(); }

    // A client that opened the terminal exclusively (TIOCEXCL) leaves the
    // flag behind when it closes, because the pty lives on; the next open by
    // an ordinary user would then fail. Once the client's lock (flock) is
    // gone, the flag is cleared.
    void ReleaseStaleExclusive();

private:
    int master_ = -1;
    int terminal_fd_ = -1;  // held open so the terminal end keeps its settings
    std::string terminal_;
    std::string pending_;
};

}  // namespace tarnwick::board
