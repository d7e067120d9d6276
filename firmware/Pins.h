#pragma once
// The port D0..D7 on the board's header: D0..D5 are pins 2..7 (PD2..PD7),
// D6 and D7 pins 8 and 9 (PB0, PB1). Pins 0 and 1 stay the serial link.
// The LED on pin 13 (PB5) shows that a program runs.
#include <avr/io.h>
#include <stdint.h>

namespace tarnwick {
namespace firmware {
namespace pins {

constexpr uint8_t kPortDMask = 0xFC;  // PD2..PD7 carry D0..D5
constexpr uint8_t kPortBMask = 0x03;  // PB0, PB1 carry D6, D7
constexpr uint8_t kLed = _BV(PB5);

inline void StartLed() { DDRB |= kLed; }

inline void SetLed(bool on) {
    if (on)
        PORTB |= kLed;
    else
        PORTB &= uint8_t(~kLed);
}

// Direction from pdir; an output drives its pout bit, an input's pull-up
// follows its pullup bit. The AVR keeps both in one PORT bit.
inline void Apply(uint8_t pout, uint8_t pdir, uint8_t pullup) {
    const uint8_t port = uint8_t((pout & pdir) | (pullup & ~pdir));
    PORTD = uint8_t((PORTD & ~kPortDMask) | uint8_t(port << 2));
    DDRD = uint8_t((DDRD & ~kPortDMask) | uint8_t(pdir << 2));
    PORTB = uint8_t((PORTB & ~kPortBMask) | (port >> 6));
    DDRB = uint8_t((DDRB & ~kPortBMask) | (pdir >> 6));
}

// The levels of D0..D7 as the pins show them: inputs as driven from outside
// (or by their pull-ups), outputs as they drive.
inline uint8_t Read() { return uint8_t((PIND >> 2) | (PINB << 6)); }

inline bool ReadD0() { return (PIND & _BV(PD2)) != 0; }

}  // namespace pins
}  // namespace firmware
}  // namespace tarnwick
