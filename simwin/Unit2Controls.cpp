// The simulator window's controls, where and as they are at design time.
#include "simwin/ColourNumber.h"
#include "simwin/PinBoxes.h"
#include "simwin/Unit2.h"
#include "winkit/CaptionFont.h"
#include "winkit/FirstShow.h"
#include "winkit/OnScreen.h"

namespace {

QLabel* NewLabel(QWidget* parent, int left, int top, const char* caption) {
    auto* label = new QLabel(caption, parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

void SetBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), colour);  // Button for the check boxes
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void SetPixelFont(QWidget* widget, int pixels) {
    QFont font = widget->font();
    font.setPixelSize(pixels);
    widget->setFont(font);
}

}  // namespace

void TForm2::CreateControls() {
    setWindowTitle("Simulator");
    // Only the editor window ends the program when it closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    move(282, 134);
    resize(508, 261);
    winkit::KeepOnScreen(this);

    Button9 = new QPushButton("start", this);
    Button9->setGeometry(8, 0, kStartWidth, 25);
    Button10 = new QPushButton("Step", this);
    Button10->setGeometry(72, 0, kStepWidth, 25);
    // The two buttons narrow as they change state; one font in which every
    // caption fits at every width. Finding it measures text in several
    // sizes, so it waits until the window is first seen.
    winkit::OnFirstShow(this, [this] {
        const QFont captions = winkit::FontFittingCaptions(
            *Button9, {{"start", kStartWidth}, {"Stop", kStopWidth}, {"Start", kRestartWidth},
                       {"Step", kStepPendingWidth}, {"Step", kStepServedWidth}});
        Button9->setFont(captions);
        Button10->setFont(captions);
    });

    Label1 = new QLabel(this);
    Label1->setGeometry(232, 10, 38, 17);
    Label1->setMinimumSize(38, 17);  // grows with its caption, never below the design size
    SetPixelFont(Label1, 13);
    SetBackground(Label1, ColourNumber(8421631));
    Label8 = NewLabel(this, 8, 234, "");

    ListBox1 = new QListWidget(this);
    ListBox1->setGeometry(400, 8, 104, 243);

    // Pin D7 at the left, D0 at the right: most significant bit first.
    const int pinLeft[8] = {234, 205, 173, 138, 106, 74, 42, 13};
    const int highLeft[8] = {237, 205, 173, 141, 109, 77, 45, 13};
    const int lowLeft[8] = {238, 205, 173, 141, 109, 77, 45, 13};
    // Wider than the boxes themselves, so that the output mark "X" shows.
    const int boxWidth = 28;
    const QColor highlight = palette().color(QPalette::Highlight);
    for (int pin = 0; pin < 8; ++pin) {
        auto* label = new QLabel(QString("D%1").arg(pin), this);
        label->setGeometry(pinLeft[pin], 163, 18, 19);
        SetPixelFont(label, 14);
        label->setAutoFillBackground(true);  // opaque: PortCheck's colours show
        pinLabels_[pin] = label;

        auto* high = new QCheckBox(this);
        high->setGeometry(highLeft[pin], 192, boxWidth, 17);
        SetBackground(high, highlight);
        boxes_[tarnwick::HighBox(pin)] = high;

        auto* low = new QCheckBox(this);
        low->setGeometry(lowLeft[pin], 211, boxWidth, 17);
        if (pin != 7) SetBackground(low, highlight);
        boxes_[tarnwick::LowBox(pin)] = low;
    }
    Label11 = pinLabels_[0], Label12 = pinLabels_[1], Label13 = pinLabels_[2], Label14 = pinLabels_[3];
    Label15 = pinLabels_[4], Label16 = pinLabels_[5], Label17 = pinLabels_[6], Label18 = pinLabels_[7];
    CheckBox9 = boxes_[9], CheckBox10 = boxes_[10], CheckBox11 = boxes_[11], CheckBox12 = boxes_[12];
    CheckBox13 = boxes_[13], CheckBox14 = boxes_[14], CheckBox15 = boxes_[15], CheckBox16 = boxes_[16];
    CheckBox17 = boxes_[17], CheckBox18 = boxes_[18], CheckBox19 = boxes_[19], CheckBox20 = boxes_[20];
    CheckBox21 = boxes_[21], CheckBox22 = boxes_[22], CheckBox23 = boxes_[23], CheckBox24 = boxes_[24];
    Label9 = NewLabel(this, 274, 167, "Port");
    Label19 = NewLabel(this, 272, 192, "High");
    Label10 = NewLabel(this, 274, 212, "Low");

    Label4 = NewLabel(this, 13, 141, "Input =");
    Label20 = NewLabel(this, 88, 141, "Output (X) =");
    Label21 = NewLabel(this, 192, 141, "Port = ");

    const int trackTop[4] = {0, 128, 88, 53};
    for (int bar = 1; bar <= 3; ++bar) {
        auto* slider = new QSlider(Qt::Horizontal, this);
        slider->setGeometry(296, trackTop[bar], 104, 25);
        slider->setRange(0, 255);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(32);
        trackBars_[bar] = slider;
    }
    TrackBar1 = trackBars_[1], TrackBar2 = trackBars_[2], TrackBar3 = trackBars_[3];
    Label3 = NewLabel(this, 272, 56, "AD2");
    Label6 = NewLabel(this, 272, 93, "AD1");
    Label7 = NewLabel(this, 272, 128, "AD0");

    auto bar = [this](int top) {
        auto* progress = new QProgressBar(this);
        progress->setGeometry(152, top, 100, 20);
        progress->setRange(0, 255);
        progress->setTextVisible(false);
        return progress;
    };
    ProgressBar1 = progressBars_[1] = bar(83);
    ProgressBar2 = progressBars_[2] = bar(53);
    Label2 = NewLabel(this, 104, 53, "PWM2");
    Label5 = NewLabel(this, 104, 88, "PWM1");

    // Timer1 and Timer2 are on at design time; the creation handler switches
    // them off before they can fire.
    Timer1 = new winkit::Timer(100, true, this);
    Timer2 = new winkit::Timer(1000, true, this);
    Timer3 = new winkit::Timer(300, false, this);
}
