#include "firmware/LinkReader.h"

#include "firmware/LinkLetters.h"

namespace tarnwick {
namespace firmware {

namespace {

constexpr uint8_t kLf = 10;
constexpr uint8_t kMaxCountDigits = 9;
constexpr uint8_t kMaxWordDigits = 5;
constexpr uint8_t kMaxValueDigits = 18;  // as the virtual board reads them

LinkEvent Event(LinkEvent::Kind kind) {
    LinkEvent e;
    e.kind = kind;
    return e;
}

}  // namespace

void LinkReader::BeginLine(State state) {
    state_ = state;
    number_ = 0;
    low8_ = 0;
    digits_ = 0;
    negative_ = false;
    bad_ = false;
}

LinkEvent LinkReader::Feed(uint8_t byte, uint16_t nowMs) {
    lastByteMs_ = nowMs;
    if (byte == uint8_t(kStopLetter)) return Event(LinkEvent::Pause);
    if (byte == uint8_t(kGoLetter)) return Event(LinkEvent::Go);
    if (byte == kLf) return Event(LinkEvent::None);  // a terminal's CR LF reads as CR
    if (byte == uint8_t(kLineEnd)) return EndLine();
    if (byte == uint8_t(kRunLetter) || byte == uint8_t(kEepromLetter)) {
        // Whatever was half received is dropped: a new upload begins.
        letter_ = char(byte);
        BeginLine(State::CountLine);
        LinkEvent e = Event(LinkEvent::UploadBegin);
        e.letter = letter_;
        return e;
    }
    const bool digit = byte >= '0' && byte <= '9';
    if (state_ == State::Idle) BeginLine(digit || byte == '-' ? State::Value : State::Junk);
    if (state_ == State::Junk) return Event(LinkEvent::None);
    if (digit) {
        const uint8_t value = uint8_t(byte - '0');
        if (digits_ < kMaxCountDigits) number_ = number_ * 10 + value;
        low8_ = uint8_t(low8_ * 10 + value);
        if (digits_ < 255) ++digits_;
    } else if (byte == '-' && state_ == State::Value && digits_ == 0 && !negative_) {
        negative_ = true;
    } else {
        bad_ = true;
    }
    return Event(LinkEvent::None);
}

LinkEvent LinkReader::EndLine() {
    const State state = state_;
    const bool number = !bad_ && digits_ > 0;
    state_ = State::Idle;
    switch (state) {
    case State::Idle:  // an empty line
    case State::Junk: return Event(LinkEvent::None);
    case State::Value: {
        if (!number || digits_ > kMaxValueDigits) return Event(LinkEvent::None);
        LinkEvent e = Event(LinkEvent::Value);
        e.value = negative_ ? uint8_t(-low8_) : low8_;
        return e;
    }
    case State::CountLine: {
        if (!number || digits_ > kMaxCountDigits) return Event(LinkEvent::Broken);
        expected_ = number_;
        received_ = 0;
        if (expected_ > 0) BeginLine(State::Words);
        LinkEvent e = Event(LinkEvent::Counted);
        e.letter = letter_;
        e.count = expected_;
        return e;
    }
    case State::Words: {
        if (!number || digits_ > kMaxWordDigits || number_ > 0xFFFF) return Event(LinkEvent::Broken);
        LinkEvent e = Event(LinkEvent::Word);
        e.letter = letter_;
        e.word = uint16_t(number_);
        e.index = received_++;
        e.last = received_ == expected_;
        if (!e.last) BeginLine(State::Words);
        return e;
    }
    }
    return Event(LinkEvent::None);
}

LinkEvent LinkReader::Tick(uint16_t nowMs) {
    if (state_ == State::Idle || uint16_t(nowMs - lastByteMs_) < kSilenceMs) return Event(LinkEvent::None);
    return GiveUp();
}

LinkEvent LinkReader::GiveUp() {
    const bool upload = state_ == State::CountLine || state_ == State::Words;
    state_ = State::Idle;
    return Event(upload ? LinkEvent::Broken : LinkEvent::None);
}

}  // namespace firmware
}  // namespace tarnwick
