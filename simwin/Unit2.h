#pragma once
// The simulator window. Created hidden after the editor window; it is only
// ever hidden, never destroyed, while the program runs.
#include <QWidget>

#include "Timer.h"

class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    winkit::Timer* Timer1;  // the step timer, 100 ms
};
