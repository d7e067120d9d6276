#pragma once
// The board's side of the link protocol, one received byte at a time: a
// count line ("p" or "e", the number of words, CR) and that many decimal
// instruction words, each ended by CR; the single bytes "I" (pause) and
// "J" (go on), also between the lines of an upload; outside an upload, a
// line of an optional "-" and digits, the value "Input A" reads.
// A count letter always begins a new upload. A malformed line ends the
// upload it belongs to; a malformed value line is dropped.
#include <stdint.h>

namespace tarnwick {
namespace firmware {

struct LinkEvent {
    enum Kind : uint8_t {
        None,
        Pause,        // "I"
        Go,           // "J"
        Value,        // a value line: value holds its low 8 bits
        UploadBegin,  // a count letter: letter
        Counted,      // the count line is complete: count words follow
        Word,         // word number index (from 0) of the upload; last when it completes it
        Broken,       // the upload ends unfinished (malformed, or 2 s of silence)
    };
    Kind kind = None;
    char letter = 0;
    bool last = false;
    uint8_t value = 0;
    uint16_t word = 0;
    uint32_t index = 0;
    uint32_t count = 0;
};

// After this much silence a half-received line or upload is given up.
constexpr uint16_t kSilenceMs = 2000;

class LinkReader {
public:
    LinkEvent Feed(uint8_t byte, uint16_t nowMs);
    // Gives up a half-received line or upload after kSilenceMs without a byte.
    LinkEvent Tick(uint16_t nowMs);

private:
    enum class State : uint8_t { Idle, CountLine, Words, Value, Junk };

    void BeginLine(State state);
    LinkEvent EndLine();
    LinkEvent GiveUp();

    State state_ = State::Idle;
    char letter_ = 0;
    uint32_t expected_ = 0;  // words the count line announced
    uint32_t received_ = 0;
    // The line so far.
    uint32_t number_ = 0;  // its digits' value, up to 9 digits
    uint8_t low8_ = 0;     // the same modulo 256, for any number of digits
    uint8_t digits_ = 0;   // counted up to 255
    bool negative_ = false;
    bool bad_ = false;
    uint16_t lastByteMs_ = 0;
};

}  // namespace firmware
}  // namespace tarnwick
