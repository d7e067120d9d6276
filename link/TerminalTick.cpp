/*
 * One poll tick of the terminal. Edit8 is cleared after the pause, so bytes that arrive during the
 * pause survive the purge and still show in this same tick.
 */
#include "link/TerminalTick.h"

namespace tarnwick {

void TerminalTick(LinkState& link, SerialPortOps& port, TerminalLine& edit8) {
    if (link.UploadDone == 1) {
        port.ClearBuffers();
        port.Delay(kAfterUploadMs);
        edit8.SetText("");
        link.UploadDone = 0;
    }
    for (int pass = 0; pass < kPassesPerTick; ++pass) {
        // An empty pass still uses up one of the four.
        if (port.BytesWaiting() == 0) continue;
        const int b = port.ReadByte();
        // Only a failing port gives nothing after reporting bytes waiting.
        if (b < 0) continue;
        if (b == '\r') edit8.Append(" ");
        edit8.Append(std::string(1, static_cast<char>(b)));
        edit8.CaretToEnd();
    }
}

}  // namespace tarnwick
