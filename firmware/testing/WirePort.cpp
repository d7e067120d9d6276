#include "firmware/testing/WirePort.h"

#include <cmath>
#include <cstdio>

#include "firmware/testing/Atmega328p.h"
#include "link/TerminalLine.h"
#include "model/Program.h"

namespace tarnwick::firmware::testing {

bool WirePort::SendString(const char* text) {
    board_.Send(text, hostCycle_);
    return true;
}

double WirePort::TimeMs() { return double(hostCycle_) / double(m328p::kCyclesPerMs); }

void WirePort::Delay(double ms) { hostCycle_ += uint64_t(std::ceil(ms * double(m328p::kCyclesPerMs))); }

std::vector<std::string> ListingOf(const std::vector<uint16_t>& words) {
    std::vector<std::string> lines{kHeader};
    for (uint16_t w : words) {
        char line[16];
        std::snprintf(line, sizeof line, "0x%04X  ", unsigned(w));
        lines.push_back(line);
    }
    lines.push_back(kFooter);
    return lines;
}

void Upload(SimulatedBoard& board, const std::vector<uint16_t>& words, const UploadPacing& pacing) {
    WirePort port(board);
    LinkState link;
    link.ComSettings = "COM3:1000000,N,8,1";
    link.DeviceType = "Nano";
    TextLine edit8;
    UploadProgram(link, port, edit8, ListingOf(words), pacing);
    board.RunUntilSent();
}

}  // namespace tarnwick::firmware::testing
