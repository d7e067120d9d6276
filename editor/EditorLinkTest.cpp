// The editor window against a pty acting as the board, reached as "COM3:":
// what the device buttons send, the terminal line, and the value entry.
#include <QSignalSpy>
#include <QTest>

#include <fstream>
#include <memory>
#include <thread>

#include "link/testing/BoardRecorder.h"
#include "winkit/ComboText.h"
#include "editor/testing/EditorFixture.h"
#include "link/testing/PtyBoard.h"
#include "link/SerialPort.h"
#include "link/SystemSerialPort.h"

using namespace tarnwick;

namespace {

using Clock = BoardRecorder::Clock;

double MsSince(Clock::time_point start, Clock::time_point at) {
    return std::chrono::duration<double, std::milli>(at - start).count();
}

// One test's world: the board, the settings naming it, the two windows with
// the real serial port, and the terminal's timer ticking only when told.
struct BoardWorld {
    explicit BoardWorld(const char* settings = "COM3:\r\nNano\r\n") {
        std::ofstream("Gantry.ini", std::ios::binary) << settings;
        winkit::SetDialogs(&dialogs);
        Form1 = std::make_unique<TForm1>(port);
        Form2 = std::make_unique<TForm2>();
        Form1->Form2 = Form2.get();
        Form1->Timer1->setEnabled(false);
    }
    ~BoardWorld() {
        Form1.reset();
        Form2.reset();
        port.CloseCom();
        winkit::SetDialogs(nullptr);
    }

    void Tick() { emit Form1->Timer1->tick(); }
    void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void Press(int tag, const QString& edit1 = QString()) {
        if (!edit1.isNull()) Form1->Edit1->setText(edit1);
        for (QPushButton* b : Form1->findChildren<QPushButton*>())
            if (b->property("Tag").isValid() && b->property("Tag").toInt() == tag) return Click(b);
        qFatal("no button with tag %d", tag);
    }
    // Everything the board got, once `count` bytes arrived or the time is up.
    QByteArray Got(std::size_t count, int timeoutMs = 2000) {
        return QByteArray::fromStdString(recorder.Bytes(count, timeoutMs));
    }
    // The board sends, and the bytes are waiting at the port.
    void BoardSends(const QByteArray& bytes) {
        const unsigned before = SerialPort::BytesWaiting();
        board.Send(bytes.toStdString());
        QElapsedTimer t;
        t.start();
        while (SerialPort::BytesWaiting() < before + bytes.size() && t.elapsed() < 2000) {
        }
        QCOMPARE(qsizetype(SerialPort::BytesWaiting()), qsizetype(before) + bytes.size());
    }
    QString Edit8() const { return Form1->Edit8->text(); }

    PtyBoard board{"COM3"};  // the working directory from here on
    BoardRecorder recorder{board.MasterFd()};
    FakeDialogs dialogs;
    SystemSerialPort port;
    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TForm2> Form2;
};

// A saved program with labels, remarks, its header line, and a line only a
// file can hold: blanks before a digit, sent but not counted.
const char* const kSavedProgram =
    "        <<<\r\n"
    "              Rem blink D0\r\n"
    "0x0801  Pout = 1\r\n"
    "0x0901  Pdir = 1\r\n"
    "              L1:\r\n"
    "0x19FA  Delay ms = 250\r\n"
    "0x0100  A = 0\r\n"
    "0x4500  Pout = A\r\n"
    "0x19FA  Delay ms = 250\r\n"
    "              L2:\r\n"
    "0x2800  A = A + 1\r\n"
    "0x4200  Print A\r\n"
    "0x2000  Goto L2:\r\n"
    "    7\r\n"
    "0x0105  A = 5\r\n"
    "0x2000  Goto L1:\r\n"
    "0x4900  End\r\n";
const char* const kSavedWords = "2049\r2305\r6650\r256\r17664\r6650\r10240\r16896\r8198\r7\r261\r8194\r18688\r";

}  // namespace

class EditorLinkTest : public QObject {
    Q_OBJECT

private slots:
    // A program entered with the buttons: the bytes at the board, the echo,
    // and every line no earlier than the pauses before it allow.
    void uploadEnteredProgram_data() {
        QTest::addColumn<bool>("eeprom");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("echo");
        QTest::addColumn<QList<double>>("earliest");  // ms after the click, per line
        QTest::newRow("Run") << false << QByteArray("p4\r261\r10240\r8193\r18688\r")
                             << "p4  261 10240 8193 18688 " << QList<double>{200, 202, 204, 206, 208};
        QTest::newRow("EEPROM") << true << QByteArray("e4\r261\r10240\r8193\r18688\r")
                                << "e4  261 10240 8193 18688 " << QList<double>{200, 220, 230, 240, 250};
    }
    void uploadEnteredProgram() {
        QFETCH(bool, eeprom);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, echo);
        QFETCH(QList<double>, earliest);
        BoardWorld w;
        w.Press(0, "5");  // A = 5
        w.Press(16);      // label 1
        w.Press(24);      // A = A + 1
        w.Press(57);      // remark
        w.Press(17);      // Goto L1
        w.Press(55);      // End

        const auto start = Clock::now();
        w.Click(eeprom ? w.Form1->Button63 : w.Form1->Button62);
        QCOMPARE(w.Got(bytes.size()), bytes);
        QCOMPARE(w.Got(bytes.size() + 1, 50), bytes);
        QCOMPARE(w.Edit8(), echo);
        QCOMPARE(w.Form1->link.ProgramLength, 4);
        QCOMPARE(w.Form1->link.UploadDone, 1);
        const auto lines = w.recorder.Lines();
        QCOMPARE(lines.size(), std::size_t(earliest.size()));
        for (int i = 0; i < earliest.size(); ++i)
            QVERIFY2(MsSince(start, lines[i].first) >= earliest[i], qPrintable(QString("line %1").arg(i)));
        QVERIFY(w.dialogs.errors.isEmpty());
    }

    void uploadOpenedAndEmptyPrograms() {
        BoardWorld w;
        w.Click(w.Form1->Button62);
        QCOMPARE(w.Got(3), QByteArray("p0\r"));
        QCOMPARE(w.Edit8(), QString("p0  "));

        std::ofstream("blink.fnk", std::ios::binary) << kSavedProgram;
        w.dialogs.openAnswers.push_back("blink.fnk");
        w.Click(w.Form1->Button59);
        QCOMPARE(w.Form1->ListBox1->item(1)->text(), QString("        <<<"));
        w.Click(w.Form1->Button62);
        w.Click(w.Form1->Button63);
        const QByteArray expected = QByteArray("p0\r") + "p12\r" + kSavedWords + "e12\r" + kSavedWords;
        QCOMPARE(w.Got(expected.size()), expected);
        QVERIFY(w.Edit8().startsWith("e12  2049 2305 "));
    }

    // The lines before the bad one are sent; the error goes to the standard
    // dialog, and the terminal does not clear Edit8 for it.
    void unreadableWordEndsTheUpload() {
        BoardWorld w;
        std::ofstream("bad.fnk", std::ios::binary) << "0x0105  A = 5\r\n0x01ZZ  A = ?\r\n0x4900  End\r\n";
        w.dialogs.openAnswers.push_back("bad.fnk");
        w.Click(w.Form1->Button59);
        QVERIFY(w.dialogs.errors.isEmpty());
        w.Click(w.Form1->Button62);
        QCOMPARE(w.Got(7), QByteArray("p3\r261\r"));
        QCOMPARE(w.Got(8, 100), QByteArray("p3\r261\r"));
        QCOMPARE(w.dialogs.errors.size(), 1);
        QVERIFY2(w.dialogs.errors[0].contains("01ZZ\" is an invalid integer"), qPrintable(w.dialogs.errors[0]));
        QCOMPARE(w.Edit8(), QString("p3  261 "));
        QCOMPARE(w.Form1->link.UploadDone, 0);
        w.Tick();
        QCOMPARE(w.Edit8(), QString("p3  261 "));
    }

    // Unplugged during an upload: the upload runs to its end, then Edit8
    // says so until the terminal clears it.
    void boardThatVanishesDuringAnUploadShowsComError() {
        BoardWorld w;
        std::ofstream("blink.fnk", std::ios::binary) << kSavedProgram;
        w.dialogs.openAnswers.push_back("blink.fnk");
        w.Click(w.Form1->Button59);
        std::thread unplug([&w] {
            w.recorder.Bytes(9, 5000);  // the count line and the first word
            w.board.Vanish();
        });
        w.Click(w.Form1->Button63);
        unplug.join();
        QCOMPARE(w.Edit8(), QString("COM error"));
        QCOMPARE(w.Form1->link.UploadDone, 1);
        QVERIFY(w.dialogs.errors.isEmpty());
    }

    void portThatCannotOpen() {
        BoardWorld w;
        QVERIFY(w.board.TerminalOpen());
        QCOMPARE(w.Edit8(), QString());

        // Choosing a missing port closes the open one.
        w.Form1->ComboBox2->setCurrentText("COM9:");
        QCOMPARE(w.Edit8(), QString("COM error"));
        QVERIFY(!w.board.TerminalOpen());
        QCOMPARE(w.Form1->link.ComSettings, std::string("COM9:1000000,N,8,1"));

        w.Click(w.Form1->Button62);
        QCOMPARE(w.Edit8(), QString("COM error"));
        QCOMPARE(w.Form1->link.UploadDone, 1);
        QCOMPARE(w.Got(1, 100), QByteArray());
        QVERIFY(!w.board.TerminalOpen());
        // About a second later the terminal clears it.
        QElapsedTimer t;
        t.start();
        w.Tick();
        QVERIFY(t.elapsed() >= 1000);
        QCOMPARE(w.Edit8(), QString());

        // Back to the board, then a board type: each announces the open port.
        w.Form1->ComboBox2->setCurrentText("COM3:");
        QCOMPARE(w.Edit8(), QString("COM open"));
        QVERIFY(w.board.TerminalOpen());
        QCOMPARE(SerialPort::DtrLevel(), 0);
        w.Form1->Edit8->clear();
        w.Form1->ComboBox1->setCurrentIndex(0);
        QCOMPARE(w.Edit8(), QString("COM open"));
        QCOMPARE(w.Form1->link.DeviceType, std::string("Pico"));
        QCOMPARE(SerialPort::DtrLevel(), 1);
        // Typed text counts too, and only exactly "Pico" is a Pico.
        w.Form1->ComboBox1->clearEditText();
        QTest::keyClicks(w.Form1->ComboBox1->lineEdit(), "pico");
        QCOMPARE(w.Form1->link.DeviceType, std::string("pico"));
        QCOMPARE(SerialPort::DtrLevel(), 0);
    }

    void portReasonsAndDevicePaths() {
        BoardWorld w;
        // A failed open: Edit8 says "COM error", its tooltip says why.
        w.Form1->ComboBox2->setCurrentText("COM9:");
        QCOMPARE(w.Edit8(), QString("COM error"));
        QVERIFY(w.Form1->Edit8->toolTip().startsWith("no such device: COM9"));
        w.Form1->ComboBox2->setCurrentText("COM3:");
        QCOMPARE(w.Form1->Edit8->toolTip(), QString(TForm1::kEdit8ToolTip));  // the reason goes with the error
        // Every item says which device it selects, or that there is none;
        // COM3 is the board's link in the working directory.
        for (int i = 0; i < w.Form1->ComboBox2->count(); ++i) {
            const QString tip = w.Form1->ComboBox2->itemData(i, Qt::ToolTipRole).toString();
            if (i == 2)
                QCOMPARE(tip, QString::fromUtf8("COM3: \u2014 ./COM3 \u2192 ") + QString::fromStdString(w.board.TerminalPath()));
            else
                QVERIFY2(tip == "no device" || tip.startsWith(QString("COM%1: \u2014 /dev/tty").arg(i + 1)),
                         qPrintable(tip));
        }

        // A device path in the settings: shown as the selector's text,
        // opened, and kept on closing; the fifteen items stay.
        w.Form1.reset();
        w.port.CloseCom();
        const std::string path = w.board.TerminalPath();
        std::ofstream("Gantry.ini", std::ios::binary) << path << "\r\nNano\r\n";
        w.Form1 = std::make_unique<TForm1>(w.port);
        w.Form1->Form2 = w.Form2.get();
        w.Form1->Timer1->setEnabled(false);
        QCOMPARE(w.Form1->ComboBox2->count(), 15);
        QCOMPARE(winkit::ComboText(w.Form1->ComboBox2), QString::fromStdString(path));
        QVERIFY(w.board.TerminalOpen());
        w.Form1->ComboBox1->setCurrentIndex(0);  // a board type re-opens the shown port
        QCOMPARE(w.Edit8(), QString("COM open"));
        w.Form1->close();
        std::ifstream saved("Gantry.ini", std::ios::binary);
        std::string first;
        std::getline(saved, first);
        QCOMPARE(QString::fromStdString(first), QString::fromStdString(path + "\r"));
    }

    void stopAndGo() {
        BoardWorld w;
        w.Form1->Edit8->setText("12 \r");
        w.Click(w.Form1->Button64);
        w.Click(w.Form1->Button65);
        QCOMPARE(w.Got(2), QByteArray("IJ"));
        QCOMPARE(w.Edit8(), QString("12 \r"));

        // With no port open nothing is sent, and no port is opened for it.
        w.Form1->ComboBox2->setCurrentText("COM9:");
        w.Form1->Edit8->setText("x");
        w.Click(w.Form1->Button64);
        w.Click(w.Form1->Button65);
        QVERIFY(!w.board.TerminalOpen());
        QCOMPARE(w.Edit8(), QString("x"));
        QCOMPARE(w.Got(3, 100), QByteArray("IJ"));
    }

    void terminalShowsFourBytesATick() {
        BoardWorld w;
        w.BoardSends("0123456789");
        QStringList shown;
        for (int i = 0; i < 3; ++i) {
            w.Tick();
            shown << w.Edit8();
        }
        QCOMPARE(shown, QStringList({"0123", "01234567", "0123456789"}));
        QCOMPARE(w.Form1->Edit8->cursorPosition(), 10);

        w.Form1->Edit8->clear();
        w.BoardSends("12\r34\r");
        w.Tick();
        w.Tick();
        QCOMPARE(w.Edit8(), QString("12 \r34 \r"));
        QCOMPARE(w.Form1->Edit8->cursorPosition(), 8);

        // A full line keeps the newest bytes.
        const QString old(w.Form1->Edit8->maxLength() - 2, 'x');
        w.Form1->Edit8->setText(old);
        w.BoardSends("abcd");
        w.Tick();
        QCOMPARE(w.Edit8(), old.mid(2) + "abcd");

        // Bytes above 127 show as one character each.
        w.Form1->Edit8->clear();
        w.BoardSends("\xB5\xFF");
        w.Tick();
        QCOMPARE(w.Edit8(), QString::fromLatin1("\xB5\xFF"));
    }

    void firstTickAfterUploadPurgesAndClears() {
        BoardWorld w;
        w.Click(w.Form1->Button62);
        QCOMPARE(w.Got(3), QByteArray("p0\r"));
        w.BoardSends("stale");
        QElapsedTimer t;
        t.start();
        w.Tick();
        QVERIFY(t.elapsed() >= 1000);
        QCOMPARE(w.Edit8(), QString());
        QCOMPARE(w.Form1->link.UploadDone, 0);
        w.BoardSends("ok");
        w.Tick();
        QCOMPARE(w.Edit8(), QString("ok"));
    }

    // The window's own 10 ms timer polls the port.
    void timerPollsByItself() {
        BoardWorld w;
        w.Form1->Timer1->setEnabled(true);
        w.board.Send("hello");
        QTRY_COMPARE_WITH_TIMEOUT(w.Edit8(), QString("hello"), 2000);
    }

    void enterSendsTheValue_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<int>("input");
        QTest::newRow("300") << "300" << QByteArray("300\r") << 44;
        QTest::newRow("-1") << "-1" << QByteArray("-1\r") << 255;
        QTest::newRow("hex") << "0x1F" << QByteArray("31\r") << 31;
        QTest::newRow("bad hex") << "0xZZ" << QByteArray() << 99;
        QTest::newRow("empty") << "" << QByteArray("0\r") << 0;
    }
    void enterSendsTheValue() {
        QFETCH(QString, text);
        QFETCH(QByteArray, sent);
        QFETCH(int, input);
        BoardWorld w;
        w.Form2->sim.m.SimInputValue = 99;
        w.Form1->Edit9->setText(text);
        QTest::keyClick(w.Form1->Edit9, Qt::Key_A);  // other keys send nothing
        w.Form1->Edit9->setText(text);
        QTest::keyClick(w.Form1->Edit9, Qt::Key_Return);
        QCOMPARE(w.Got(sent.size() + 1, 100), sent);
        QCOMPARE(int(w.Form2->sim.m.SimInputValue), input);
        QCOMPARE(w.Form1->Edit9->text(), text);
        QVERIFY(w.dialogs.errors.isEmpty());
    }

    void edit9EndingInCrIsCopiedToEdit8() {
        BoardWorld w;
        w.Form1->Edit8->setText("kept");
        w.Form1->Edit9->setText("42");
        w.Form1->Edit9->setText("");
        QCOMPARE(w.Edit8(), QString("kept"));
        w.Form1->Edit9->setText("42\r");
        QCOMPARE(w.Edit8(), QString("42\r"));
    }
};

QTEST_MAIN(EditorLinkTest)
#include "EditorLinkTest.moc"
