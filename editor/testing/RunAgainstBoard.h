#pragma once
// The editor window against a board behind "COM3:" in the working directory
// (the virtual board, or the firmware on a simulated chip): a program that
// prints values counting up, Run, and what reaches the terminal line.
#include <QByteArray>
#include <QString>
#include <functional>

// Writes Gantry.ini (COM3:, Nano) and count.fnk (`program`), opens the
// windows and count.fnk, presses Run and checks the echo `echo` in Edit8.
// The terminal's timer waits until `boardHasIt` says the board took the
// program, as it would have it off a serial line (a pty purge drops unread
// bytes); then Edit8 must show three values counting up, each as digits, a
// blank and CR. Reports failures with QTest; no error dialog may open.
void RunCountingProgram(const QByteArray& program, const QString& echo, const std::function<bool()>& boardHasIt);
