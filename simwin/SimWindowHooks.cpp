// What the Simulator shows, on the two windows' widgets.
#include <QScopeGuard>

#include "simwin/ColourNumber.h"
#include "winkit/Dialogs.h"
#include "sim/PinBoxes.h"
#include "winkit/Text.h"
#include "simwin/Unit2.h"

using winkit::Q;

const std::vector<std::string>& TForm2::ListingLines() const {
    static const std::vector<std::string> none;
    return Form1 ? Form1->ListingLines() : none;
}

void TForm2::SelectListingLine(int index) {
    if (Form1) Form1->SelectListingLine(index);
}

void TForm2::SetEdit8(const std::string& text) {
    if (Form1) Form1->SetEdit8(text);
}

void TForm2::ShowSimulator() {
    show();
    raise();
    activateWindow();
}

void TForm2::SetLabel1(const std::string& caption) {
    Label1->setText(Q(caption));
    Label1->adjustSize();
}

void TForm2::SetLabel8(const std::string& caption) {
    Label8->setText(Q(caption));
    Label8->adjustSize();
}

void TForm2::SetRegisterLines(const std::vector<std::string>& lines) {
    ListBox1->clear();
    for (const std::string& line : lines) ListBox1->addItem(Q(line));
}

void TForm2::SetProgressBar(int bar, uint8_t position) {
    if (bar == 1) ProgressBar1->setValue(position);
    if (bar == 2) ProgressBar2->setValue(position);
}

void TForm2::SetPinCaption(int pin, const std::string& caption) {
    if (pin < 0 || pin > 7) return;
    boxes_[tarnwick::HighBox(pin)]->setText(Q(caption));
    boxes_[tarnwick::LowBox(pin)]->setText(Q(caption));
}

void TForm2::ShowPort(const tarnwick::PortDisplay& display) {
    Label4->setText(Q(display.Label4));
    Label20->setText(Q(display.Label20));
    Label21->setText(Q(display.Label21));
    for (QLabel* label : {Label4, Label20, Label21}) label->adjustSize();
    for (int pin = 0; pin < 8; ++pin) {
        QPalette palette = pinLabels_[pin]->palette();
        palette.setColor(QPalette::Window, ColourNumber(display.pinColour[pin]));
        pinLabels_[pin]->setPalette(palette);
    }
}

void TForm2::ShowMessage(const std::string& text) {
    // Modal; the timers go on ticking in the box's event loop, so a run can
    // leave the program again while the box is open. It then gets no second
    // box on top: unattended, such boxes would pile up without end, each a
    // nested event loop deeper on the stack.
    if (messageOpen_) return;
    messageOpen_ = true;
    const auto closed = qScopeGuard([this] { messageOpen_ = false; });
    winkit::CurrentDialogs().ShowMessage(text);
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
