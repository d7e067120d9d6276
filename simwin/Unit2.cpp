#include "simwin/Unit2.h"

#include "winkit/Guard.h"
#include "sim/PinBoxes.h"

TForm2::TForm2(QWidget* parent) : QWidget(parent) {
    CreateControls();
    FormCreate();
    WireEvents();
}

void TForm2::WireEvents() {
    using winkit::On;
    On(Button9, &QPushButton::clicked, this, [this] { Button9Click(); });
    On(Button10, &QPushButton::clicked, this, [this] { Button10Click(); });
    On(Timer1, &winkit::Timer::tick, this, [this] { Timer1Timer(); });
    On(Timer2, &winkit::Timer::tick, this, [this] { Timer2Timer(); });
    On(Timer3, &winkit::Timer::tick, this, [this] { Button10Click(); });
    for (int box = tarnwick::kFirstPinBox; box <= tarnwick::kLastPinBox; ++box)
        On(boxes_[box], &QCheckBox::toggled, this, [this, box](bool checked) { CheckBoxChange(box, checked); });
    for (int bar = 1; bar <= 3; ++bar)
        On(trackBars_[bar], &QSlider::valueChanged, this, [this, bar](int position) { TrackBarChange(bar, position); });
}

// Every handler hands over to the Simulator, then shows the control states
// it left.

void TForm2::FormCreate() {
    sim.FormCreate();
    ShowPanel();
}

void TForm2::Button9Click() {
    sim.Button9Click();
    ShowPanel();
}

void TForm2::Button10Click() {
    sim.Button10Click();
    ShowPanel();
}

void TForm2::Timer1Timer() {
    sim.Timer1Timer();
    ShowPanel();
}

void TForm2::Timer2Timer() {
    sim.Timer2Timer();
    ShowPanel();
}

void TForm2::CheckBoxChange(int box, bool checked) {
    sim.CheckBoxChange(box, checked);
    ShowPanel();
}

void TForm2::TrackBarChange(int bar, int position) {
    sim.TrackBarChange(bar, position);
    ShowPanel();
}

void TForm2::PortCheck() {
    sim.PortCheck();
}

void TForm2::ShowPanel() {
    const tarnwick::SimPanel& p = sim.panel;
    Button9->setText(QString::fromStdString(p.Button9Caption));
    Button9->resize(p.Button9Width, Button9->height());
    Button10->resize(p.Button10Width, Button10->height());
    Button10->setEnabled(p.Button10Enabled);
    for (int box = tarnwick::kFirstPinBox; box <= tarnwick::kLastPinBox; ++box) {
        const QSignalBlocker quiet(boxes_[box]);
        boxes_[box]->setChecked(p.CheckBoxChecked[box]);
    }
    for (int bar = 1; bar <= 3; ++bar) {
        const QSignalBlocker quiet(trackBars_[bar]);
        trackBars_[bar]->setValue(p.TrackBarPosition[bar]);
    }
}
