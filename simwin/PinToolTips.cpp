// Tooltips naming the board pin behind each port bit, PWM output and analog
// input; the bars and sliders also tell their value.
#include <QCursor>
#include <QToolTip>

#include "simwin/PinBoxes.h"
#include "simwin/Unit2.h"

namespace {

// D0..D5 are the board's pins 2..7 (PD2..PD7), D6 and D7 its pins 8 and 9
// (PB0, PB1).
QString BoardPin(int pin) {
    const QString port = pin < 6 ? QString("PD%1").arg(pin + 2) : QString("PB%1").arg(pin - 6);
    return QString("board pin %1, %2").arg(pin + 2).arg(port);
}

QString PwmPin(int output) { return QString("PWM%1: board pin %2").arg(output).arg(output + 9); }
QString AnalogPin(int bar) { return QString("AD%1: board pin A%1").arg(bar - 1); }

}  // namespace

void TForm2::SetToolTips() {
    for (int pin = 0; pin < 8; ++pin) {
        const QString name = QString("D%1 (%2)").arg(pin).arg(BoardPin(pin));
        pinLabels_[pin]->setToolTip(name);
        boxes_[tarnwick::HighBox(pin)]->setToolTip(name + " driven high from outside");
        boxes_[tarnwick::LowBox(pin)]->setToolTip(name + " driven low from outside");
    }
    Label5->setToolTip(PwmPin(1));
    Label2->setToolTip(PwmPin(2));
    Label7->setToolTip(AnalogPin(1));
    Label6->setToolTip(AnalogPin(2));
    Label3->setToolTip(AnalogPin(3));
}

void TForm2::ShowPwmToolTip(int output) {
    QProgressBar* bar = progressBars_[output];
    bar->setToolTip(QString("%1, now %2").arg(PwmPin(output)).arg(bar->value()));
}

void TForm2::ShowAnalogToolTip(int bar) {
    QSlider* slider = trackBars_[bar];
    const QString tip = QString("%1, now %2").arg(AnalogPin(bar)).arg(slider->value());
    slider->setToolTip(tip);
    // While it is dragged, the value shows at once.
    if (slider->isSliderDown()) QToolTip::showText(QCursor::pos(), tip, slider);
}
