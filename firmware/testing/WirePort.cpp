/*
 * Gives the upload code a serial port whose writes queue bytes on a SimulatedBoard's wire at the
 * host's own cycle count, which only Delay advances. Upload sends a whole program through it and
 * then runs the board until every byte has arrived.
 */
#include "firmware/testing/WirePort.h"

#include <cmath>

#include "sim/testing/TestListing.h"
#include "firmware/testing/Atmega328p.h"
#include "link/TerminalLine.h"

namespace tarnwick::firmware::testing {

bool WirePort::SendString(const char* text) {
    board_.Send(text, hostCycle_);
    return true;
}

double WirePort::TimeMs() { return double(hostCycle_) / double(m328p::kCyclesPerMs); }

// The pause is rounded up to whole cycles, so it never comes out shorter than asked.
void WirePort::Delay(double ms) { hostCycle_ += uint64_t(std::ceil(ms * double(m328p::kCyclesPerMs))); }

void Upload(SimulatedBoard& board, const std::vector<uint16_t>& words, const UploadPacing& pacing) {
    WirePort port(board);
    LinkState link;
    link.ComSettings = "COM3:1000000,N,8,1";
    link.DeviceType = "Nano";
    TextLine edit8;
    UploadProgram(link, port, edit8, test::ProgramOf(words), pacing);
    board.RunUntilSent();
}

}  // namespace tarnwick::firmware::testing
