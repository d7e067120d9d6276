#include "Unit2.h"

TForm2::TForm2(QWidget* parent)
    : QWidget(parent), Timer1(new winkit::Timer(100, false, this)) {
    setWindowTitle("Simulator");
    // Only the editor window ends the program when it closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(480, 360);
}
