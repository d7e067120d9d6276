#pragma once
// The board's side of the serial protocol as a pure byte-stream reader: a
// count line ("p" or "e", the number of words up to 65535, CR) and that many
// decimal instruction words, each ended by CR; the single bytes "I" (pause)
// and "J" (go on); and a line of digits with an optional minus sign, the
// terminal's value. The bytes are those of link/WireProtocol.h. No port and
// no clock here: the caller hands in bytes and the time.
#include <cstdint>
#include <string>
#include <vector>

#include "link/WireProtocol.h"

namespace tarnwick::board {

struct BoardEvent {
    enum class Kind {
        Upload,  // a complete program: letter, words
        Pause,   // "I"
        Go,      // "J"
        Value,   // a value line: value
        Error,   // malformed input: message (what was received)
    };
    explicit BoardEvent(Kind k, char l = 0) : kind(k), letter(l) {}
    Kind kind;
    char letter = 0;             // Upload: 'p' working memory, 'e' EEPROM
    std::vector<uint16_t> words; // Upload
    int64_t value = 0;           // Value
    std::string message;         // Error
};

// The silence that gives up a half-received line, in this board's clock.
inline constexpr int64_t kUploadSilenceMs = wire::kSilenceMs;

class BoardProtocol {
public:
    // One byte from the client, received at `nowMs` (any monotonic clock).
    void Feed(uint8_t byte, int64_t nowMs, std::vector<BoardEvent>& events);
    // Gives up a half-received upload after kUploadSilenceMs of silence.
    void Tick(int64_t nowMs, std::vector<BoardEvent>& events);
    // When Tick next has something to do (INT64_MAX: nothing pending).
    int64_t NextDeadline() const;

private:
    // Skipping: the word lines after a count line that was refused.
    enum class State { Idle, CountLine, Words, Skipping, Value, Junk };

    void EndLine(std::vector<BoardEvent>& events);
    void StartCountLine(uint8_t letter);
    void Fail(std::string message, std::vector<BoardEvent>& events);

    State state_ = State::Idle;
    std::string line_;         // the current line as received, for messages
    char letter_ = 0;
    uint32_t expected_ = 0;    // words the count line announced (Skipping: lines still to skip)
    std::vector<uint16_t> words_;  // 2 bytes a word, at most kMaxWords of them
    int64_t lastByteMs_ = 0;
};

}  // namespace tarnwick::board
