/*
 * Implements the board's link reader as a state machine fed one byte at a time. Feed adds each
 * digit to the count, word or value that state_ says the line holds, and hands every other byte to
 * Other, which handles line ends, the one-byte commands, count letters and a leading minus.
 * EndLine turns a finished line into an event and picks the next state. Tick gives up after
 * silence.
 */
#include "firmware/LinkReader.h"

namespace tarnwick {
namespace firmware {

void LinkReader::BeginLine(State state) {
    state_ = state;
    count_ = 0;
    word_ = 0;
    low8_ = 0;
    digits_ = 0;
    negative_ = false;
    bad_ = false;
}

LinkReader::Event LinkReader::Feed(uint8_t byte) {
    heard_ = true;
    // Bytes below '0' wrap to large unsigned values, so one comparison with 9 catches every
    // non-digit.
    const uint8_t digit = uint8_t(byte - '0');
    if (digit > 9) return Other(byte);
    switch (state_) {
    // Returns at once because AddWordDigit counts the digits itself.
    case State::Words: AddWordDigit(word_, digits_, bad_, digit); return None;
    case State::CountLine:
        // Extra digits stop adding to count_ but still count, so EndLine sees too many and gives
        // Broken.
        if (digits_ < wire::kMaxCountDigits) count_ = count_ * 10 + digit;
        break;
    // A digit on an idle line begins a positive value line.
    case State::Idle: BeginLine(State::Value);  // fall through
    // Only the low 8 bits are kept: "300" gives 44.
    case State::Value: low8_ = uint8_t(low8_ * 10 + digit); break;
    case State::Junk: return None;
    }
    // Capping at 255 keeps a long line from wrapping to a small count that looks valid.
    if (digits_ < 255) ++digits_;
    return None;
}

LinkReader::Event LinkReader::Other(uint8_t byte) {
    if (byte == uint8_t(wire::kLineEnd)) return EndLine();
    if (byte == uint8_t(wire::kStopByte)) return Pause;
    if (byte == uint8_t(wire::kGoByte)) return Go;
    if (byte == uint8_t(wire::kIgnoredByte)) return None;
    if (byte == uint8_t(wire::kRunLetter) || byte == uint8_t(wire::kEepromLetter)) {
        // Whatever was half received is dropped: a new upload begins.
        letter_ = char(byte);
        BeginLine(State::CountLine);
        return UploadBegin;
    }
    if (state_ == State::Idle) {
        // On an idle line a minus begins a negative value; any other byte begins a junk line,
        // which is dropped at its CR.
        BeginLine(byte == '-' ? State::Value : State::Junk);
        negative_ = byte == '-';
    } else {
        bad_ = true;  // a minus sign only leads a value line
    }
    return None;
}

LinkReader::Event LinkReader::EndLine() {
    const State state = state_;
    // Read before the reset below, since BeginLine later clears these fields.
    const bool number = !bad_ && digits_ > 0;
    state_ = State::Idle;
    switch (state) {
    case State::Idle:  // an empty line
    case State::Junk: return None;
    case State::Value:
        if (!number || digits_ > wire::kMaxValueDigits) return None;
        // Negation wraps: "-5" gives 251.
        if (negative_) low8_ = uint8_t(-low8_);
        return Value;
    case State::CountLine:
        if (!number || digits_ > wire::kMaxCountDigits) return Broken;
        expected_ = count_;
        received_ = 0;
        // With a count of 0 the reader stays Idle, so Counted alone ends that upload.
        if (expected_ > 0) BeginLine(State::Words);
        return Counted;
    case State::Words:
        if (!number || digits_ > wire::kMaxWordDigits) return Broken;
        done_ = word_;
        ++received_;
        if (received_ == expected_) return LastWord;
        BeginLine(State::Words);
        return Word;
    }
    return None;
}

LinkReader::Event LinkReader::Tick(uint16_t nowMs) {
    if (heard_) {
        heard_ = false;
        lastByteMs_ = nowMs;
    }
    // The difference is taken in uint16_t, so it stays right when the millisecond count wraps.
    if (state_ == State::Idle || uint16_t(nowMs - lastByteMs_) < wire::kSilenceMs) return None;
    const bool upload = state_ == State::CountLine || state_ == State::Words;
    state_ = State::Idle;
    return upload ? Broken : None;
}

}  // namespace firmware
}  // namespace tarnwick
