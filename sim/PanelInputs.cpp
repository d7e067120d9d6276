// The user's inputs to the port model: the pin check boxes and the sliders.
#include "sim/PinBoxes.h"
#include "sim/Simulator.h"

namespace tarnwick {

void Simulator::CheckBoxChange(int box, bool checked) {
    if (!IsPinBox(box) || panel.CheckBoxChecked[box] == checked) return;
    panel.CheckBoxChecked[box] = checked;
    const int pin = PinOfBox(box);
    auto& entry = IsHighBox(box) ? m.PinHigh[pin] : m.PinLow[pin];
    if (checked) {
        entry = uint8_t(1u << pin);
        // A pin cannot be driven both ways: uncheck its partner, whose own
        // handler runs (and calls PortCheck) before ours finishes.
        CheckBoxChange(PartnerBox(box), false);
    } else {
        entry = 0;
    }
    PortCheck();
}

void Simulator::TrackBarChange(int bar, int position) {
    if (bar < 1 || bar > 3) return;
    position = position < 0 ? 0 : position > 255 ? 255 : position;
    if (panel.TrackBarPosition[bar] == position) return;
    panel.TrackBarPosition[bar] = position;
    uint8_t& input = bar == 1 ? m.SimAD0 : bar == 2 ? m.SimAD1 : m.SimAD2;
    input = uint8_t(position);
}

}  // namespace tarnwick
