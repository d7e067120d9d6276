#include "board/BoardProtocol.h"

#include <cstdio>

namespace tarnwick::board {

namespace {

constexpr uint8_t kCr = 13;
constexpr uint8_t kLf = 10;
// Longer lines are malformed in every state; only this much is kept for the
// message, so a flood without CR costs no memory.
constexpr size_t kKeptLine = 40;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(const std::string& text, size_t from, size_t maxDigits) {
    const size_t n = text.size() - from;
    if (n == 0 || n > maxDigits) return false;
    for (size_t i = from; i < text.size(); ++i)
        if (!IsDigit(text[i])) return false;
    return true;
}

uint64_t DigitsValue(const std::string& text, size_t from) {
    uint64_t v = 0;
    for (size_t i = from; i < text.size(); ++i) v = v * 10 + uint64_t(text[i] - '0');
    return v;
}

// The received bytes as a quoted text, control and non-ASCII bytes escaped.
std::string Quoted(const std::string& line, bool cut) {
    std::string out = "\"";
    for (unsigned char c : line) {
        if (c >= 32 && c < 127 && c != '"' && c != '\\') {
            out += char(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    if (cut) out += "...";
    return out + "\"";
}

}  // namespace

void BoardProtocol::Feed(uint8_t byte, int64_t nowMs, std::vector<BoardEvent>& events) {
    Tick(nowMs, events);
    lastByteMs_ = nowMs;
    // The one-letter commands act at once, also between the lines of an upload.
    if (byte == 'I' || byte == 'J') {
        events.emplace_back(byte == 'I' ? BoardEvent::Kind::Pause : BoardEvent::Kind::Go);
        return;
    }
    if (byte == kLf) return;  // a CR LF from a terminal program reads as CR
    if (byte == kCr) {
        EndLine(events);
        return;
    }
    switch (state_) {
    case State::Idle:
        if (byte == 'p' || byte == 'e') {
            StartCountLine(byte);
            return;
        }
        state_ = IsDigit(char(byte)) || byte == '-' ? State::Value : State::Junk;
        break;
    case State::Words:
        if (line_.empty() && (byte == 'p' || byte == 'e')) {
            Fail("upload broken off by a new count line after " + std::to_string(words_.size()) + " of " +
                     std::to_string(expected_) + " words",
                 events);
            StartCountLine(byte);
            return;
        }
        break;
    default: break;
    }
    if (line_.size() <= kKeptLine) line_ += char(byte);
}

void BoardProtocol::StartCountLine(uint8_t letter) {
    state_ = State::CountLine;
    letter_ = char(letter);
    line_ = std::string(1, char(letter));
    words_.clear();
    expected_ = 0;
}

void BoardProtocol::EndLine(std::vector<BoardEvent>& events) {
    const bool cut = line_.size() > kKeptLine;
    const std::string got = Quoted(line_.substr(0, kKeptLine), cut);
    switch (state_) {
    case State::Idle: return;  // an empty line
    case State::CountLine:
        if (!AllDigits(line_, 1, 9)) {
            Fail("count line is not a number: " + got, events);
            return;
        }
        expected_ = uint32_t(DigitsValue(line_, 1));
        line_.clear();
        if (expected_ == 0) {
            events.emplace_back(BoardEvent::Kind::Upload, letter_);
            state_ = State::Idle;
            return;
        }
        state_ = State::Words;
        return;
    case State::Words: {
        const std::string which = "word " + std::to_string(words_.size() + 1) + " of " + std::to_string(expected_);
        if (!AllDigits(line_, 0, 5)) {
            Fail(which + " is not a number: " + got, events);
            return;
        }
        const uint64_t word = DigitsValue(line_, 0);
        if (word > 65535) {
            Fail(which + " is above 65535: " + got, events);
            return;
        }
        words_.push_back(uint16_t(word));
        line_.clear();
        if (words_.size() == expected_) {
            BoardEvent upload{BoardEvent::Kind::Upload, letter_};
            upload.words = std::move(words_);
            events.push_back(std::move(upload));
            words_.clear();
            state_ = State::Idle;
        }
        return;
    }
    case State::Value: {
        const size_t from = line_[0] == '-' ? 1 : 0;
        if (!AllDigits(line_, from, 18)) {
            Fail("value line is not a number: " + got, events);
            return;
        }
        BoardEvent value{BoardEvent::Kind::Value};
        const int64_t magnitude = int64_t(DigitsValue(line_, from));
        value.value = from ? -magnitude : magnitude;
        events.push_back(std::move(value));
        line_.clear();
        state_ = State::Idle;
        return;
    }
    case State::Junk:
        Fail("unexpected input: " + got, events);
        return;
    }
}

void BoardProtocol::Tick(int64_t nowMs, std::vector<BoardEvent>& events) {
    if (state_ == State::Idle || nowMs < NextDeadline()) return;
    const bool cut = line_.size() > kKeptLine;
    const std::string got = Quoted(line_.substr(0, kKeptLine), cut);
    std::string what;
    switch (state_) {
    case State::CountLine: what = "count line " + got; break;
    case State::Words:
        what = "upload after " + std::to_string(words_.size()) + " of " + std::to_string(expected_) + " words";
        if (!line_.empty()) what += " and " + got;
        break;
    case State::Value: what = "value line " + got; break;
    default: what = "input " + got; break;
    }
    Fail(what + " broken off by " + std::to_string(kUploadSilenceMs / 1000) + " s of silence", events);
}

int64_t BoardProtocol::NextDeadline() const {
    return state_ == State::Idle ? INT64_MAX : lastByteMs_ + kUploadSilenceMs;
}

void BoardProtocol::Fail(std::string message, std::vector<BoardEvent>& events) {
    BoardEvent error{BoardEvent::Kind::Error};
    error.message = std::move(message);
    events.push_back(std::move(error));
    state_ = State::Idle;
    line_.clear();
    words_.clear();
}

}  // namespace tarnwick::board
