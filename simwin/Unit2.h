#pragma once
// The simulator window: port panel, analog sliders, PWM bars, start/stop and
// Step. The machine and the handlers' logic are tarnwick::Simulator's; the
// window shows what it reports through SimHooks, forwards its events to it
// and copies the Simulator's control states onto the widgets afterwards.
// Created hidden after the editor window; only ever hidden, never destroyed.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QWidget>
#include <array>

#include "simwin/SimEditorSide.h"
#include "sim/SimHooks.h"
#include "sim/Simulator.h"
#include "winkit/Timer.h"

class TForm2 : public QWidget, private tarnwick::SimHooks {
    Q_OBJECT
public:
    // Creating the window runs FormCreate, the simulator reset.
    explicit TForm2(QWidget* parent = nullptr);

    // The editor window; set by the program start.
    SimEditorSide* Form1 = nullptr;

    // The machine and the state of the controls it drives. Everything
    // outside this window reaches it through the named operations below.
    tarnwick::Simulator sim{*this};

    // "simulate": loads the listing's instruction words and shows this
    // window; returns ProgramLength. May throw ConversionError (see
    // Simulator::LoadListing).
    int32_t LoadListing(const std::vector<std::string>& lines) { return sim.LoadListing(lines); }
    int32_t ProgramLength() const { return sim.ProgramLength(); }
    // The value "Input A" reads (Enter in the editor's Edit9).
    void SetInputValue(uint8_t value) { sim.SetInputValue(value); }
    // Halts a run: step timer, pending Step and delay (the editor, before it
    // changes the listing).
    void StopStepping() {
        sim.StopStepping();
        ShowPanel();
    }
    bool HasEnded() const { return sim.HasEnded(); }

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
    void CreateControls();
    void WireEvents();
    // Copies the Simulator's control states (Button9, Button10, the boxes,
    // the sliders) onto the widgets without raising their change signals.
    void ShowPanel();
    winkit::Timer* TimerOf(tarnwick::SimTimer timer) const;

    bool Watching() const override { return true; }
    const std::vector<std::string>& ListingLines() const override;
    void SelectListingLine(int index) override;
    void SetEdit8(const std::string& text) override;
    void ShowSimulator() override;
    void SetLabel1(const std::string& caption) override;
    void SetLabel8(const std::string& caption) override;
    void SetRegisterLines(const std::vector<std::string>& lines) override;
    void SetProgressBar(int bar, uint8_t position) override;
    void SetPinCaption(int pin, const std::string& caption) override;
    void ShowPort(const tarnwick::PortDisplay& display) override;
    void ShowMessage(const std::string& text) override;
    void SetTimerEnabled(tarnwick::SimTimer timer, bool enabled) override;
    void SetTimerInterval(tarnwick::SimTimer timer, int32_t ms) override;

    std::array<QCheckBox*, 25> boxes_{};
    std::array<QLabel*, 8> pinLabels_{};
    std::array<QSlider*, 4> trackBars_{};
    bool messageOpen_ = false;  // the end-of-program box is open
};
