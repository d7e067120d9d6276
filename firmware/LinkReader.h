#pragma once
// The board's side of the link protocol, one received byte at a time: a
// count line ("p" or "e", the number of words, CR) and that many decimal
// instruction words, each ended by CR; the single bytes "I" (pause) and
// "J" (go on), also between the lines of an upload; outside an upload, a
// line of an optional "-" and digits, the value "Input A" reads.
// A count letter always begins a new upload. A malformed line ends the
// upload it belongs to; a malformed value line is dropped.
//
// Words may come back to back at 1,000,000 baud, a byte every 10 us: the
// digits of a word, the common bytes, are taken from the receive ring in a
// run, in registers, so that a reader that fell behind catches up; an
// event's details stay in the reader.
#include <stdint.h>

#include "link/WireProtocol.h"
#include "firmware/Uart.h"

namespace tarnwick {
namespace firmware {

class LinkReader {
public:
    enum Event : uint8_t {
        None,
        Pause,        // "I"
        Go,           // "J"
        Value,        // a value line: ValueLow8()
        UploadBegin,  // a count letter: Letter()
        Counted,      // the count line is complete: Count() words follow
        Word,         // a word: WordValue() for address WordAddress()
        LastWord,     // the same, and the upload is complete
        Broken,       // the upload ends unfinished (malformed, or silence)
    };

    Event Feed(uint8_t byte);
    // Takes bytes from the receive ring up to the first event, or until it is empty.
    inline Event Read();
    // With the time now: gives up a half-received line or upload once
    // wire::kSilenceMs have passed without a byte.
    Event Tick(uint16_t nowMs);

    char Letter() const { return letter_; }
    uint32_t Count() const { return expected_; }
    uint16_t WordValue() const { return done_; }
    uint8_t WordAddress() const { return uint8_t(received_ - 1); }  // more than 256 wrap
    uint32_t Received() const { return received_; }
    uint8_t ValueLow8() const { return low8_; }

private:
    enum class State : uint8_t { Idle, CountLine, Words, Value, Junk };

    // A word has at most 5 digits and stays below 65536; `bad` once it does not.
    static void AddWordDigit(uint16_t& word, uint8_t& digits, bool& bad, uint8_t digit) {
        if (word > 6553) bad = true;
        if (++digits > wire::kMaxWordDigits) bad = true;  // sticky: a wrapped count does not matter
        const uint16_t tens = uint16_t(word * 10);
        word = uint16_t(tens + digit);
        if (word < tens) bad = true;
    }
    void BeginLine(State state);
    Event EndLine();
    Event Other(uint8_t byte);  // any byte but a digit

    State state_ = State::Idle;
    char letter_ = 0;
    uint32_t expected_ = 0;  // words the count line announced
    uint32_t received_ = 0;
    // The line so far: a count, a word, or a value's low 8 bits.
    uint32_t count_ = 0;
    uint16_t word_ = 0;
    uint16_t done_ = 0;  // the last complete word
    uint8_t low8_ = 0;
    uint8_t digits_ = 0;  // counted up to 255
    bool negative_ = false;
    bool bad_ = false;
    bool heard_ = false;  // a byte came since the last Tick
    uint16_t lastByteMs_ = 0;
};

LinkReader::Event LinkReader::Read() {
    uart::Ring& ring = uart::gRing;
    uint8_t tail = ring.tail;
    if (tail == ring.head) return None;
    if (state_ == State::Words) {
        // A run of digits: a word stays below 65536 and has at most 5.
        uint16_t word = word_;
        uint8_t digits = digits_;
        bool bad = bad_;
        do {
            const uint8_t digit = uint8_t(ring.bytes[tail] - '0');
            if (digit > 9) break;
            tail = uint8_t((tail + 1) & (uart::kRingSize - 1));
            AddWordDigit(word, digits, bad, digit);
        } while (tail != ring.head);
        word_ = word;
        digits_ = digits;
        bad_ = bad;
        ring.tail = tail;
        heard_ = true;
        if (tail == ring.head) return None;
    }
    return Feed(uart::Take());
}

}  // namespace firmware
}  // namespace tarnwick
