#pragma once
// The receiving half of the link: one tick of the editor's 10 ms poll.
#include "link/LinkState.h"
#include "link/SerialPortOps.h"
#include "link/TerminalLine.h"

namespace tarnwick {

// After an upload (UploadDone set): both queues purged, 1000 ms, Edit8
// emptied, UploadDone cleared. Then four read passes, each appending at most
// one byte from the board (a CR as a blank followed by the CR) and putting
// the caret at the end; a pass that finds nothing waiting does nothing.
void TerminalTick(LinkState& link, SerialPortOps& port, TerminalLine& edit8);

// The pause after an upload before the terminal shows the board again.
inline constexpr double kAfterUploadMs = 1000;
// Read passes per tick: what the terminal shows is throttled to this.
inline constexpr int kPassesPerTick = 4;

}  // namespace tarnwick
