#include "firmware/Uart.h"

#include <avr/interrupt.h>
#include <avr/io.h>

#include "link/WireProtocol.h"

namespace tarnwick {
namespace firmware {
namespace uart {

Ring gRing;

// Kept lean: at 1,000,000 baud a byte comes every 160 cycles.
ISR(USART_RX_vect) {
    // The status belongs to the byte in UDR0: read it first. A damaged
    // byte, or one after bytes were lost, gives way to the mark.
    const uint8_t status = UCSR0A;
    uint8_t byte = UDR0;
    if (status & (_BV(FE0) | _BV(DOR0))) byte = kLostMark;
    const uint8_t head = gRing.head;
    const uint8_t next = uint8_t((head + 1) & (kRingSize - 1));
    if (next == gRing.tail) {
        // A full ring: the newest byte gives way to the mark instead.
        gRing.bytes[(head - 1) & (kRingSize - 1)] = kLostMark;
        return;
    }
    gRing.bytes[head] = byte;
    gRing.head = next;
}

void Start() {
    // 16 MHz / (8 * (1 + 1)) = 1,000,000 baud with the doubled speed.
    UBRR0 = 1;
    UCSR0A = _BV(U2X0);
    UCSR0C = _BV(UCSZ01) | _BV(UCSZ00);  // 8 data bits, no parity, 1 stop bit
    UCSR0B = _BV(RXCIE0) | _BV(RXEN0) | _BV(TXEN0);
}

void Send(uint8_t byte) {
    while (!(UCSR0A & _BV(UDRE0))) {
    }
    UDR0 = byte;
}

void SendDecimalLine(uint8_t value) {
    if (value >= 100) Send(uint8_t('0' + value / 100));
    if (value >= 10) Send(uint8_t('0' + value / 10 % 10));
    Send(uint8_t('0' + value % 10));
    Send(uint8_t(wire::kLineEnd));
}

}  // namespace uart
}  // namespace firmware
}  // namespace tarnwick
