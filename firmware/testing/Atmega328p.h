#pragma once
// The ATmega328P's registers that the harness looks at, as data-space
// addresses (what simavr indexes avr->data with), and their bits.
#include <cstdint>

namespace tarnwick::firmware::testing::m328p {

inline constexpr uint16_t PINB = 0x23, DDRB = 0x24, PORTB = 0x25;
inline constexpr uint16_t PIND = 0x29, DDRD = 0x2A, PORTD = 0x2B;
inline constexpr uint16_t EECR = 0x3F;
inline constexpr uint8_t EEPE = 1 << 1, EEMPE = 1 << 2;
inline constexpr uint16_t TCCR1A = 0x80, TCCR1B = 0x81, OCR1AL = 0x88, OCR1AH = 0x89, OCR1BL = 0x8A, OCR1BH = 0x8B;
inline constexpr uint16_t TCCR2A = 0xB0, TCCR2B = 0xB1, OCR2A = 0xB3;
inline constexpr uint16_t UCSR0A = 0xC0, UCSR0B = 0xC1, UCSR0C = 0xC2, UBRR0L = 0xC4, UBRR0H = 0xC5;
inline constexpr uint8_t U2X0 = 1 << 1;
inline constexpr uint8_t UPM01 = 1 << 5, USBS0 = 1 << 3;

inline constexpr uint32_t kClockHz = 16'000'000;
inline constexpr uint64_t kCyclesPerMs = kClockHz / 1000;
inline constexpr uint16_t kEepromSize = 1024;

}  // namespace tarnwick::firmware::testing::m328p
