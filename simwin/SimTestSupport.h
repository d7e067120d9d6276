#pragma once
// What the simulator window tests share: the two windows (the editor's test
// world), programs entered through the editor's command buttons, and timer
// ticks delivered the way the timer would deliver them.
#include <QTest>
#include <initializer_list>
#include <utility>

#include "EditorFixture.h"

// Command buttons by Tag.
enum : int {
    kSetA = 0,
    kPdir = 5,
    kDelayMs = 13,
    kIncA = 24,
    kInputA = 49,
    kPrintA = 50,
    kEnd = 55,
};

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

// One tick of `timer`, as its QTimer would deliver it; a timer that is off
// or has interval 0 delivers none.
[[nodiscard]] inline bool Fire(winkit::Timer* timer) {
    if (!timer->isEnabled() || timer->interval() <= 0) return false;
    emit timer->tick();
    return true;
}
