/*
 * Builds the simulator window, connects its buttons, timers, pin boxes and sliders to handlers,
 * and loads listings into the machine. Each handler passes its input to the simulator first and
 * then calls ShowPanel, which redraws the buttons, boxes and sliders from the machine's state. The
 * buttons' captions and widths depend on three flags that record past clicks.
 */
#include "simwin/Unit2.h"

#include "simwin/PinBoxes.h"
#include "winkit/Guard.h"

using tarnwick::PinLevel;

// Controls are created first because tooltips, the reset and the wiring all reach them through the
// member pointers.
TForm2::TForm2(QWidget* parent) : QWidget(parent) {
    CreateControls();
    SetToolTips();
    FormCreate();
    WireEvents();
}

void TForm2::WireEvents() {
    using winkit::On;
    On(Button9, &QPushButton::clicked, this, [this] { Button9Click(); });
    On(Button10, &QPushButton::clicked, this, [this] { Button10Click(); });
    On(Timer1, &winkit::Timer::tick, this, [this] { Timer1Timer(); });
    On(Timer2, &winkit::Timer::tick, this, [this] { Timer2Timer(); });
    // Timer3's tick serves a pending Step through the same handler as a click, so a second click
    // on Step serves it before the 300 ms are up.
    On(Timer3, &winkit::Timer::tick, this, [this] { Button10Click(); });
    // Each lambda captures its box index, so one handler serves every pin box.
    for (int box = tarnwick::kFirstPinBox; box <= tarnwick::kLastPinBox; ++box)
        On(boxes_[box], &QCheckBox::toggled, this, [this, box](bool checked) { CheckBoxChange(box, checked); });
    // trackBars_ is indexed 1..3 and slot 0 is unused, so the index matches TrackBar1..TrackBar3.
    for (int bar = 1; bar <= 3; ++bar)
        On(trackBars_[bar], &QSlider::valueChanged, this, [this, bar](int position) { TrackBarChange(bar, position); });
}

int32_t TForm2::LoadListing(const std::vector<std::string>& lines) {
    // Shown first, and so even if loading fails.
    show();
    raise();
    activateWindow();
    const tarnwick::ListingLoad load = sim.LoadListing(lines);
    // Length and echo are stored before the failure is thrown, so the words before the bad line
    // stay loaded: a bad third line leaves length 2 and the echo "p2  261 ".
    programLength_ = load.programLength;
    if (Form1) Form1->SetEdit8(load.echo);
    if (load.failure) throw *load.failure;
    return programLength_;
}

// Every handler hands over to the machine, then shows the state it left.

void TForm2::FormCreate() {
    sim.Reset();
    ClearStepDisplay();
    button10Enabled_ = false;
    ShowPanel();
}

void TForm2::Button9Click() {
    ClearStepDisplay();
    // Both pass through the reset; a run cannot be resumed.
    if (sim.Running())
        sim.Stop();
    else
        sim.Start();
    button9Clicked_ = true;
    button10Enabled_ = true;
    ShowPanel();
}

void TForm2::Button10Click() {
    sim.SingleStep();
    button10Clicked_ = true;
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

// A box reports a change of its own state: checking it drives its pin its
// way (its partner goes off), unchecking it leaves the pin open.
void TForm2::CheckBoxChange(int box, bool checked) {
    if (!tarnwick::IsPinBox(box)) return;
    const int pin = tarnwick::PinOfBox(box);
    const PinLevel level = tarnwick::IsHighBox(box) ? PinLevel::High : PinLevel::Low;
    // With High checked, checking Low sets the pin to Low, and ShowPanel unchecks High with its
    // signals blocked. Unchecking only opens a pin that still stands at this box's level.
    if (checked)
        sim.SetPin(pin, level);
    else if (sim.Pin(pin) == level)
        sim.SetPin(pin, PinLevel::Open);
    ShowPanel();
}

void TForm2::TrackBarChange(int bar, int position) {
    // Sliders 1..3 drive analog inputs 0..2.
    sim.SetAnalog(bar - 1, position);
    ShowPanel();
}

void TForm2::PortCheck() {
    sim.PortCheck();
}

void TForm2::ShowPanel() {
    const bool running = sim.Running();
    Button9->setText(running ? "Stop" : button9Clicked_ ? "Start" : "start");
    Button9->resize(running ? kStopWidth : button9Clicked_ ? kRestartWidth : kStartWidth, Button9->height());
    Button10->resize(sim.StepPending() ? kStepPendingWidth : button10Clicked_ ? kStepServedWidth : kStepWidth,
                     Button10->height());
    Button10->setEnabled(button10Enabled_);
    for (int pin = 0; pin < 8; ++pin) {
        const PinLevel level = sim.Pin(pin);
        for (auto [box, checked] : {std::pair{tarnwick::HighBox(pin), level == PinLevel::High},
                                    std::pair{tarnwick::LowBox(pin), level == PinLevel::Low}}) {
            // Blocking keeps setChecked from reentering CheckBoxChange.
            const QSignalBlocker quiet(boxes_[box]);
            boxes_[box]->setChecked(checked);
        }
    }
    const uint8_t analog[3] = {sim.m.SimAD0, sim.m.SimAD1, sim.m.SimAD2};
    for (int bar = 1; bar <= 3; ++bar) {
        const QSignalBlocker quiet(trackBars_[bar]);
        trackBars_[bar]->setValue(analog[bar - 1]);
        ShowAnalogToolTip(bar);
    }
}
