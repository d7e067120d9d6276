#pragma once
// Sending the listing to the board: a count line, then one decimal
// instruction word per line, each ended by CR, paced by fixed pauses (the
// upload pacing tables kRunPacing and kEepromPacing below).
#include <string>
#include <vector>

#include "link/LinkState.h"
#include "link/SerialPortOps.h"
#include "link/TerminalLine.h"
#include "link/WireProtocol.h"

namespace tarnwick {

struct UploadPacing {
    char letter;        // of the count line: where the board keeps the program
    double afterCount;  // ms after the count line
    double beforeWord;  // ms between a word's echo in Edit8 and sending it
    double afterWord;   // ms after each word line
};

// Run: into the board's working memory.
inline constexpr UploadPacing kRunPacing{wire::kRunLetter, 1, 1, 1};
// EEPROM: the board writes each word into its EEPROM, which takes longer.
inline constexpr UploadPacing kEepromPacing{wire::kEepromLetter, 20, 0, 10};

// The settling pause after the control lines are set, before the count line.
inline constexpr double kSettleMs = 200;

// Re-opens the port with the ComSettings last built by OpenDevicePort, sets
// DTR by board type and RTS off, waits, and sends the instruction lines of
// `lines` (the listing, first and last line never looked at), echoing them in
// Edit8. A port that does not open shows "COM error" and sends nothing.
// UploadDone is set at the end, also after "COM error". A line whose word
// cannot be read throws ConversionError once the lines before it were sent;
// UploadDone then stays as it was. A send that fails does not end the
// upload: the bytes and pauses stay those of a board that takes everything,
// and the result is false (true also when nothing was sent).
bool UploadProgram(LinkState& link, SerialPortOps& port, TerminalLine& edit8, const std::vector<std::string>& lines,
                   const UploadPacing& pacing);

}  // namespace tarnwick
