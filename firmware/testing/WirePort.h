#pragma once
// The host's side of the wire to a SimulatedBoard: the link's serial port
// operations with the host's own clock, so that the real upload code sends
// with the real pacing. A line goes onto the wire when it is written; a
// pause runs from the write on, as on a serial port, whose bytes leave
// while the program waits.
#include <cstdint>
#include <string>
#include <vector>

#include "firmware/testing/SimulatedBoard.h"
#include "link/SerialPortOps.h"
#include "link/UploadProgram.h"
#include "link/WireProtocol.h"

namespace tarnwick::firmware::testing {

class WirePort final : public SerialPortOps {
public:
    explicit WirePort(SimulatedBoard& board) : board_(board), hostCycle_(board.Cycle()) {}

    int OpenCom(const char*) override { return 1; }
    void CloseCom() override {}
    int ReadByte() override { return -1; }
    bool SendString(const char* text) override;
    void ClearBuffers() override {}
    unsigned BytesWaiting() override { return 0; }
    void SetDtr(int) override {}
    void SetRts(int) override {}
    void TimeInit() override {}
    double TimeMs() override;
    void Delay(double ms) override;

    uint64_t HostCycle() const { return hostCycle_; }

private:
    SimulatedBoard& board_;
    uint64_t hostCycle_;
};

// The pacing of words sent back to back at full wire speed, into working
// memory or the EEPROM.
inline constexpr UploadPacing kBackToBack{wire::kRunLetter, 0, 0, 0};
inline constexpr UploadPacing kEepromBackToBack{wire::kEepromLetter, 0, 0, 0};

// Sends `words` as the editor's Run (or EEPROM) button does, with its
// settling pause and pacing, starting now, and runs the board until every
// byte is in.
void Upload(SimulatedBoard& board, const std::vector<uint16_t>& words, const UploadPacing& pacing = kRunPacing);

}  // namespace tarnwick::firmware::testing
