#pragma once
// The simulator window: port panel, analog sliders, PWM bars, start/stop and
// Step. The machine is tarnwick::Simulator: the window maps its controls
// onto the machine's operations (start/stop, single step, pin levels,
// analog inputs) and shows what the machine reports through SimEvents.
// Created hidden after the editor window; only ever hidden, never destroyed.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QWidget>
#include <array>

#include "sim/SimEvents.h"
#include "sim/Simulator.h"
#include "simwin/SimEditorSide.h"
#include "winkit/Timer.h"

class TForm2 : public QWidget, private tarnwick::SimEvents {
    Q_OBJECT
public:
    // Creating the window runs FormCreate, the simulator reset.
    explicit TForm2(QWidget* parent = nullptr);

    // The editor window; set by the program start.
    tarnwick::SimEditorSide* Form1 = nullptr;

    // The machine. Everything outside this window reaches it through the
    // named operations below.
    tarnwick::Simulator sim{*this};

    // "simulate": shows this window, loads the listing's instruction words
    // and writes the load's echo into Edit8; returns ProgramLength. A line
    // that cannot be read throws its ConversionError once the words before
    // it are loaded.
    int32_t LoadListing(const std::vector<std::string>& lines);
    int32_t ProgramLength() const { return programLength_; }
    // The value "Input A" reads (Enter in the editor's Edit9).
    void SetInputValue(uint8_t value) { sim.SetInputValue(value); }
    // Halts a run: step timer, pending Step and delay (the editor, before it
    // changes the listing).
    void StopStepping() {
        sim.StopStepping();
        ShowPanel();
    }

    QPushButton* Button9;   // start/Stop
    QPushButton* Button10;  // Step
    QLabel* Label1;         // "Zeile: " and the address of the step
    QLabel* Label8;         // register line of the step
    QListWidget* ListBox1;  // the B registers
    // Value captions: input, output, port.
    QLabel *Label4, *Label20, *Label21;
    // Pin names D0..D7, coloured by PortCheck.
    QLabel *Label11, *Label12, *Label13, *Label14, *Label15, *Label16, *Label17, *Label18;
    // Low row D0..D7, then High row D0..D7.
    QCheckBox *CheckBox9, *CheckBox10, *CheckBox11, *CheckBox12, *CheckBox13, *CheckBox14, *CheckBox15,
        *CheckBox16;
    QCheckBox *CheckBox17, *CheckBox18, *CheckBox19, *CheckBox20, *CheckBox21, *CheckBox22, *CheckBox23,
        *CheckBox24;
    QSlider *TrackBar1, *TrackBar2, *TrackBar3;   // AD0, AD1, AD2
    QProgressBar *ProgressBar1, *ProgressBar2;    // PWM1, PWM2
    // Row and bar titles.
    QLabel *Label2, *Label3, *Label5, *Label6, *Label7, *Label9, *Label10, *Label19;
    winkit::Timer* Timer1;  // the step, 100 ms
    winkit::Timer* Timer2;  // ends a delay
    winkit::Timer* Timer3;  // serves Step, 300 ms

    void FormCreate();
    void Button9Click();
    void Button10Click();  // also Timer3's tick
    void Timer1Timer();
    void Timer2Timer();
    // CheckBox9Change..CheckBox24Change and TrackBar1Change..TrackBar3Change.
    void CheckBoxChange(int box, bool checked);
    void TrackBarChange(int bar, int position);
    void PortCheck();

private:
    // Button9's widths: at creation, while a run is on, after a stop.
    static constexpr int kStartWidth = 48, kStopWidth = 25, kRestartWidth = 30;
    // Button10's widths: at creation, while a step is pending, after it.
    static constexpr int kStepWidth = 42, kStepPendingWidth = 30, kStepServedWidth = 25;

    void CreateControls();
    void WireEvents();
    // The board pin behind each pin label, box, bar and slider; the bars'
    // and sliders' tooltips also give their value.
    void SetToolTips();
    void ShowPwmToolTip(int output);
    void ShowAnalogToolTip(int bar);
    // Label1 and Label8 empty, as the reset leaves them.
    void ClearStepDisplay();
    // Shows the run state on Button9 and Button10, the pins' levels on the
    // boxes and the analog inputs on the sliders, without raising the
    // controls' change signals.
    void ShowPanel();
    winkit::Timer* TimerOf(tarnwick::SimTimer timer) const;

    bool Watching() const override { return true; }
    void StepBegan(int32_t address) override;
    void StepEnded() override;
    void PortChanged() override;
    void Printed(uint8_t value) override;
    void PwmChanged(int output, uint8_t value) override;
    void DirectionSet(uint8_t outputs) override;
    void LeftProgram() override;
    void SetTimerEnabled(tarnwick::SimTimer timer, bool enabled) override;
    void SetTimerInterval(tarnwick::SimTimer timer, int32_t ms) override;

    std::array<QCheckBox*, 25> boxes_{};
    std::array<QLabel*, 8> pinLabels_{};
    std::array<QSlider*, 4> trackBars_{};
    std::array<QProgressBar*, 3> progressBars_{};
    int32_t programLength_ = 0;
    // Button9 shows "start" until its first click, Button10 its design
    // width until its first; Button10 is enabled by every click on Button9
    // and disabled by the reset.
    bool button9Clicked_ = false;
    bool button10Clicked_ = false;
    bool button10Enabled_ = false;
    bool messageOpen_ = false;  // the end-of-program box is open
};
