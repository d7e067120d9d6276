#include "firmware/ProgramStore.h"

#include <avr/interrupt.h>
#include <avr/io.h>

namespace tarnwick {
namespace firmware {
namespace store {

namespace {

// The writer walks these steps: clear the mark, the word bytes, the count's
// two bytes, the mark.
struct Writer {
    bool complete;
    bool wrapped;  // more than 256 words: nothing is final before the end
    uint16_t stored;     // words to store: what the machine runs of the upload
    uint16_t available;  // word bytes that may be written already
    uint16_t step;
};

Writer gWriter;
bool gBusy = false;  // bytes still to be written

}  // namespace

volatile bool gWake = false;

ISR(EE_READY_vect) {
    EECR &= uint8_t(~_BV(EERIE));  // once: it would come again and again
    gWake = true;
}

namespace {

uint16_t WordBytes() { return uint16_t(2 * gWriter.stored); }
uint16_t Steps() { return uint16_t(1 + WordBytes() + 3); }

uint8_t ReadByte(uint16_t address) {
    EEAR = address;
    EECR |= _BV(EERE);
    return EEDR;
}

void WriteByte(uint16_t address, uint8_t value) {
    EEAR = address;
    EEDR = value;
    // EEPE must follow EEMPE within four cycles: no interrupt between. The
    // ready interrupt comes when the byte is written.
    const uint8_t sreg = SREG;
    cli();
    EECR = _BV(EEMPE) | _BV(EERIE);  // erase and write in one operation
    EECR |= _BV(EEPE);
    SREG = sreg;
}

struct Target {
    bool ready;
    uint16_t address;
    uint8_t value;
};

Target TargetOf(uint16_t step, const Machine& m) {
    if (step == 0) return {true, 0, 0xFF};
    const uint16_t k = uint16_t(step - 1);
    if (k < WordBytes()) {
        const uint8_t word = uint8_t(k / 2);
        return {k < gWriter.available, uint16_t(kWordsAt + k), k & 1 ? m.code[word] : m.arg[word]};
    }
    const uint16_t tail = uint16_t(k - WordBytes());
    if (!gWriter.complete) return {false, 0, 0};
    if (tail == 0) return {true, 1, uint8_t(gWriter.stored)};
    if (tail == 1) return {true, 2, uint8_t(gWriter.stored >> 8)};
    return {true, 0, kStoredMark};
}

}  // namespace

uint16_t Load(Machine& m) {
    if (ReadByte(0) != kStoredMark) return 0;
    const uint16_t count = uint16_t(ReadByte(1) | ReadByte(2) << 8);
    if (count == 0 || count > 256) return 0;
    for (uint16_t i = 0; i < count; ++i) {
        m.arg[i] = ReadByte(uint16_t(kWordsAt + 2 * i));
        m.code[i] = ReadByte(uint16_t(kWordsAt + 2 * i + 1));
    }
    m.end = uint8_t(count - 1);
    return count;
}

void Begin(uint32_t count) {
    // More than 256 words wrap around in program memory; what runs is the
    // last (count - 1) mod 256 + 1 addresses, as the machine's end says.
    gBusy = true;
    gWriter.complete = false;
    gWriter.stored = count == 0 ? 0 : uint16_t(((count - 1) & 0xFF) + 1);
    gWriter.wrapped = count > 256;
    gWriter.available = 0;
    gWriter.step = 0;
    gWake = true;
}

void Received(uint32_t words) {
    // A wrapping upload may still overwrite any word until it is complete.
    if (gWriter.wrapped) return;
    gWriter.available = uint16_t(2 * words);
    gWake = true;
}

void Complete() {
    gWriter.complete = true;
    gWriter.available = WordBytes();
    gWake = true;
}

void Abandon() {
    if (gWriter.step <= WordBytes()) gBusy = false;
}

void Poll(const Machine& m) {
    gWake = false;
    if (!gBusy || (EECR & _BV(EEPE))) return;  // the ready interrupt wakes us
    // Bytes that already hold their value are passed over (a few at a time).
    gWake = true;
    for (uint8_t tries = 0; tries < 8; ++tries) {
        if (gWriter.step == Steps()) {
            gBusy = false;
            gWake = false;
            return;
        }
        const Target t = TargetOf(gWriter.step, m);
        if (!t.ready) {
            gWake = false;  // the next word wakes us
            return;
        }
        ++gWriter.step;
        if (ReadByte(t.address) != t.value) {
            WriteByte(t.address, t.value);
            gWake = false;
            return;
        }
    }
}

}  // namespace store
}  // namespace firmware
}  // namespace tarnwick
