// The editor window against the board's firmware on a simulated chip behind
// a pseudo-terminal: Run sends the program, the interpreter runs it, and
// its "Print A" output reaches the terminal line.
#include <QTest>

#include "editor/testing/RunAgainstBoard.h"
#include "firmware/testing/RunningFirmware.h"
#include "link/testing/TempWorkDir.h"

class EditorFirmwareTest : public QObject {
    Q_OBJECT

private slots:
    void runButtonAgainstTheFirmware() {
        tarnwick::TempWorkDir dir;
        tarnwick::firmware::testing::RunningFirmware firmware;  // reachable as COM3
        RunCountingProgram("0x012A  A = 42\r\n"
                           "              L1:\r\n"
                           "0x4200  Print A\r\n"
                           "0x2800  A = A + 1\r\n"
                           "0x1964  Delay ms = 100\r\n"
                           "0x2001  Goto L1:\r\n",
                           "p5  298 16896 10240 6500 8193 ", [&] { return firmware.Started(1); });
    }
};

QTEST_MAIN(EditorFirmwareTest)
#include "EditorFirmwareTest.moc"
