// The program start: the editor window first (it is the main window: closing
// it ends the program), then the simulator window, hidden, then the event loop.
// `tarnwick FILE` also opens FILE once the window is up; --help and --version
// answer on standard output without a window.
#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

#include "editor/Fennick.h"
#include "editor/StartFile.h"
#include "editor/StartOptions.h"
#include "link/StandardDescriptors.h"
#include "link/SystemSerialPort.h"
#include "simwin/Unit2.h"
#include "winkit/StartWarmUp.h"

namespace {

std::vector<std::string> AfterProgramName(const QStringList& arguments) {
    std::vector<std::string> args;
    for (qsizetype i = 1; i < arguments.size(); ++i) args.push_back(arguments.at(i).toStdString());
    return args;
}

}  // namespace

int main(int argc, char* argv[]) {
    tarnwick::EnsureStandardDescriptors();
    // Answered before Qt looks for a display: --help, --version, a --NAME
    // option that neither Qt nor we know.
    const std::vector<std::string> given(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (const auto status = tarnwick::AnswerWithoutWindow(tarnwick::ReadStartArguments(given, true), std::cout, std::cerr))
        return *status;

    winkit::StartWarmUp warmUp;  // beside Qt's start, see StartWarmUp.h
    QApplication app(argc, argv);
    warmUp.ApplicationStarted();
    QApplication::setApplicationName("Tarnwick");
    // Qt has taken its own options out of the arguments by now: any option left is wrong.
    const tarnwick::StartRequest request =
        tarnwick::ReadStartArguments(AfterProgramName(QApplication::arguments()), false);
    if (const auto status = tarnwick::AnswerWithoutWindow(request, std::cout, std::cerr)) return *status;

    tarnwick::SystemSerialPort port;
    TForm1 Form1(port);
    TForm2 Form2;
    Form1.Form2 = &Form2;
    Form2.Form1 = &Form1;
    Form1.show();
    OpenFileGivenAtStart(Form1, request.file);
    return app.exec();
}
