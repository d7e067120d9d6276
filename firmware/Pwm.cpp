#include "firmware/Pwm.h"

#include <avr/io.h>

namespace tarnwick {
namespace firmware {
namespace pwm {

namespace {
// Timer 1 counts up and down to 4 * 255: OCR1B = 4v gives exactly v/255,
// and with the clock divided by 8 a period of 2 * 1020 * 0.5 us, 980 Hz.
constexpr uint16_t kTimer1Top = 4 * 255;
}  // namespace

void Start() {
    DDRB |= _BV(PB2) | _BV(PB3);
    // Timer 1: phase-correct PWM with TOP = OCR1A (mode 11), OC1B
    // non-inverting, clk/8. OC1A stays off: its pin is D7. (TOP in ICR1
    // would do on the chip; simavr lets input captures on pin 8 move it.)
    OCR1A = kTimer1Top;
    OCR1B = 0;
    TCCR1A = _BV(COM1B1) | _BV(WGM11) | _BV(WGM10);
    TCCR1B = _BV(WGM13) | _BV(CS11);
    // Timer 2: phase-correct 8-bit PWM (mode 1), OC2A non-inverting, clk/32: 980 Hz.
    OCR2A = 0;
    TCCR2A = _BV(COM2A1) | _BV(WGM20);
    TCCR2B = _BV(CS21) | _BV(CS20);
}

void Set1(uint8_t value) { OCR1B = uint16_t(value) * 4; }

void Set2(uint8_t value) { OCR2A = value; }

}  // namespace pwm
}  // namespace firmware
}  // namespace tarnwick
