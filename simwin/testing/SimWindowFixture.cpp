/*
 * Builds the simulator window's test world and reaches its controls by number. SimWorld installs
 * its own dialogs into winkit for as long as it lives and gives the window its editor-side object.
 * Simulate turns instruction words into a listing, stores it on the editor side and loads that
 * same listing into the window. Fire emits a timer's tick only when a running timer could.
 */
#include "simwin/testing/SimWindowFixture.h"

#include "sim/testing/TestListing.h"

SimWorld::SimWorld() {
    // Members are built before this body runs, so the dialogs already exist; the destructor sets
    // nullptr again so later code gets the standard dialogs.
    winkit::SetDialogs(&dialogs);
    Form2.Form1 = &editor;
}

SimWorld::~SimWorld() { winkit::SetDialogs(nullptr); }

void SimWorld::Simulate(const std::vector<uint16_t>& words) {
    editor.lines = tarnwick::test::ProgramOf(words);
    Form2.LoadListing(editor.lines);
}

QCheckBox* CheckBox(const TForm2& s, int number) {
    QCheckBox* const boxes[] = {s.CheckBox9,  s.CheckBox10, s.CheckBox11, s.CheckBox12, s.CheckBox13, s.CheckBox14,
                                s.CheckBox15, s.CheckBox16, s.CheckBox17, s.CheckBox18, s.CheckBox19, s.CheckBox20,
                                s.CheckBox21, s.CheckBox22, s.CheckBox23, s.CheckBox24};
    // Expects 9..24: CheckBox9 is index 0.
    return boxes[number - 9];
}

QLabel* PinLabel(const TForm2& s, int pin) {
    QLabel* const labels[] = {s.Label11, s.Label12, s.Label13, s.Label14, s.Label15, s.Label16, s.Label17, s.Label18};
    return labels[pin];
}

QSlider* TrackBar(const TForm2& s, int number) {
    QSlider* const bars[] = {s.TrackBar1, s.TrackBar2, s.TrackBar3};
    return bars[number - 1];
}

bool Fire(winkit::Timer* timer) {
    if (!timer->isEnabled() || timer->interval() <= 0) return false;
    emit timer->tick();
    return true;
}
