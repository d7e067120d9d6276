#pragma once
// The board's side of the link protocol, one received byte at a time: a
// count line ("p" or "e", the number of words, CR) and that many decimal
// instruction words, each ended by CR; the single bytes "I" (pause) and
// "J" (go on), also between the lines of an upload; outside an upload, a
// line of an optional "-" and digits, the value "Input A" reads.
// A count letter always begins a new upload. A malformed line ends the
// upload it belongs to; a malformed value line is dropped.
//
// Words may come back to back at 1,000,000 baud, a byte every 10 us, and
// the receive interrupt feeds each byte in: a digit, the common byte, is
// handled inline, and an event's details stay in the reader.
#include <stdint.h>

#include "firmware/LinkLetters.h"

namespace tarnwick {
namespace firmware {

// After this much silence a half-received line or upload is given up.
constexpr uint16_t kSilenceMs = 2000;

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

    inline Event Feed(uint8_t byte);
    // With the time now: gives up a half-received line or upload once
    // kSilenceMs have passed without a byte.
    Event Tick(uint16_t nowMs);

    char Letter() const { return letter_; }
    uint32_t Count() const { return expected_; }
    uint16_t WordValue() const { return done_; }
    uint8_t WordAddress() const { return uint8_t(received_ - 1); }  // more than 256 wrap
    uint32_t Received() const { return received_; }
    uint8_t ValueLow8() const { return low8_; }

private:
    static constexpr uint8_t kMaxCountDigits = 9;

    enum class State : uint8_t { Idle, CountLine, Words, Value, Junk };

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

LinkReader::Event LinkReader::Feed(uint8_t byte) {
    heard_ = true;
    const uint8_t digit = uint8_t(byte - '0');
    if (digit > 9) return Other(byte);
    switch (state_) {
    case State::Words:
        if (word_ > 6553 || (word_ == 6553 && digit > 5)) bad_ = true;  // above 65535: no word
        word_ = uint16_t(word_ * 10 + digit);
        break;
    case State::CountLine:
        if (digits_ < kMaxCountDigits) count_ = count_ * 10 + digit;
        break;
    case State::Idle: BeginLine(State::Value);  // fall through
    case State::Value: low8_ = uint8_t(low8_ * 10 + digit); break;
    case State::Junk: return None;
    }
    if (digits_ < 255) ++digits_;
    return None;
}

}  // namespace firmware
}  // namespace tarnwick
