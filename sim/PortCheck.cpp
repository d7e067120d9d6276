// The pin levels the program reads, derived from the port registers and
// the levels driven from outside.
#include "sim/Simulator.h"

namespace tarnwick {

void Simulator::PortCheck() {
    uint8_t high = 0;
    uint8_t low = 0;
    for (int i = 0; i < 8; ++i) {
        high |= m.PinHigh[i];
        low |= m.PinLow[i];
    }
    const uint8_t levels = uint8_t((high | m.SimPullup) & ~low);
    m.PortInput = uint8_t(levels & ~m.SimPdir);
    m.PortOutput = uint8_t(m.SimPout & m.SimPdir);
    m.PortValue = m.PortInput | m.PortOutput;
    if (events_.Watching()) events_.PortChanged();
}

}  // namespace tarnwick
