#pragma once
// The letters of the link, as the editor sends them: the count line's
// letter ("p" working memory, "e" EEPROM as well), the one-byte pause and
// go commands, and the line end. Kept in this one place so that the board
// reads exactly what the sender writes.

namespace tarnwick {
namespace firmware {

constexpr char kRunLetter = 'p';
constexpr char kEepromLetter = 'e';
constexpr char kStopLetter = 'I';
constexpr char kGoLetter = 'J';
constexpr char kLineEnd = '\r';

}  // namespace firmware
}  // namespace tarnwick
