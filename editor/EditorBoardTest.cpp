// The editor window against the virtual board: Run sends the program, the
// board runs it, and its "Print A" output reaches the terminal line.
#include <QTest>

#include "board/testing/RunningBoard.h"
#include "editor/testing/RunAgainstBoard.h"
#include "link/testing/TempWorkDir.h"

class EditorBoardTest : public QObject {
    Q_OBJECT

private slots:
    void runButtonAgainstTheVirtualBoard() {
        tarnwick::TempWorkDir dir;
        tarnwick::board::RunningBoard board;  // reachable as COM3
        RunCountingProgram("0x0105  A = 5\r\n"
                           "              L1:\r\n"
                           "0x4200  Print A\r\n"
                           "0x2800  A = A + 1\r\n"
                           "0x1964  Delay ms = 100\r\n"
                           "0x2001  Goto L1:\r\n",
                           "p5  261 16896 10240 6500 8193 ", [&] { return board.TookUploads(1); });
        QCOMPARE(QString::fromStdString(board.Report()), QString());
    }
};

QTEST_MAIN(EditorBoardTest)
#include "EditorBoardTest.moc"
