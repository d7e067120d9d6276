#pragma once
// What the simulator window tests share: the window with a stand-in for the
// editor window (its listing and terminal line as plain values), dialogs
// answered by the test, and timer ticks delivered the way the timer would
// deliver them.
#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <cstdint>
#include <string>
#include <vector>

#include "simwin/SimEditorSide.h"
#include "simwin/Unit2.h"
#include "winkit/testing/FakeDialogs.h"

// The editor window as the simulator window sees it.
struct FakeEditor : tarnwick::SimEditorSide {
    std::vector<std::string> lines;  // the listing
    int selected = -1;
    std::string edit8;

    const std::vector<std::string>& ListingLines() const override { return lines; }
    void SelectListingLine(int index) override { selected = index; }
    void SetEdit8(const std::string& text) override { edit8 = text; }
};

// One test's world: the window, created hidden, the editor stand-in and the
// dialogs.
class SimWorld {
public:
    SimWorld();
    ~SimWorld();
    SimWorld(const SimWorld&) = delete;
    SimWorld& operator=(const SimWorld&) = delete;

    // The editor's "simulate" with a listing of these instruction words.
    void Simulate(const std::vector<uint16_t>& words);

    FakeDialogs dialogs;
    FakeEditor editor;
    TForm2 Form2;
};

// The window's controls by number: CheckBox9..CheckBox24, the pin labels of
// D0..D7 (Label11..Label18), TrackBar1..TrackBar3.
QCheckBox* CheckBox(const TForm2& s, int number);
QLabel* PinLabel(const TForm2& s, int pin);
QSlider* TrackBar(const TForm2& s, int number);

// One tick of `timer`, as its QTimer would deliver it; a timer that is off
// or has interval 0 delivers none.
[[nodiscard]] bool Fire(winkit::Timer* timer);
