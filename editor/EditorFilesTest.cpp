/*
 * Tests the editor window's Save (Button60) and Open (Button59) buttons against real files, with
 * every dialog answered ahead from queues in the fixture. Each test starts an EditorWorld and
 * builds a program with button presses or writes a file. It then clicks and compares the file
 * bytes, the list box, the remembered ProgramFileName and the recorded error messages.
 * FileSizeLimit lowers the process's file size limit around a single click to act as a full disk,
 * and a fifo guarded by alarm covers a file that never yields data.
 */
#include <QFile>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "editor/testing/EditorFixture.h"

namespace {
// The listing frames an opened file between this header and the footer below; as the round-trip
// test shows, a save writes the header into the file but not the footer.
const QString kHeader = "        <<<";
const QString kFooter = "        >>>";
// Fourteen spaces: the indent of label and remark lines, which carry no code word.
const QString kLabelPrefix = QString(14, ' ');
// Every open and save dialog is preset with this filter; the fixture records each preset as "name
// | filter".
const QString kFilter = "Tarnwick programs (*.fnk);;All files (*)";

// Reads the program's stored lines, which the list box may show cut short.
QStringList ProgramLines(const TForm1& f) {
    QStringList lines;
    for (const std::string& line : f.program.lines) lines << QString::fromStdString(line);
    return lines;
}

// While it lives, no file of this process may grow beyond `bytes`: writes
// past that fail as on a full disk.
class FileSizeLimit {
public:
    // Without SIG_IGN a write past the limit raises SIGXFSZ and kills the process; ignored, the
    // write fails with an error instead. The previous handler comes from signal's return value.
    explicit FileSizeLimit(rlim_t bytes) : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        // Only the soft limit is lowered and the hard limit is kept, so the destructor can raise
        // the soft limit back.
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit is restored before the handler, so the low limit is never in force while
        // SIGXFSZ has its fatal default action.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int);
};
}  // namespace

class EditorFilesTest : public QObject {
    Q_OBJECT

private slots:
    // The three presses build "A = 1", label L1 and a jump to L1; the saved jump carries 0x2001,
    // and every line ends in CR LF.
    void saveWritesTheProgramLinesWithCrLf() {
        EditorWorld world;
        TForm1& f = world.Start();
        world.Press(0, "1");
        world.Press(16);
        world.Press(17);
        const std::string path = world.Path("prog.fnk").toStdString();
        // The test saves twice, and each save dialog takes the next queued answer.
        world.dialogs.saveAnswers = {path, path};
        QTest::mouseClick(f.Button60, Qt::LeftButton);
        QCOMPARE(world.ReadFile("prog.fnk"),
                 QByteArray("0x0101  A = 1\r\n              L1:\r\n0x2001  Goto L1:\r\n"));
        QCOMPARE(f.ProgramFileName, path);
        QTest::mouseClick(f.Button60, Qt::LeftButton);  // the next Save proposes the last name
        // The first Save proposes "*.fnk"; the second proposes the path saved before.
        QCOMPARE(world.dialogs.savePresets,
                 QStringList({"*.fnk | " + kFilter, QString::fromStdString(path) + " | " + kFilter}));
        QVERIFY(world.dialogs.errors.isEmpty());
    }

    void openShowsTheFileInItsFrame() {
        EditorWorld world;
        TForm1& f = world.Start();
        world.WriteFile("prog.fnk", "0x0101  A = 1\r\n0x4A00  Nop\r\n0x2800  A = A + 1\r\n");
        world.Form2->show();
        world.Form2->Timer1->setEnabled(true);
        world.dialogs.openAnswers = {world.Path("prog.fnk").toStdString()};
        QTest::mouseClick(f.Button59, Qt::LeftButton);
        QCOMPARE(world.dialogs.openPresets, QStringList({"*.fnk | " + kFilter}));
        // The first row is the file's base name, then the file's lines inside the frame; row 5,
        // the footer, is selected. Opening also hides Form2 and stops its timer.
        QCOMPARE(world.Listing(), QStringList({"  prog.fnk", kHeader, "0x0101  A = 1", "0x4A00  Nop",
                                               "0x2800  A = A + 1", kFooter}));
        QCOMPARE(world.SelectedRow(), 5);
        QCOMPARE(f.ProgramFileName, world.Path("prog.fnk").toStdString());
        QVERIFY(!world.Form2->isVisible());
        QVERIFY(!world.Form2->Timer1->isEnabled());

        // With the footer row selected, the new line takes index 5 and the footer moves to 6.
        world.Press(56);  // appended before the footer
        QCOMPARE(world.Listing()[5], QString("0x4A00  Nop"));
    }

    // Saving an opened listing writes its header too: each round adds one.
    void saveAndOpenAgainShowsTheHeaderTwice() {
        EditorWorld world;
        TForm1& f = world.Start();
        world.Press(56);
        const std::string path = world.Path("a.fnk").toStdString();
        world.dialogs.saveAnswers = {path, path};
        world.dialogs.openAnswers = {path, path};
        QTest::mouseClick(f.Button60, Qt::LeftButton);
        QTest::mouseClick(f.Button59, Qt::LeftButton);
        QTest::mouseClick(f.Button60, Qt::LeftButton);
        QTest::mouseClick(f.Button59, Qt::LeftButton);
        // The first open framed header+Nop; that pair was saved, so the second open shows the
        // frame's header and then the file's own header.
        QCOMPARE(world.Listing(), QStringList({"  a.fnk", kHeader, kHeader, "0x4A00  Nop", kFooter}));
        QCOMPARE(world.ReadFile("a.fnk"), QByteArray("        <<<\r\n0x4A00  Nop\r\n"));
    }

    // Mixed line ends, empty and one-character lines, no end on the last
    // line, and a jump whose stored operand is stale.
    void openTakesOddLinesAndResolvesLabels() {
        EditorWorld world;
        TForm1& f = world.Start();
        // Traced: "\n", "\r\n", a lone "\r" and "\r\r\n" each end a line; the empty line and the
        // one-character "x" are dropped, ";;" stays, and the last line counts without an end. The
        // Goto's 0x2000 becomes 0x2001 because L1 is the first label.
        world.WriteFile("odd.fnk", "0x0101  A = 1\n\r\nx\r              L1:\r\r\n;;\n0x2000  Goto L1:");
        world.dialogs.openAnswers = {world.Path("odd.fnk").toStdString()};
        QTest::mouseClick(f.Button59, Qt::LeftButton);
        QCOMPARE(world.Listing(), QStringList({"  odd.fnk", kHeader, "0x0101  A = 1", kLabelPrefix + "L1:", ";;",
                                               "0x2001  Goto L1:", kFooter}));
    }

    void openKeepsTheLabelFields() {
        EditorWorld world;
        TForm1& f = world.Start();
        world.WriteFile("l.fnk", "              L1:\r\n");
        // Opening leaves Edit5 alone: with "7" in it, the next label press makes L8.
        f.Edit5->setText("7");
        world.dialogs.openAnswers = {world.Path("l.fnk").toStdString()};
        QTest::mouseClick(f.Button59, Qt::LeftButton);
        QCOMPARE(f.Edit5->text(), QString("7"));
        world.Press(16);
        QCOMPARE(world.Listing()[3], kLabelPrefix + "L8:");
    }

    void cancelledDialogsChangeNothing() {
        EditorWorld world;
        TForm1& f = world.Start();
        world.Press(56);
        const QStringList listing = world.Listing();
        // Discard answers the question about unsaved lines that Open asks; std::nullopt is a
        // cancelled file dialog. So neither click writes old.fnk, renames, or touches the listing.
        world.dialogs.saveQuestionAnswers = {winkit::SaveAnswer::Discard};
        f.ProgramFileName = world.Path("old.fnk").toStdString();
        world.dialogs.saveAnswers = {std::nullopt};
        world.dialogs.openAnswers = {std::nullopt};
        QTest::mouseClick(f.Button60, Qt::LeftButton);
        QTest::mouseClick(f.Button59, Qt::LeftButton);
        QCOMPARE(world.ReadFile("old.fnk"), QByteArray("<missing>"));
        QCOMPARE(f.ProgramFileName, world.Path("old.fnk").toStdString());
        QCOMPARE(world.Listing(), listing);
        QVERIFY(world.dialogs.errors.isEmpty());
    }

    void saveThatCannotCreateTheFileSaysFileNotOpen() {
        EditorWorld world;
        TForm1& f = world.Start();
        world.Press(56);
        const QStringList listing = world.Listing();
        world.dialogs.saveQuestionAnswers = {winkit::SaveAnswer::Discard};
        // The path runs through a directory that does not exist, so the file cannot be created;
        // the listing is kept.
        world.dialogs.saveAnswers = {world.Path("no/such/dir.fnk").toStdString()};
        QTest::mouseClick(f.Button60, Qt::LeftButton);
        QCOMPARE(world.dialogs.errors, QStringList({"File not open"}));
        QCOMPARE(world.Listing(), listing);
    }

    void saveReplacesAnOldFileCompletely() {
        EditorWorld world;
        TForm1& f = world.Start();
        world.WriteFile("p.fnk", "0x0101  A = 1\r\n0x0102  A = 2\r\n0x0103  A = 3\r\n");
        world.Press(56);
        world.dialogs.saveAnswers = {world.Path("p.fnk").toStdString()};
        QTest::mouseClick(f.Button60, Qt::LeftButton);
        QCOMPARE(world.ReadFile("p.fnk"), QByteArray("0x4A00  Nop\r\n"));
        // Three old lines become one, and the directory holds only p.fnk afterwards.
        QCOMPARE(QDir(world.Path(".")).entryList(QDir::Files), QStringList({"p.fnk"}));  // no temporary left
    }

    void saveOntoAFullDiskShowsTheErrorAndKeepsTheOldFile() {
        EditorWorld world;
        TForm1& f = world.Start();
        world.WriteFile("p.fnk", "0x0101  A = 1\r\n");
        // Forty "0x4A00  Nop\r\n" lines are 13 bytes each, 520 in all, well past the 100-byte
        // limit, so the write fails partway.
        for (int i = 0; i < 40; ++i) world.Press(56);
        const QStringList listing = world.Listing();
        world.dialogs.saveAnswers = {world.Path("p.fnk").toStdString()};
        {
            // The braces confine the limit to the click; the checks after it run with the old
            // limit.
            FileSizeLimit full(100);
            QTest::mouseClick(f.Button60, Qt::LeftButton);
        }
        QCOMPARE(world.dialogs.errors.size(), 1);
        QVERIFY2(world.dialogs.errors[0].startsWith("Write error: "), qPrintable(world.dialogs.errors[0]));
        // The old 15-byte file is still whole, and no other file is left beside it.
        QCOMPARE(world.ReadFile("p.fnk"), QByteArray("0x0101  A = 1\r\n"));
        QCOMPARE(QDir(world.Path(".")).entryList(QDir::Files), QStringList({"p.fnk"}));
        QCOMPARE(world.Listing(), listing);
    }

    void longAndNonAsciiOperandTextsSurviveSaveAndOpen() {
        EditorWorld world;
        TForm1& f = world.Start();
        const QString remark = QString::fromUtf8("Grüße, Temperatur in °C, 温度 😀");
        // The field is filled to its maxLength with é, which takes two bytes each in UTF-8.
        const QString longest(f.Edit7->maxLength(), QChar(0x00E9));  // as much as the field takes
        f.Edit7->setText(remark);
        world.Press(57);
        f.Edit7->setText(longest);
        world.Press(57);
        world.Press(0, QString(f.Edit1->maxLength(), '9'));  // too big: reads as 0
        world.Press(0, QString::fromUtf8("٣"));              // not an ASCII digit: 0
        // The list shows a line of over 1,000 characters cut short; the program keeps it whole.
        QCOMPARE(world.Listing()[2], (kLabelPrefix + "Rem " + longest).left(1000) + QString::fromUtf8("\u2026"));
        const QStringList listing = ProgramLines(f);
        // Index 0 of the program is the header line, so the four entered lines start at index 1,
        // kept whole and unaltered.
        QCOMPARE(listing.mid(1, 4), QStringList({kLabelPrefix + "Rem " + remark, kLabelPrefix + "Rem " + longest,
                                                 "0x0100  A = " + QString(f.Edit1->maxLength(), '9'),
                                                 QString::fromUtf8("0x0100  A = ٣")}));
        QVERIFY(world.dialogs.errors.isEmpty());

        world.dialogs.saveAnswers = {world.Path("p.fnk").toStdString()};
        QTest::mouseClick(f.Button60, Qt::LeftButton);
        QVERIFY(world.ReadFile("p.fnk").startsWith((kLabelPrefix + "Rem " + remark + "\r\n").toUtf8()));
        world.dialogs.openAnswers = {world.Path("p.fnk").toStdString()};
        QTest::mouseClick(f.Button59, Qt::LeftButton);
        // The reopened program begins with the frame's header and the saved one, so its tail from
        // index 2 must match the tail saved from index 1.
        QCOMPARE(ProgramLines(f).mid(2), listing.mid(1));
        QVERIFY(world.dialogs.errors.isEmpty());
    }

    void openOfAPipeIsSilent() {
        EditorWorld world;
        TForm1& f = world.Start();
        world.Press(56);
        const QStringList listing = world.Listing();
        world.dialogs.saveQuestionAnswers = {winkit::SaveAnswer::Discard};
        QVERIFY(mkfifo(world.Path("pipe.fnk").toLocal8Bit().constData(), 0600) == 0);
        world.dialogs.openAnswers = {world.Path("pipe.fnk").toStdString()};
        // If the click blocks, SIGALRM ends the process after ten seconds, so the run fails rather
        // than hangs; alarm(0) cancels it.
        alarm(10);  // no writer will come: a wait would be for ever
        QTest::mouseClick(f.Button59, Qt::LeftButton);
        alarm(0);
        QCOMPARE(world.Listing(), listing);
        QVERIFY(world.dialogs.errors.isEmpty());
    }

    // 8 MiB is 8388608 bytes, so a file one byte longer is refused with its exact size in the
    // message.
    void openOfATooLargeFileIsRefusedAndChangesNothing() {
        EditorWorld world;
        TForm1& f = world.Start();
        world.Press(56);
        const QStringList listing = world.Listing();
        QFile big(world.Path("big.fnk"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(8 * 1024 * 1024 + 1));
        big.close();
        world.dialogs.saveQuestionAnswers = {winkit::SaveAnswer::Discard};
        world.dialogs.openAnswers = {world.Path("big.fnk").toStdString()};
        QTest::mouseClick(f.Button59, Qt::LeftButton);
        QCOMPARE(world.dialogs.errors, QStringList({"File too large: 8388609 bytes (at most 8 MiB)"}));
        QCOMPARE(world.Listing(), listing);
    }

    void openOfAMissingFileIsSilent() {
        EditorWorld world;
        TForm1& f = world.Start();
        world.Press(56);
        const QStringList listing = world.Listing();
        world.dialogs.saveQuestionAnswers = {winkit::SaveAnswer::Discard};
        world.dialogs.openAnswers = {world.Path("gone.fnk").toStdString()};
        QTest::mouseClick(f.Button59, Qt::LeftButton);
        QCOMPARE(world.Listing(), listing);
        QVERIFY(world.dialogs.errors.isEmpty());
        // Nothing is shown and no error appears, yet the chosen name is still kept as
        // ProgramFileName.
        QCOMPARE(f.ProgramFileName, world.Path("gone.fnk").toStdString());
    }
};

// QTEST_MAIN runs each private slot as its own test, and each test builds a fresh EditorWorld.
QTEST_MAIN(EditorFilesTest)
#include "EditorFilesTest.moc"
