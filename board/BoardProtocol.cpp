/*
 * Reads the board's side of the protocol one byte at a time with a small state machine. Feed first
 * lets Tick expire a stale line, then handles the pause, go and ignored bytes in any state. On CR
 * it hands over to EndLine, which acts according to the state. Any other byte may choose the state
 * at the start of a line and is then kept in line_. Every error goes through Fail, which emits an
 * Error event and returns to Idle, so the next good line is read afresh.
 */
#include "board/BoardProtocol.h"

#include "link/WireProtocol.h"
#include "model/QuoteText.h"
#include "model/ReadDigits.h"

namespace tarnwick::board {

namespace {

// Longer lines are malformed in every state; only this much is kept for the
// message, so a flood without CR costs no memory.
constexpr size_t kKeptLine = 40;
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsCountLetter(uint8_t byte) { return byte == wire::kRunLetter || byte == wire::kEepromLetter; }

// The received bytes as a quoted text, control bytes written out.
std::string Quoted(const std::string& line, bool cut) {
    // The "..." marks that line_ held more than the kKeptLine bytes shown, so the message shows
    // the text was longer.
    return "\"" + QuoteText(line) + (cut ? "..." : "") + "\"";
}

// A line's digits as a number: nothing when they are more than `maxDigits`
// (a line cut short for the message is always more), whatever their value.
std::optional<uint64_t> LineNumber(std::string_view digits, unsigned maxDigits) {
    // The length check comes before any conversion, so an overlong run of digits is refused
    // without being read.
    if (digits.size() > maxDigits) return std::nullopt;
    return ReadDigits(digits, 10, UINT64_MAX);
}

}  // namespace

void BoardProtocol::Feed(uint8_t byte, int64_t nowMs, std::vector<BoardEvent>& events) {
    // Tick runs before lastByteMs_ moves. A byte that arrives after the silence therefore first
    // reports the broken line and then starts a new one.
    Tick(nowMs, events);
    lastByteMs_ = nowMs;
    // The one-letter commands act at once, also between the lines of an upload.
    if (byte == wire::kStopByte || byte == wire::kGoByte) {
        // These return before the line is touched, so "26I1" still reads as the word 261.
        events.emplace_back(byte == wire::kStopByte ? BoardEvent::Kind::Pause : BoardEvent::Kind::Go);
        return;
    }
    if (byte == uint8_t(wire::kIgnoredByte)) return;
    if (byte == wire::kLineEnd) {
        EndLine(events);
        return;
    }
    switch (state_) {
    case State::Idle:
        if (IsCountLetter(byte)) {
            StartCountLine(byte);
            return;
        }
        // The first byte of a line decides its kind: a digit or a minus sign opens a value line,
        // anything else is junk. The byte itself is then stored below.
        state_ = IsDigit(char(byte)) || byte == '-' ? State::Value : State::Junk;
        break;
    case State::Words:
        // A count letter starts a new upload only at the start of a line; in the middle of a line
        // it becomes part of the word, and that word fails at its CR.
        if (line_.empty() && IsCountLetter(byte)) {
            Fail("upload broken off by a new count line after " + std::to_string(words_.size()) + " of " +
                     std::to_string(expected_) + " words",
                 events);
            StartCountLine(byte);
            return;
        }
        break;
    case State::Skipping:
        if (line_.empty() && IsCountLetter(byte)) {
            StartCountLine(byte);
            return;
        }
        break;
    default: break;
    }
    // This stores at most kKeptLine + 1 bytes. The one extra byte is enough for EndLine to see
    // that the line was cut.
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
    case State::CountLine: {
        // substr(1) drops the letter, so "p-2" or a bare "p" gives no number.
        const std::optional<uint64_t> count = LineNumber(std::string_view(line_).substr(1), wire::kMaxCountDigits);
        if (!count) {
            Fail("count line is not a number: " + got, events);
            return;
        }
        if (*count > wire::kMaxWords) {
            // The words that follow are skipped, not taken for value lines.
            Fail("count line is above " + std::to_string(wire::kMaxWords) + ": " + got, events);
            state_ = State::Skipping;
            // expected_ now counts the lines still to skip. Each CR in Skipping lowers it by one,
            // so the refused words are never read as value lines.
            expected_ = uint32_t(*count);
            return;
        }
        expected_ = uint32_t(*count);
        line_.clear();
        // A count of 0 completes at once with an empty Upload; no word lines follow.
        if (expected_ == 0) {
            events.emplace_back(BoardEvent::Kind::Upload, letter_);
            state_ = State::Idle;
            return;
        }
        state_ = State::Words;
        return;
    }
    case State::Words: {
        const std::string which = "word " + std::to_string(words_.size() + 1) + " of " + std::to_string(expected_);
        // Six digits or more are no word; five may still be above the largest.
        const std::optional<uint64_t> word = LineNumber(line_, wire::kMaxWordDigits);
        if (!word) {
            Fail(which + " is not a number: " + got, events);
            return;
        }
        if (*word > wire::kMaxWord) {
            Fail(which + " is above " + std::to_string(wire::kMaxWord) + ": " + got, events);
            return;
        }
        words_.push_back(uint16_t(*word));
        line_.clear();
        if (words_.size() == expected_) {
            BoardEvent upload{BoardEvent::Kind::Upload, letter_};
            upload.words = std::move(words_);
            events.push_back(std::move(upload));
            // Cleared after the move, so the next upload starts from an empty vector whatever the
            // move left behind.
            words_.clear();
            state_ = State::Idle;
        }
        return;
    }
    case State::Skipping:
        line_.clear();
        // Every CR counts here, empty lines too, so the number of lines skipped matches the count.
        if (--expected_ == 0) state_ = State::Idle;
        return;
    case State::Value: {
        // A minus sign counts only as the first byte. In "-5" the digits start at 1, and a later
        // minus sign makes the number fail.
        const size_t from = line_[0] == '-' ? 1 : 0;
        const std::optional<uint64_t> magnitude = LineNumber(std::string_view(line_).substr(from), wire::kMaxValueDigits);
        if (!magnitude) {
            Fail("value line is not a number: " + got, events);
            return;
        }
        BoardEvent value{BoardEvent::Kind::Value};
        value.value = from ? -int64_t(*magnitude) : int64_t(*magnitude);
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
    // Nothing can expire in Idle. Otherwise the line expires once nowMs reaches lastByteMs_ +
    // kUploadSilenceMs.
    if (state_ == State::Idle || nowMs < NextDeadline()) return;
    // This returns to Idle without a second Error.
    if (state_ == State::Skipping) {
        // The refused upload was reported at its count line.
        state_ = State::Idle;
        line_.clear();
        return;
    }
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
    // Sets the state back to Idle through Fail, so NextDeadline is INT64_MAX again until the next
    // byte.
    Fail(what + " broken off by " + std::to_string(kUploadSilenceMs / 1000) + " s of silence", events);
}

int64_t BoardProtocol::NextDeadline() const {
    // Only Tick and the caller's timer use this.
    return state_ == State::Idle ? INT64_MAX : lastByteMs_ + kUploadSilenceMs;
}

void BoardProtocol::Fail(std::string message, std::vector<BoardEvent>& events) {
    BoardEvent error{BoardEvent::Kind::Error};
    error.message = std::move(message);
    events.push_back(std::move(error));
    // The reset comes after the event is built, so the caller sees the error before any event of
    // the next line.
    state_ = State::Idle;
    line_.clear();
    words_.clear();
}

}  // namespace tarnwick::board
