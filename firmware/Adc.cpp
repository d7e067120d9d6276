#include "firmware/Adc.h"

#include <avr/io.h>

namespace tarnwick {
namespace firmware {
namespace adc {

void Start() {
    // AVcc reference; the ADC clock at 16 MHz / 128 = 125 kHz, within the
    // 50..200 kHz that full resolution needs.
    ADMUX = _BV(REFS0);
    ADCSRA = _BV(ADEN) | _BV(ADPS2) | _BV(ADPS1) | _BV(ADPS0);
    // The digital input buffers of A0..A2 only cost current.
    DIDR0 = _BV(ADC0D) | _BV(ADC1D) | _BV(ADC2D);
}

uint8_t Read(uint8_t input) {
    ADMUX = uint8_t(_BV(REFS0) | (input & 0x07));
    ADCSRA |= _BV(ADSC);
    while (ADCSRA & _BV(ADSC)) {
    }
    return uint8_t(ADC >> 2);
}

}  // namespace adc
}  // namespace firmware
}  // namespace tarnwick
