#pragma once
// The virtual board: a pseudo-terminal, the protocol reader, the EEPROM and
// the real-time runner, served in one loop until told to stop.
#include <atomic>
#include <ostream>

#include "board/BoardProtocol.h"
#include "board/BoardPty.h"
#include "board/BoardRunner.h"
#include "board/Eeprom.h"

namespace tarnwick::board {

class VirtualBoard {
public:
    // `h` is the simulator (with its output routed to `runner`), `report`
    // gets a line for each malformed input and each EEPROM write failure.
    VirtualBoard(BoardPty& pty, BoardRunner& runner, Eeprom& eeprom, std::ostream& report)
        : pty_(pty), runner_(runner), eeprom_(eeprom), report_(report) {}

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
    BoardPty& pty_;
    BoardRunner& runner_;
    Eeprom& eeprom_;
    std::ostream& report_;
    BoardProtocol protocol_;
    std::atomic<unsigned> uploads_{0};
};

}  // namespace tarnwick::board
