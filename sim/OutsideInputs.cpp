// What drives the machine from outside: pin levels and analog inputs.
#include "sim/Simulator.h"

namespace tarnwick {

void Simulator::SetPin(int pin, PinLevel level) {
    if (pin < 0 || pin > 7) return;
    const uint8_t bit = uint8_t(1u << pin);
    // A pin is driven one way at most.
    const uint8_t high = level == PinLevel::High ? bit : 0;
    const uint8_t low = level == PinLevel::Low ? bit : 0;
    if (m.PinHigh[pin] == high && m.PinLow[pin] == low) return;
    m.PinHigh[pin] = high;
    m.PinLow[pin] = low;
    PortCheck();
}

PinLevel Simulator::Pin(int pin) const {
    if (pin < 0 || pin > 7) return PinLevel::Open;
    return m.PinHigh[pin] ? PinLevel::High : m.PinLow[pin] ? PinLevel::Low : PinLevel::Open;
}

void Simulator::SetAnalog(int input, int value) {
    if (input < 0 || input > 2) return;
    const uint8_t level = uint8_t(value < 0 ? 0 : value > 255 ? 255 : value);
    (input == 0 ? m.SimAD0 : input == 1 ? m.SimAD1 : m.SimAD2) = level;
}

}  // namespace tarnwick
