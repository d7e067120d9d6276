#include "firmware/Clock.h"

#include <avr/interrupt.h>
#include <avr/io.h>

namespace tarnwick {
namespace firmware {
namespace clock {

namespace {
volatile uint16_t gMillis = 0;
volatile uint32_t gUnits = 0;  // at the last tick
}  // namespace

ISR(TIMER0_COMPA_vect) {
    gMillis = uint16_t(gMillis + 1);
    gUnits = gUnits + kUnitsPerMs;
}

void Start() {
    // CTC with OCR0A = 249 at clk/64: 250 steps of 4 us, one millisecond.
    TCCR0A = _BV(WGM01);
    OCR0A = kUnitsPerMs - 1;
    TCCR0B = _BV(CS01) | _BV(CS00);
    TIMSK0 = _BV(OCIE0A);
}

uint16_t Millis() {
    const uint8_t sreg = SREG;
    cli();
    const uint16_t ms = gMillis;
    SREG = sreg;
    return ms;
}

uint32_t Now() {
    const uint8_t sreg = SREG;
    cli();
    uint32_t units = gUnits;
    const uint8_t step = TCNT0;
    // The counter wrapped after interrupts went off: its tick is not counted yet.
    if ((TIFR0 & _BV(OCF0A)) && step < kUnitsPerMs / 2) units += kUnitsPerMs;
    SREG = sreg;
    return units + step;
}

void Delay::Begin(uint32_t ms) {
    left_ = ms * kUnitsPerMs;
    last_ = Now();
}

bool Delay::Over(bool paused) {
    const uint32_t now = Now();
    const uint32_t passed = now - last_;
    last_ = now;
    if (paused) return false;
    if (passed >= left_) {
        left_ = 0;
        return true;
    }
    left_ -= passed;
    return false;
}

}  // namespace clock
}  // namespace firmware
}  // namespace tarnwick
