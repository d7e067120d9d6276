// The editor window against the board's firmware on a simulated chip behind
// a pseudo-terminal: Run sends the program, the interpreter runs it, and
// its "Print A" output reaches the terminal line.
#include <QTest>

#include <fstream>

#include "editor/testing/EditorFixture.h"
#include "firmware/testing/RunningFirmware.h"
#include "link/SystemSerialPort.h"
#include "link/testing/TempWorkDir.h"

class EditorFirmwareTest : public QObject {
    Q_OBJECT

private slots:
    void runButtonAgainstTheFirmware() {
        tarnwick::TempWorkDir dir;
        tarnwick::firmware::testing::RunningFirmware firmware;  // reachable as COM3
        std::ofstream("Gantry.ini", std::ios::binary) << "COM3:\r\nNano\r\n";
        std::ofstream("count.fnk", std::ios::binary) << "0x012A  A = 42\r\n"
                                                        "              L1:\r\n"
                                                        "0x4200  Print A\r\n"
                                                        "0x2800  A = A + 1\r\n"
                                                        "0x1964  Delay ms = 100\r\n"
                                                        "0x2001  Goto L1:\r\n";
        FakeDialogs dialogs;
        winkit::SetDialogs(&dialogs);
        tarnwick::SystemSerialPort port;
        {
            TForm1 Form1(port);
            TForm2 Form2;
            Form1.Form2 = &Form2;
            QCOMPARE(Form1.link.PortOpened, 1);
            dialogs.openAnswers.push_back("count.fnk");
            QTest::mouseClick(Form1.Button59, Qt::LeftButton);

            // The terminal's timer waits until the chip has the program, as it
            // would have it off a serial line (a pty purge drops unread bytes).
            Form1.Timer1->setEnabled(false);
            QTest::mouseClick(Form1.Button62, Qt::LeftButton);
            QCOMPARE(Form1.Edit8->text(), QString("p5  298 16896 10240 6500 8193 "));
            QVERIFY(firmware.Started(1));
            Form1.Timer1->setEnabled(true);

            // 42, 43, 44: each shown as digits, a blank and CR.
            QTRY_VERIFY_WITH_TIMEOUT(Form1.Edit8->text().count('\r') >= 3, 4000);
            const QStringList shown = Form1.Edit8->text().split('\r', Qt::SkipEmptyParts);
            for (int i = 0; i < 3; ++i) {
                QVERIFY2(shown[i].endsWith(' '), qPrintable(Form1.Edit8->text()));
                if (i > 0) QCOMPARE(shown[i].trimmed().toInt(), shown[i - 1].trimmed().toInt() + 1);
            }
            QVERIFY(shown[0].trimmed().toInt() >= 42);
            QVERIFY(dialogs.errors.isEmpty());
        }
        port.CloseCom();
        winkit::SetDialogs(nullptr);
    }
};

QTEST_MAIN(EditorFirmwareTest)
#include "EditorFirmwareTest.moc"
