#pragma once
// What the simulator window tests share: the two windows (the editor's test
// world), programs entered through the editor's command buttons, and timer
// ticks delivered the way the timer would deliver them.
#include <QTest>
#include <initializer_list>
#include <utility>

#include "editor/testing/EditorFixture.h"
#include "model/Opcode.h"

// Command buttons by Tag.
inline constexpr int kSetA = tarnwick::TagNumber(tarnwick::Tag::SetA);
inline constexpr int kPdir = tarnwick::TagNumber(tarnwick::Tag::SetPdir);
inline constexpr int kDelayMs = tarnwick::TagNumber(tarnwick::Tag::DelayMs);
inline constexpr int kIncA = tarnwick::TagNumber(tarnwick::Tag::IncA);
inline constexpr int kInputA = tarnwick::TagNumber(tarnwick::Tag::InputA);
inline constexpr int kPrintA = tarnwick::TagNumber(tarnwick::Tag::PrintA);
inline constexpr int kEnd = tarnwick::TagNumber(tarnwick::Tag::End);

// Enters the program (Tag, operand for the command's field) and presses
// "simulate".
inline void Simulate(EditorWorld& world, std::initializer_list<std::pair<int, const char*>> program) {
    TForm1& f = *world.Form1;
    for (auto [tag, operand] : program) {
        // Each command reads its own field; setting all of them is simplest.
        for (QLineEdit* e : {f.Edit1, f.Edit2, f.Edit3, f.Edit4}) e->setText(operand);
        world.Press(tag);
    }
    QTest::mouseClick(f.Button66, Qt::LeftButton);
}

// The window's controls by number: CheckBox9..CheckBox24, the pin labels of
// D0..D7 (Label11..Label18), TrackBar1..TrackBar3.
inline QCheckBox* CheckBox(const TForm2& s, int number) {
    QCheckBox* const boxes[] = {s.CheckBox9,  s.CheckBox10, s.CheckBox11, s.CheckBox12, s.CheckBox13, s.CheckBox14,
                                s.CheckBox15, s.CheckBox16, s.CheckBox17, s.CheckBox18, s.CheckBox19, s.CheckBox20,
                                s.CheckBox21, s.CheckBox22, s.CheckBox23, s.CheckBox24};
    return boxes[number - 9];
}
inline QLabel* PinLabel(const TForm2& s, int pin) {
    QLabel* const labels[] = {s.Label11, s.Label12, s.Label13, s.Label14, s.Label15, s.Label16, s.Label17, s.Label18};
    return labels[pin];
}
inline QSlider* TrackBar(const TForm2& s, int number) {
    QSlider* const bars[] = {s.TrackBar1, s.TrackBar2, s.TrackBar3};
    return bars[number - 1];
}

// One tick of `timer`, as its QTimer would deliver it; a timer that is off
// or has interval 0 delivers none.
[[nodiscard]] inline bool Fire(winkit::Timer* timer) {
    if (!timer->isEnabled() || timer->interval() <= 0) return false;
    emit timer->tick();
    return true;
}
