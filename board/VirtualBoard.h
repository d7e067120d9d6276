#pragma once
// The virtual board: a pseudo-terminal, the protocol reader, the EEPROM and
// the real-time runner with its simulator, served in one loop until told
// to stop.
#include <atomic>
#include <memory>
#include <ostream>
#include <string>

#include "board/BoardProtocol.h"
#include "board/BoardPty.h"
#include "board/BoardRunner.h"
#include "board/Eeprom.h"
#include "board/WorkDirLink.h"

namespace tarnwick::board {

struct BoardSetup {
    std::string link;        // a symbolic link of this name in the working directory; "" none
    std::string eepromFile;  // "" keeps the EEPROM in memory
    int64_t speed = 10000;   // instructions per second between delays; 0 flat out
    BoardPanel panel;
    // Gets each step, each change of the port and each run's ending; none
    // when null.
    std::ostream* trace = nullptr;
};

class VirtualBoard;

// A board, or what kept it from being built.
struct BoardOpening {
    std::unique_ptr<VirtualBoard> board;
    std::string failure;  // "EEPROM file …", "cannot open a pseudo-terminal: …", …
};

class VirtualBoard {
public:
    // Reads the EEPROM file, opens the pty and makes the link, in this
    // order. `report` gets a line for each malformed input and each EEPROM
    // write failure; it must outlive the board.
    static BoardOpening Open(const BoardSetup& setup, std::ostream& report);

    const std::string& TerminalPath() const { return pty_.TerminalPath(); }
    BoardRunner& Runner() { return runner_; }

    // As a board does after a reset: a program in the EEPROM starts.
    void PowerOn();
    // Serves the pty until `stopFd` becomes readable (a signal handler or a
    // test writes to it).
    void Serve(int stopFd);

    // One upload, value or command, as the protocol reader gives it.
    void Handle(const BoardEvent& event, BoardClock::time_point now);

    // Uploads taken so far, for observers on other threads.
    unsigned Uploads() const { return uploads_; }

private:
    VirtualBoard(const BoardSetup& setup, std::ostream& report);

    // The link goes before the pty it names; "Print A" goes to the pty.
    BoardPty pty_;
    WorkDirLink link_;
    Eeprom eeprom_;
    BoardRunner runner_;
    std::ostream& report_;
    BoardProtocol protocol_;
    std::atomic<unsigned> uploads_{0};
};

}  // namespace tarnwick::board
