#pragma once
// The serial link: 1,000,000 baud 8N1 (U2X, UBRR 1). Received bytes go into
// a ring in the receive interrupt; the main loop takes them from there.
// Sending waits for the transmitter, which only "Print A" uses.
#include <stdint.h>

namespace tarnwick {
namespace firmware {
namespace uart {

constexpr uint8_t kRingSize = 128;  // a power of 2

// Stands in the byte stream where bytes went missing (a damaged byte, an
// overrun of the receiver, a full ring). The link never sends it, so the
// line it falls into reads as malformed and is dropped.
constexpr uint8_t kLostMark = 0;

struct Ring {
    volatile uint8_t bytes[kRingSize];
    volatile uint8_t head;  // written by the interrupt
    volatile uint8_t tail;  // written by the main loop
};

extern Ring gRing;

void Start();

inline bool Pending() { return gRing.head != gRing.tail; }

// The oldest byte; only when Pending().
inline uint8_t Take() {
    const uint8_t tail = gRing.tail;
    const uint8_t byte = gRing.bytes[tail];
    gRing.tail = uint8_t((tail + 1) & (kRingSize - 1));
    return byte;
}

void Send(uint8_t byte);
// "Print A": the value in decimal and CR.
void SendDecimalLine(uint8_t value);

}  // namespace uart
}  // namespace firmware
}  // namespace tarnwick
