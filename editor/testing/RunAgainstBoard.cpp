/*
 * Runs the editor window against a real serial port. RunCountingProgram writes the settings and
 * program files into the current directory, installs fake dialogs and builds the two windows on a
 * SystemSerialPort. Check then opens count.fnk, presses Run and reads Edit8.
 */
#include "editor/testing/RunAgainstBoard.h"

#include <QTest>

#include <fstream>

#include "editor/testing/EditorFixture.h"
#include "link/SystemSerialPort.h"

namespace {

// The checks, in a function of their own: QTest's macros return from it.
void Check(TForm1& Form1, FakeDialogs& dialogs, const QString& echo, const std::function<bool()>& boardHasIt) {
    QCOMPARE(Form1.link.PortOpened, 1);
    dialogs.openAnswers.push_back("count.fnk");
    QTest::mouseClick(Form1.Button59, Qt::LeftButton);

    // The timer stays off until boardHasIt has been checked, so the terminal reads nothing while
    // the upload is tested.
    Form1.Timer1->setEnabled(false);
    QTest::mouseClick(Form1.Button62, Qt::LeftButton);
    QCOMPARE(Form1.Edit8->text(), echo);
    QVERIFY(boardHasIt());
    Form1.Timer1->setEnabled(true);

    // Waits up to 4000 ms for three CRs.
    QTRY_VERIFY_WITH_TIMEOUT(Form1.Edit8->text().count('\r') >= 3, 4000);
    const QStringList shown = Form1.Edit8->text().split('\r', Qt::SkipEmptyParts);
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(shown[i].endsWith(' '), qPrintable(Form1.Edit8->text()));
        if (i > 0) QCOMPARE(shown[i].trimmed().toInt(), shown[i - 1].trimmed().toInt() + 1);
    }
    QVERIFY(dialogs.errors.isEmpty());
}

}  // namespace

void RunCountingProgram(const QByteArray& program, const QString& echo, const std::function<bool()>& boardHasIt) {
    std::ofstream("Gantry.ini", std::ios::binary) << "COM3:\r\nNano\r\n";
    std::ofstream("count.fnk", std::ios::binary) << program.toStdString();
    FakeDialogs dialogs;
    winkit::SetDialogs(&dialogs);
    tarnwick::SystemSerialPort port;
    {
        // The windows live in this block, so they are destroyed before the port is closed.
        TForm1 Form1(port);
        TForm2 Form2;
        Form1.Form2 = &Form2;
        Check(Form1, dialogs, echo, boardHasIt);
    }
    port.CloseCom();
    winkit::SetDialogs(nullptr);
}
