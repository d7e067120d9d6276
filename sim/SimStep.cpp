// One tick of the step timer: mark, execute, show, advance, check the end.
#include "Simulator.h"
#include "StateText.h"

namespace tarnwick {

void Simulator::Timer1Timer() {
    const bool watching = hooks_.Watching();
    BeginStep();
    if (watching) {
        MarkListingLine();
        hooks_.SetLabel1("Zeile: " + std::to_string(m.SimPC));
    }
    // SimPC lies in 0..SimEnd here; the mask only keeps the fetch in memory.
    const uint8_t pc = uint8_t(m.SimPC);
    ExecuteInstruction(m.SimCode[pc], m.SimArg[pc]);
    if (watching) {
        hooks_.SetLabel8(StateLine(m));
        hooks_.SetRegisterLines(RegisterLines(m));
    }
    FinishStep();
}

// Selects the SimPC-th listing line that begins "0x" (the last line is never
// looked at). The listing is read afresh, so edits during a run move the mark.
void Simulator::MarkListingLine() {
    const std::vector<std::string>& lines = hooks_.ListingLines();
    int32_t counter = 0;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        if (!lines[i].starts_with("0x")) continue;
        if (counter == m.SimPC) {
            hooks_.SelectListingLine(int(i));
            return;
        }
        ++counter;
    }
}

}  // namespace tarnwick
