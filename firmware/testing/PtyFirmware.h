#pragma once
// The firmware on a simulated chip behind a pseudo-terminal, in real time:
// what a program writes to /dev/pts/N goes onto the chip's wire as it
// comes, and what the chip sends comes out there. The editor and
// tarnwick-cli talk to it as to a board on a serial port.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "board/BoardPty.h"
#include "board/WorkDirLink.h"
#include "firmware/testing/SimulatedBoard.h"

namespace tarnwick::firmware::testing {

class PtyFirmware {
public:
    // A fresh chip whose EEPROM holds `eeprom`; with `link` not empty, also
    // a symbolic link of that name in the working directory ("COM3").
    // Throws std::runtime_error when no pty or link can be had.
    PtyFirmware(const std::string& link, const std::vector<uint8_t>& eeprom = {});

    const std::string& TerminalPath() const { return pty_.TerminalPath(); }

    // Runs the chip in step with the clock until `stopFd` becomes readable.
    void Serve(int stopFd);

    // For observers on other threads: the times a program started (the LED
    // came on).
    uint64_t ProgramStarts() const { return starts_; }

    // The EEPROM as it stands; only once Serve has returned.
    std::vector<uint8_t> Eeprom() const { return board_.Eeprom(); }

private:
    board::BoardPty pty_;
    board::WorkDirLink link_;
    SimulatedBoard board_;
    std::atomic<uint64_t> starts_{0};
};

}  // namespace tarnwick::firmware::testing
