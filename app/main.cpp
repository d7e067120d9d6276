// The program start: the editor window first (it is the main window: closing
// it ends the program), then the simulator window, hidden, then the event loop.
// `tarnwick FILE` also opens FILE once the window is up.
#include <QApplication>

#include "editor/Fennick.h"
#include "editor/StartFile.h"
#include "link/StandardDescriptors.h"
#include "link/SystemSerialPort.h"
#include "simwin/Unit2.h"
#include "winkit/StartWarmUp.h"

int main(int argc, char* argv[]) {
    tarnwick::EnsureStandardDescriptors();
    winkit::StartWarmUp warmUp;  // beside Qt's start, see StartWarmUp.h
    QApplication app(argc, argv);
    warmUp.ApplicationStarted();
    QApplication::setApplicationName("Tarnwick");
    tarnwick::SystemSerialPort port;
    TForm1 Form1(port);
    TForm2 Form2;
    Form1.Form2 = &Form2;
    Form2.Form1 = &Form1;
    Form1.show();
    // Qt has taken its own options out of the arguments by now.
    OpenFileGivenAtStart(Form1, QApplication::arguments());
    return app.exec();
}
