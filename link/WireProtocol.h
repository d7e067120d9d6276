#pragma once
// The bytes that pass between Tarnwick and the board, for the sender (the
// upload, the device commands, the value entry) and every reader (the
// virtual board, the board's firmware). Plain constexpr values and no
// standard header, so that the firmware (C++14 for avr-gcc, without a
// standard library) includes this file as it is.

namespace tarnwick {
namespace wire {

// Count line: the letter, the decimal number of words, the line end. The
// letter says where the board keeps the program.
constexpr char kRunLetter = 'p';     // working memory, run at once
constexpr char kEepromLetter = 'e';  // EEPROM, kept over a reset

// Single bytes, no line end: pause the program, let it go on.
constexpr char kStopByte = 'I';
constexpr char kGoByte = 'J';

// Ends every line: the count line, each word line and each value line (the
// terminal's number, an optional minus sign and decimal digits).
constexpr char kLineEnd = '\r';

// A line feed is no part of any line: a terminal's CR LF reads as CR.
constexpr char kIgnoredByte = '\n';

// After this much silence a half-received count line, program or value
// line is given up.
constexpr unsigned kSilenceMs = 2000;

// The most words a count line may announce, and the largest word: a word
// is 16 bits.
constexpr unsigned long kMaxWords = 65535;
constexpr unsigned long kMaxWord = 65535;

// The most digits each line may have: more (leading zeros included) make
// the line no number, however small its value.
constexpr unsigned kMaxCountDigits = 9;
constexpr unsigned kMaxWordDigits = 5;
constexpr unsigned kMaxValueDigits = 18;

// The line: 1000000 baud, no parity, 8 data bits, 1 stop bit.
constexpr char kLineMode[] = "1000000,N,8,1";

}  // namespace wire
}  // namespace tarnwick
