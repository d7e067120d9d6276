#pragma once
// Test support: a pseudo-terminal pair standing in for the board. The board
// holds the master end; the terminal end is reachable as a COM name through a
// symbolic link in a fresh temporary working directory.
#include "link/testing/TempWorkDir.h"

#include <string>

namespace tarnwick {

class PtyBoard {
public:
    explicit PtyBoard(const std::string& comName = "COM3");
    ~PtyBoard();
    PtyBoard(const PtyBoard&) = delete;
    PtyBoard& operator=(const PtyBoard&) = delete;

    const std::string& TerminalPath() const { return terminal_; }
    int MasterFd() const { return master_; }

    // Bytes the board sends to the program.
    void Send(const std::string& bytes);
    // Up to count bytes from the program, whatever arrives within timeoutMs
    // (also across the program closing and re-opening its end).
    std::string Receive(std::size_t count, int timeoutMs = 1000);
    // Whether some process holds the terminal end open.
    bool TerminalOpen() const;
    // The board is unplugged: the master end closes, the terminal end hangs up.
    void Vanish();

private:
    TempWorkDir dir_;
    int master_ = -1;
    std::string terminal_;
};

}  // namespace tarnwick
