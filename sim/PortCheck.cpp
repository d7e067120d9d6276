// The pin levels the program reads, derived from the port registers and
// the check boxes, and their display.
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
    if (!hooks_.Watching()) return;

    PortDisplay display;
    display.Label4 = "Input = " + std::to_string(m.PortInput);
    display.Label20 = "Output (X) = " + std::to_string(m.PortOutput);
    display.Label21 = "Port = " + std::to_string(m.PortValue);
    for (int i = 0; i < 8; ++i) {
        const bool level = (m.PortValue >> i) & 1;
        if ((m.SimPdir >> i) & 1)
            display.pinColour[i] = level ? kColourOutputHigh : kColourOutputLow;
        else
            display.pinColour[i] = level ? kColourInputHigh : kColourInputLow;
    }
    hooks_.ShowPort(display);
}

}  // namespace tarnwick
