/*
 * Tests the editor window that EditorWorld builds: where its controls sit and what they say, how
 * the settings file Gantry.ini gives the port and board at start and takes them back at close, how
 * command buttons fill the listing between its header and footer, and how Delete, New and the
 * simulator window respond to the user. Every test makes its own EditorWorld, starts the form,
 * drives it with Press, mouse clicks and key clicks, then checks the listing, the calls recorded
 * on the fake serial port and the recorded dialogs. The settings tests write Gantry.ini before
 * Start and read it back after close.
 */
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <sys/stat.h>
#include <unistd.h>

#include "editor/SettingsFile.h"
#include "editor/testing/EditorFixture.h"

namespace {
// Every listing is framed by these two lines, so an empty program shows just them and the footer
// is its last row.
const QString kHeader = "        <<<";
const QString kFooter = "        >>>";
// Label and remark lines carry no code and are indented by these 14 spaces; instruction lines
// begin with their hex code and two spaces instead.
const QString kLabelPrefix = QString(14, ' ');
}  // namespace

class EditorWindowTest : public QObject {
    Q_OBJECT

private slots:
    void windowAndControls() {
        EditorWorld world;
        TForm1& f = world.Start(1);
        QCOMPARE(f.windowTitle(), QString("Tarnwick0.0 (Arduino Nano / Uno)"));
        QCOMPARE(f.size(), QSize(802, 520));
        QCOMPARE(f.ListBox1->geometry(), QRect(8, 16, 179, 391));

        // The texts are compared in this order, so Edit8 (the status field) must start empty.
        QList<QLineEdit*> edits = {f.Edit1, f.Edit2, f.Edit3, f.Edit4, f.Edit5, f.Edit6, f.Edit7, f.Edit8, f.Edit9};
        QStringList texts;
        for (QLineEdit* e : edits) texts << e->text();
        QCOMPARE(texts, QStringList({"1", "255", "1", "250", "0", "1", "Name", "", "0"}));
        QCOMPARE(f.Edit5->geometry().topLeft(), QPoint(615, 141));
        QCOMPARE(f.Edit8->geometry(), QRect(98, 477, 610, 23));

        QVERIFY(f.ComboBox1->isEditable());
        QVERIFY(!f.ComboBox2->isEditable());
        QCOMPARE(f.ComboBox1->count(), 3);
        QCOMPARE(f.ComboBox1->itemText(0), QString("Pico"));
        QCOMPARE(f.ComboBox2->count(), 15);
        QCOMPARE(f.ComboBox2->itemText(14), QString("COM15:"));
        QCOMPARE(f.Timer1->interval(), 10);
        QVERIFY(f.Timer1->isEnabled());

        QStringList captions;
        for (QPushButton* b : {f.Button59, f.Button60, f.Button61, f.Button62, f.Button63, f.Button64, f.Button65, f.Button66})
            captions << b->text();
        QCOMPARE(captions, QStringList({"Open", "Save", "New", "Run", "EEPROM", "Stop", "Go", "simulate"}));
        QCOMPARE(f.Button66->pos(), QPoint(56, 408));

        // Every command has exactly one button, and no button overlaps another control.
        QList<int> tags;
        // Only command buttons carry a Tag property; the sorted list must equal 0 to 71 exactly,
        // which excludes both gaps and duplicate tags.
        for (QPushButton* b : f.findChildren<QPushButton*>())
            if (b->property("Tag").isValid()) tags << b->property("Tag").toInt();
        std::sort(tags.begin(), tags.end());
        QCOMPARE(tags.size(), 72);
        for (int t = 0; t < 72; ++t) QCOMPARE(tags[t], t);
        // Only direct children are checked; each pair is tested in both orders, and any child
        // outside the form's rect fails on its name.
        QList<QWidget*> controls = f.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* a : controls) {
            QVERIFY2(f.rect().contains(a->geometry()), qPrintable(a->objectName() + " outside the window"));
            for (QWidget* b : controls)
                if (a != b) QVERIFY2(!a->geometry().intersects(b->geometry()), "controls overlap");
        }
    }

    // The buttons whose number, Tag or place do not follow the plain order.
    void commandButtons_data() {
        // A row gives the ButtonN suffix, the Tag it carries, its caption and its geometry; for
        // example Button74 carries Tag 66.
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("place");
        QTest::newRow("A =") << 1 << 0 << "A = " << QRect(208, 16, 50, 26);
        QTest::newRow("n =") << 74 << 66 << "n =" << QRect(488, 16, 50, 26);
        QTest::newRow("m =") << 67 << 58 << "m =" << QRect(556, 16, 50, 26);
        QTest::newRow("A = in x") << 75 << 65 << "A = in x" << QRect(720, 16, 72, 26);
        QTest::newRow("out x") << 76 << 67 << " out x = A" << QRect(720, 45, 72, 26);
        QTest::newRow("A shl x") << 77 << 69 << "A shl x" << QRect(720, 77, 72, 26);
        QTest::newRow("A shr x") << 78 << 68 << "A shr x" << QRect(720, 109, 72, 26);
        QTest::newRow("Delay us") << 13 << 12 << "Delay \u00b5s =  " << QRect(205, 109, 94, 26);
        QTest::newRow("A = C") << 40 << 39 << "A = C" << QRect(205, 301, 94, 26);
        QTest::newRow("C = A") << 39 << 38 << "C = A" << QRect(308, 301, 94, 26);
        QTest::newRow("A = [Bn+]") << 43 << 42 << "A = [Bn+]" << QRect(614, 269, 94, 26);
        QTest::newRow("On H-L") << 80 << 71 << "On H-L Goto" << QRect(720, 173, 72, 26);
        QTest::newRow("Rem") << 58 << 57 << "Rem" << QRect(513, 397, 94, 26);
    }
    void commandButtons() {
        QFETCH(int, number);
        QFETCH(int, tag);
        QFETCH(QString, caption);
        QFETCH(QRect, place);
        EditorWorld world;
        TForm1& f = world.Start();
        QPushButton* found = nullptr;
        // Searches by Tag, not by name, so that a wrong member pointer shows up in the check
        // below.
        for (QPushButton* b : f.findChildren<QPushButton*>())
            if (b->property("Tag").isValid() && b->property("Tag").toInt() == tag) found = b;
        QVERIFY(found);
        QCOMPARE(found->text(), caption);
        QCOMPARE(found->geometry(), place);
        // byName and numbers are parallel arrays; only the entry matching this row's number is
        // compared with the button found by Tag.
        QPushButton* byName[] = {f.Button1, f.Button74, f.Button67, f.Button75, f.Button76, f.Button77,
                                 f.Button78, f.Button13, f.Button40, f.Button39, f.Button43, f.Button80, f.Button58};
        int numbers[] = {1, 74, 67, 75, 76, 77, 78, 13, 40, 39, 43, 80, 58};
        for (size_t i = 0; i < std::size(numbers); ++i)
            if (numbers[i] == number) QCOMPARE(byName[i], found);
    }

    // No Gantry.ini is written, so both selectors stay empty and the port cannot be named.
    void firstStartWithoutSettings() {
        EditorWorld world;
        TForm1& f = world.Start(0);
        QCOMPARE(f.ComboBox1->currentText(), QString());
        QCOMPARE(f.ComboBox2->currentText(), QString());
        QCOMPARE(f.Edit8->text(), QString("COM error"));
        // With an empty port name the open string is "" plus "1000000,N,8,1", and the failure
        // shows as "COM error" in Edit8.
        QCOMPARE(world.serial.calls, QStringList({"TimeInit", "OpenCom 1000000,N,8,1", "SetDtr 0"}));
        QCOMPARE(world.Listing(), QStringList({kHeader, kFooter}));
        // Row 1 is the footer, the only line a command can go before in an empty listing.
        QCOMPARE(world.SelectedRow(), 1);
        QVERIFY(world.dialogs.errors.isEmpty());
    }

    void startWithSettings_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("board");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<int>("dtr");
        // Lines may end in CR LF, LF or CR, and the last one needs no ending; lines after the
        // second are ignored.
        QTest::newRow("CR LF") << QByteArray("COM5:\r\nPico\r\n") << "COM5:" << "Pico" << "COM5:" << 1;
        QTest::newRow("LF, extra lines") << QByteArray("COM12:\nNano\nrest\n") << "COM12:" << "Nano" << "COM12:" << 0;
        QTest::newRow("CR, no end") << QByteArray("COM1:\rTiny") << "COM1:" << "Tiny" << "COM1:" << 0;
        // The dtr column is 1 only where the board text is exactly "Pico"; "pico" and an empty
        // board give 0.
        QTest::newRow("one line") << QByteArray("COM5:\r\n") << "COM5:" << "" << "COM5:" << 0;
        QTest::newRow("Pico is exact") << QByteArray("COM5:\r\npico\r\n") << "COM5:" << "pico" << "COM5:" << 0;
        // A port not in the list shows no item, yet the open uses the stored name.
        QTest::newRow("unknown port") << QByteArray("COM20:\r\nPico\r\n") << "" << "Pico" << "COM20:" << 1;
    }
    void startWithSettings() {
        QFETCH(QByteArray, file);
        QFETCH(QString, port);
        QFETCH(QString, board);
        QFETCH(QString, opened);
        QFETCH(int, dtr);
        EditorWorld world;
        world.WriteFile("Gantry.ini", file);
        TForm1& f = world.Start(1);
        QCOMPARE(f.ComboBox2->currentText(), port);
        QCOMPARE(f.ComboBox1->currentText(), board);
        QCOMPARE(world.serial.calls,
                 QStringList({"TimeInit", "OpenCom " + opened + "1000000,N,8,1", QString("SetDtr %1").arg(dtr)}));
        QCOMPARE(f.link.ComSettings, (opened + "1000000,N,8,1").toStdString());
        QCOMPARE(f.link.PortOpened, 1);
        QCOMPARE(f.Edit8->text(), QString());  // success is not announced at start
    }

    void closingStoresTheSelectors() {
        EditorWorld world;
        world.WriteFile("Gantry.ini", "COM5:\r\nPico\r\n");
        TForm1& f = world.Start(1);
        f.show();
        // Items start at "COM1:" in index 0, so index 6 is "COM7:", the first line written back.
        f.ComboBox2->setCurrentIndex(6);
        f.ComboBox1->setEditText("Uno");
        f.close();
        QVERIFY(!f.isVisible());
        QCOMPARE(world.serial.calls.last(), QString("CloseCom"));
        // The port line comes first, then the board line, each ended by CR LF.
        QCOMPARE(world.ReadFile("Gantry.ini"), QByteArray("COM7:\r\nUno\r\n"));
    }

    // Closing the editor must end the event loop with 0 even while Form2 is shown; the 5-second
    // timer exits with 1, which fails the compare.
    void closingTheEditorEndsTheProgramWhileTheSimulatorIsShown() {
        EditorWorld world;
        TForm1& f = world.Start();
        f.show();
        world.Form2->show();
        QTimer::singleShot(0, &f, &QWidget::close);
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });  // the program would go on
        QCOMPARE(QCoreApplication::exec(), 0);
    }

    void closingAfterFirstStartWritesEmptySelectors() {
        EditorWorld world;
        TForm1& f = world.Start();
        f.close();
        // Both selectors are empty after a first start, leaving just two line endings.
        QCOMPARE(world.ReadFile("Gantry.ini"), QByteArray("\r\n\r\n"));
        QVERIFY(world.dialogs.errors.isEmpty());
    }

    // A settings "file" that opens but cannot be read, nor replaced.
    void unreadableSettingsAreReportedAndTheProgramGoesOn() {
        EditorWorld world;
        // A directory under the settings name opens but cannot be read: one error at start, a
        // second at close when it cannot be replaced, and the window still closes.
        QVERIFY(QDir(world.Path(".")).mkdir("Gantry.ini"));
        TForm1& f = world.Start(0);
        QCOMPARE(world.dialogs.errors.size(), 1);
        QCOMPARE(f.Edit8->text(), QString("COM error"));
        QCOMPARE(world.Listing(), QStringList({kHeader, kFooter}));
        f.show();
        f.close();
        QCOMPARE(world.dialogs.errors.size(), 2);
        QVERIFY(!f.isVisible());
    }

    // Whatever lies under the settings file's name, the program starts,
    // takes what the first two lines say and stores two lines at closing.
    void oddSettingsFiles_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("board");
        QByteArray binary;
        // 70,000 bytes from a simple formula, with no expected board text.
        for (int i = 0; i < 70000; ++i) binary += char((i * 151 + 7) % 256);
        QByteArray thousands = "COM5:\r\nPico\r\n";
        for (int i = 0; i < 5000; ++i) thousands += "COM" + QByteArray::number(i) + ":\r\n";
        // A null board string skips the board check; an empty one requires an empty board text.
        QTest::newRow("binary") << binary << QString();
        QTest::newRow("thousands of lines") << thousands << "Pico";
        QTest::newRow("one huge line") << QByteArray(1 << 20, 'x') << "";
        // Length 14 keeps both NUL bytes and drops the final LF, so the second line ends at the CR
        // and keeps its inner NUL.
        QTest::newRow("NUL bytes") << QByteArray("COM5:\0\r\nPi\0co\r\n", 14) << QString("Pi") + QChar(0) + "co";
    }
    void oddSettingsFiles() {
        QFETCH(QByteArray, file);
        QFETCH(QString, board);
        EditorWorld world;
        world.WriteFile("Gantry.ini", file);
        TForm1& f = world.Start(1);
        QVERIFY(world.dialogs.errors.isEmpty());
        QCOMPARE(world.Listing(), QStringList({kHeader, kFooter}));
        QCOMPARE(world.serial.calls.size(), 3);  // TimeInit, OpenCom, SetDtr
        if (!board.isNull()) QCOMPARE(f.ComboBox1->currentText(), board);
        f.close();
        QVERIFY(world.dialogs.errors.isEmpty());
        const QByteArray written = world.ReadFile("Gantry.ini");
        // Whatever was read, exactly two CR LF pairs are written, built from the selectors'
        // current texts.
        QCOMPARE(written.count("\r\n"), 2);
        QVERIFY(written.endsWith("\r\n"));
        QCOMPARE(written, (f.ComboBox2->currentText() + "\r\n" + f.ComboBox1->currentText() + "\r\n").toUtf8());
    }

    // Only the file's start is read for the two lines: a first line of
    // megabytes is cut short, and what follows it is never looked at.
    void settingsAreReadFromTheFileStartOnly() {
        EditorWorld world;
        // A 4 MiB first line: the port name keeps only kSettingsReadLimit characters and the board
        // stays empty, so "Pico" on the next line is not read.
        world.WriteFile("Gantry.ini", QByteArray(4 << 20, 'x') + "\r\nPico\r\n");
        TForm1& f = world.Start(1);
        QCOMPARE(f.link.ComPortName, std::string(tarnwick::kSettingsReadLimit, 'x'));
        QCOMPARE(f.link.DeviceType, std::string());
        // The empty board is not "Pico", so DTR is set to 0.
        QCOMPARE(world.serial.calls.last(), QString("SetDtr 0"));
    }

    void settingsFileThatIsAPipeIsNotWaitedFor() {
        EditorWorld world;
        // A FIFO under the settings name; opening it for reading would block until a writer
        // appears.
        QVERIFY(mkfifo(world.Path("Gantry.ini").toLocal8Bit().constData(), 0600) == 0);
        // If Start blocks anyway, SIGALRM ends the test run instead of letting it hang.
        alarm(10);  // no writer will come: a wait would be for ever
        TForm1& f = world.Start(0);
        alarm(0);
        QVERIFY(world.dialogs.errors.isEmpty());
        QCOMPARE(f.Edit8->text(), QString("COM error"));
        f.close();
        // At close the FIFO is reported once and left in place, as the stat check confirms.
        QCOMPARE(world.dialogs.errors.size(), 1);  // and it is not replaced
        struct stat info {};
        QVERIFY(stat(world.Path("Gantry.ini").toLocal8Bit().constData(), &info) == 0 && S_ISFIFO(info.st_mode));
    }

    void commandEntryFillsTheListing() {
        EditorWorld world;
        TForm1& f = world.Start();
        // 300 is 0x12C, so the line's code is 0x012C; "0x1F" likewise becomes 0x011F.
        world.Press(0, "300");
        world.Press(0, "0x1F");
        world.Press(56);  // Nop
        world.Press(16);  // label: Edit5 "0" gives label 1
        QCOMPARE(f.Edit5->text(), QString("1"));
        QCOMPARE(f.Edit6->text(), QString("1"));
        f.Edit7->setText("loop");
        world.Press(57);  // remark
        // The Goto's code 0x2003 counts the three instructions before label 1; the label and
        // remark lines do not count.
        world.Press(17);  // Goto L1, label 1 after three instructions
        QCOMPARE(world.Listing(), QStringList({kHeader, "0x012C  A = 300", "0x011F  A = 0x1F", "0x4A00  Nop",
                                               kLabelPrefix + "L1:", kLabelPrefix + "Rem loop",
                                               "0x2003  Goto L1:", kFooter}));
        // Header, six lines, footer: row 7 is the footer, which stays selected after each append.
        QCOMPARE(world.SelectedRow(), 7);

        // A line selected by the user gets the new line above it and stays selected.
        f.ListBox1->setCurrentRow(3);
        world.Press(24);  // A = A + 1
        QCOMPARE(world.Listing().mid(3, 3), QStringList({"0x2800  A = A + 1", "0x4A00  Nop", kLabelPrefix + "L1:"}));
        QCOMPARE(world.SelectedRow(), 4);
        // One more instruction before the label raises the Goto's code from 0x2003 to 0x2004.
        QCOMPARE(world.Listing()[7], QString("0x2004  Goto L1:"));  // the label moved down
    }

    void noUsableSelectionInsertsNothing() {
        EditorWorld world;
        TForm1& f = world.Start();
        f.show();
        world.Press(56);
        // With the header selected, instruction commands insert nothing; only the first Nop is
        // listed.
        f.ListBox1->setCurrentRow(0);  // the header
        world.Press(56);
        world.Press(16);  // the label command still advances its fields
        QCOMPARE(world.Listing(), QStringList({kHeader, "0x4A00  Nop", kFooter}));
        QCOMPARE(f.Edit5->text(), QString("1"));
    }

    // A click beside the lines keeps the selection, as a Win32 list box
    // does: the next command still goes in before the selected line.
    void clickOnEmptySpaceKeepsTheSelection() {
        EditorWorld world;
        TForm1& f = world.Start();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        world.Press(56);
        const QRect footer = f.ListBox1->visualItemRect(f.ListBox1->item(2));
        // Clicks three rows below the footer, inside the viewport but beside every line.
        QTest::mouseClick(f.ListBox1->viewport(), Qt::LeftButton, {}, footer.center() + QPoint(0, 3 * footer.height()));
        QCOMPARE(world.SelectedRow(), 2);
        world.Press(24);
        QCOMPARE(world.Listing(), QStringList({kHeader, "0x4A00  Nop", "0x2800  A = A + 1", kFooter}));
        QCOMPARE(world.SelectedRow(), 3);
    }

    void longListingKeepsItsEndInView() {
        EditorWorld world;
        TForm1& f = world.Start();
        f.show();
        // Forty Nops are more lines than the list shows at once.
        for (int i = 0; i < 40; ++i) world.Press(56);
        auto footerInView = [&] {
            QListWidgetItem* footer = f.ListBox1->item(f.ListBox1->count() - 1);
            return f.ListBox1->viewport()->rect().contains(f.ListBox1->visualItemRect(footer));
        };
        QVERIFY(footerInView());
        // Selecting row 2 scrolls the footer out of view, so the next check starts from the top.
        f.ListBox1->setCurrentRow(2);
        QVERIFY(!footerInView());
        world.Press(56);  // inserting near the top scrolls to the end all the same
        QVERIFY(footerInView());
    }

    void rangeWarningIsShownAndTheCommandEntered() {
        EditorWorld world;
        world.Start();
        // The n line lands at row 1, so the A = [Bn+] line is row 2.
        world.Press(66, "200");  // n = 200
        world.Press(42);         // A = [Bn+]
        // n = 200 exceeds 127, so the message is shown, yet the line is still entered.
        QCOMPARE(world.dialogs.messages, QStringList({"n max. = 127 bei Em = A"}));
        QCOMPARE(world.Listing()[2], QString("0x3A00  A = [Bn+]"));
    }

    void conversionErrorReachesTheErrorDialog() {
        EditorWorld world;
        TForm1& f = world.Start();
        world.Press(56);
        const QStringList before = world.Listing();
        // "0xZZ" is reported in the converter's "$" form; neither bad value changes the listing.
        world.Press(0, "0xZZ");
        f.Edit5->setText("0xQ");
        world.Press(16);
        QCOMPARE(world.dialogs.errors,
                 QStringList({"\"$ZZ\" is an invalid integer", "\"$Q\" is an invalid integer"}));
        QCOMPARE(world.Listing(), before);
        // A failed label command leaves Edit5 as typed and does not advance Edit6.
        QCOMPARE(f.Edit5->text(), QString("0xQ"));
        QCOMPARE(f.Edit6->text(), QString("1"));
        world.Press(0, "7");  // the window goes on working
        QCOMPARE(world.Listing()[2], QString("0x0107  A = 7"));
    }

    void deleteKey() {
        EditorWorld world;
        TForm1& f = world.Start();
        world.Press(0, "1");
        world.Press(0, "2");
        world.Press(0, "3");
        // Row 2 is "A = 2"; after the delete, row 2 holds "A = 3" and stays selected.
        f.ListBox1->setCurrentRow(2);
        QTest::keyClick(f.ListBox1, Qt::Key_Delete);
        QCOMPARE(world.Listing(), QStringList({kHeader, "0x0101  A = 1", "0x0103  A = 3", kFooter}));
        QCOMPARE(world.SelectedRow(), 2);

        const QStringList kept = world.Listing();
        // Delete on the header (row 0) or the footer (row 3) removes nothing.
        for (int row : {0, 3}) {
            f.ListBox1->setCurrentRow(row);
            QTest::keyClick(f.ListBox1, Qt::Key_Delete);
        }
        f.ListBox1->setCurrentRow(1);
        QTest::keyClick(f.ListBox1, Qt::Key_Period);  // same code as Delete in Qt's numbering
        QCOMPARE(world.Listing(), kept);
    }

    void simulatorIsHiddenByEntryKeysAndNew() {
        EditorWorld world;
        TForm1& f = world.Start();
        // Each case starts with Form2 shown and its timer running, then checks that the action hid
        // Form2 and stopped the timer only if stops is true.
        auto check = [&](const char* what, bool stops, auto action) {
            world.Form2->Timer1->setEnabled(true);
            world.Form2->show();
            action();
            QVERIFY2(!world.Form2->isVisible(), what);
            // A key that changes nothing leaves a run going; a change halts it.
            QVERIFY2(world.Form2->Timer1->isEnabled() != stops, what);
        };
        check("command", true, [&] { world.Press(56); });
        check("key", false, [&] { QTest::keyClick(f.ListBox1, Qt::Key_Down); });
        // Answering Discard to the save question lets New go ahead instead of being cancelled.
        world.dialogs.saveQuestionAnswers = {winkit::SaveAnswer::Discard};
        check("New", true, [&] { QTest::mouseClick(f.Button61, Qt::LeftButton); });
    }

    void newResetsListingAndLabelFields() {
        EditorWorld world;
        TForm1& f = world.Start();
        // Two label commands raise Edit5 from 0 to 2.
        world.Press(16);
        world.Press(16);
        world.Press(56);
        f.ProgramFileName = "/some/where.fnk";
        QCOMPARE(f.Edit5->text(), QString("2"));
        world.dialogs.saveQuestionAnswers = {winkit::SaveAnswer::Discard};
        QTest::mouseClick(f.Button61, Qt::LeftButton);
        QCOMPARE(world.Listing(), QStringList({kHeader, kFooter}));
        QCOMPARE(world.SelectedRow(), 1);
        QCOMPARE(f.Edit5->text(), QString("0"));
        QCOMPARE(f.Edit6->text(), QString("1"));
        // New keeps the program's file name and resets only the listing and the label fields.
        QCOMPARE(f.ProgramFileName, std::string("/some/where.fnk"));
        world.Press(16);
        // Label numbering starts over, so the next label is L1 again.
        QCOMPARE(world.Listing()[1], kLabelPrefix + "L1:");
    }
};

// QTEST_MAIN creates the application and runs every private slot, feeding each _data slot's rows
// to the test of the same name.
QTEST_MAIN(EditorWindowTest)
#include "EditorWindowTest.moc"
