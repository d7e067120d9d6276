#pragma once
// `tarnwick FILE`: the program file named on the command line is opened as
// Open opens a chosen file, once the event loop runs (the window is up).
#include <QStringList>

class TForm1;

// arguments as QApplication::arguments() gives them (program name first,
// Qt's options taken out); FILE is found as ReadStartArguments finds it, so
// after "--" it may begin with "-". With no FILE nothing happens. A file that cannot be read is named
// on standard error and then treated as Open treats it (no listing change).
void OpenFileGivenAtStart(TForm1& form, const QStringList& arguments);
