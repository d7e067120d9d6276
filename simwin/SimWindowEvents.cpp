// What the machine reports, on the two windows' widgets.
#include <QScopeGuard>

#include "sim/ListingMark.h"
#include "sim/StateText.h"
#include "simwin/ColourNumber.h"
#include "simwin/PinBoxes.h"
#include "simwin/PinColours.h"
#include "simwin/Unit2.h"
#include "winkit/Dialogs.h"
#include "winkit/Text.h"

using winkit::Q;

namespace {

// Labels grow with their captions.
void SetCaption(QLabel* label, const std::string& caption) {
    label->setText(Q(caption));
    label->adjustSize();
}

}  // namespace

void TForm2::ClearStepDisplay() {
    SetCaption(Label1, "");
    SetCaption(Label8, "");
}

// The step marks its line in the editor's listing and shows its address.
void TForm2::StepBegan(int32_t address) {
    if (Form1)
        if (const std::optional<int> line = tarnwick::ListingLineOf(Form1->ListingLines(), address))
            Form1->SelectListingLine(*line);
    SetCaption(Label1, tarnwick::AddressLine(address));
}

void TForm2::StepEnded() {
    SetCaption(Label8, tarnwick::StateLine(sim.m));
    ListBox1->clear();
    for (const std::string& line : tarnwick::RegisterLines(sim.m)) ListBox1->addItem(Q(line));
}

void TForm2::PortChanged() {
    const tarnwick::PortTexts texts = tarnwick::PortTextsOf(sim.m);
    SetCaption(Label4, texts.input);
    SetCaption(Label20, texts.output);
    SetCaption(Label21, texts.port);
    for (int pin = 0; pin < 8; ++pin) {
        const bool output = (sim.m.SimPdir >> pin) & 1;
        const bool level = (sim.m.PortValue >> pin) & 1;
        QPalette palette = pinLabels_[pin]->palette();
        palette.setColor(QPalette::Window, ColourNumber(tarnwick::PinColour(output, level)));
        pinLabels_[pin]->setPalette(palette);
    }
}

void TForm2::Printed(uint8_t value) {
    if (Form1) Form1->SetEdit8(std::to_string(value));
}

void TForm2::PwmChanged(int output, uint8_t value) {
    if (output != 1 && output != 2) return;
    progressBars_[output]->setValue(value);
    ShowPwmToolTip(output);
}

// "X" on both boxes of each output pin; nothing else writes these captions.
void TForm2::DirectionSet(uint8_t outputs) {
    for (int pin = 0; pin < 8; ++pin) {
        const QString mark = (outputs >> pin) & 1 ? "X" : "";
        boxes_[tarnwick::HighBox(pin)]->setText(mark);
        boxes_[tarnwick::LowBox(pin)]->setText(mark);
    }
}

void TForm2::LeftProgram() {
    // Modal; the timers go on ticking in the box's event loop, so a run can
    // leave the program again while the box is open. It then gets no second
    // box on top: unattended, such boxes would pile up without end, each a
    // nested event loop deeper on the stack.
    if (messageOpen_) return;
    messageOpen_ = true;
    const auto closed = qScopeGuard([this] { messageOpen_ = false; });
    winkit::CurrentDialogs().ShowMessage(tarnwick::kProgramLeftMessage);
}

winkit::Timer* TForm2::TimerOf(tarnwick::SimTimer timer) const {
    switch (timer) {
    case tarnwick::SimTimer::Timer1: return Timer1;
    case tarnwick::SimTimer::Timer2: return Timer2;
    case tarnwick::SimTimer::Timer3: return Timer3;
    }
    return Timer1;
}

void TForm2::SetTimerEnabled(tarnwick::SimTimer timer, bool enabled) {
    TimerOf(timer)->setEnabled(enabled);
}

void TForm2::SetTimerInterval(tarnwick::SimTimer timer, int32_t ms) {
    TimerOf(timer)->setInterval(ms);
}
