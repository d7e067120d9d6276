// The editor keeps the user's work: a hidden simulator run cannot move the
// insertion point, unsaved changes are asked about, long lines neither
// freeze the window nor get lost, and every change can be undone.
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>
#include <malloc.h>

#include "editor/testing/EditorFixture.h"
#include "model/ProgramFile.h"

using winkit::SaveAnswer;

namespace {
// Fixed rows of the list: the header and footer wrap the program rows, and label rows are indented
// by 14 spaces.
const QString kHeader = "        <<<";
const QString kFooter = "        >>>";
const QString kLabelPrefix = QString(14, ' ');
// The tests compare the recorded save questions against this text.
const QString kQuestion = "Save changes to the program?";

// A listing that runs for ever: L1, Nop, Goto L1.
void EnterLoop(EditorWorld& world) {
    // Command tags 16, 56 and 17 in that order; tag 56 on its own adds the 0x4A00 Nop row that
    // later tests expect.
    world.Press(16);
    world.Press(56);
    world.Press(17);
}

// Starts the loop in the simulator and lets it move the listing's selection.
void RunLoop(EditorWorld& world) {
    EnterLoop(world);
    QTest::mouseClick(world.Form1->Button66, Qt::LeftButton);
    QTest::mouseClick(world.Form2->Button9, Qt::LeftButton);
    // QTRY_VERIFY polls until the selection leaves the last row, which shows the run is moving it;
    // without this wait the tests could stop a run that never started.
    QTRY_VERIFY(world.SelectedRow() != world.Form1->ListBox1->count() - 1);
}
}  // namespace

class EditorChangesTest : public QObject {
    Q_OBJECT

private slots:
    void hiddenRunDoesNotMoveTheInsertionPoint() {
        EditorWorld world;
        TForm1& f = world.Start();
        f.show();
        RunLoop(world);
        QTest::mouseClick(world.Form2->Button10, Qt::LeftButton);  // a Step pending as well
        world.dialogs.saveQuestionAnswers = {SaveAnswer::Discard};
        // Button61 is New; Discard answers its save question, so the listing is cleared while the
        // run is still going.
        QTest::mouseClick(f.Button61, Qt::LeftButton);
        for (const char* value : {"1", "2", "3"}) {
            // A run still going would move the selection during each 150 ms wait, which the row
            // checks below would catch.
            QTest::qWait(150);  // a run would have stepped meanwhile
            world.Press(0, value);
        }
        QTest::qWait(500);
        QCOMPARE(world.Listing(), QStringList({kHeader, "0x0101  A = 1", "0x0102  A = 2", "0x0103  A = 3", kFooter}));
        // The selection stays on the footer, row 4, so nothing stepped after New.
        QCOMPARE(world.SelectedRow(), 4);
        // All three simulator timers must be off, or a later tick could still step.
        QVERIFY(!world.Form2->Timer1->isEnabled());
        QVERIFY(!world.Form2->Timer2->isEnabled());
        QVERIFY(!world.Form2->Timer3->isEnabled());
    }

    void deleteHaltsARunToo() {
        EditorWorld world;
        TForm1& f = world.Start();
        f.show();
        RunLoop(world);
        f.ListBox1->setCurrentRow(2);
        // Deleting row 2 inside the running loop must stop Timer1 at once, and 300 ms later the
        // selection is still on row 2.
        QTest::keyClick(f.ListBox1, Qt::Key_Delete);
        QVERIFY(!world.Form2->Timer1->isEnabled());
        QTest::qWait(300);
        QCOMPARE(world.SelectedRow(), 2);
    }

    void noQuestionWithoutChanges() {
        EditorWorld world;
        TForm1& f = world.Start();
        world.Press(56);
        world.dialogs.saveAnswers = {world.Path("p.fnk").toStdString()};
        // Saving first leaves nothing unsaved, so the Open, New and close that follow must not ask
        // anything.
        QTest::mouseClick(f.Button60, Qt::LeftButton);  // saved: nothing to ask about
        world.dialogs.openAnswers = {world.Path("p.fnk").toStdString()};
        QTest::mouseClick(f.Button59, Qt::LeftButton);
        QTest::mouseClick(f.Button61, Qt::LeftButton);
        f.show();
        f.close();
        QVERIFY(world.dialogs.questions.isEmpty());
        QVERIFY(!f.isVisible());
        // With no port or board chosen, closing writes both lines of the settings file empty.
        QCOMPARE(world.ReadFile("Gantry.ini"), QByteArray("\r\n\r\n"));
    }

    // New, Open and closing, each answered with Save, Discard or Cancel.
    void unsavedChangesAreAskedAbout_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saveDialogAnswered");
        QTest::addColumn<bool>("goesOn");
        // Twelve rows in all: for each of New, Open and close, Save with a file chosen, Save with
        // the dialog cancelled, Discard and Cancel. goesOn is true only for a completed Save and
        // for Discard.
        for (const char* action : {"New", "Open", "close"}) {
            QTest::addRow("%s Save", action) << action << int(SaveAnswer::Save) << true << true;
            QTest::addRow("%s Save cancelled", action) << action << int(SaveAnswer::Save) << false << false;
            QTest::addRow("%s Discard", action) << action << int(SaveAnswer::Discard) << false << true;
            QTest::addRow("%s Cancel", action) << action << int(SaveAnswer::Cancel) << false << false;
        }
    }

    void unsavedChangesAreAskedAbout() {
        QFETCH(QString, action);
        QFETCH(int, answer);
        QFETCH(bool, saveDialogAnswered);
        QFETCH(bool, goesOn);
        EditorWorld world;
        world.WriteFile("other.fnk", "0x0105  A = 5\r\n");
        TForm1& f = world.Start();
        f.show();
        world.Press(56);
        const QStringList changed = world.Listing();
        world.dialogs.saveQuestionAnswers = {SaveAnswer(answer)};
        // A nullopt answer makes the save dialog return no path, as when it is cancelled.
        world.dialogs.saveAnswers = {saveDialogAnswered ? std::optional(world.Path("mine").toStdString()) : std::nullopt};
        world.dialogs.openAnswers = {world.Path("other.fnk").toStdString()};
        // Clearing the recorded serial calls lets the close case check only for a CloseCom made by
        // this action.
        world.serial.calls.clear();

        if (action == "New") QTest::mouseClick(f.Button61, Qt::LeftButton);
        if (action == "Open") QTest::mouseClick(f.Button59, Qt::LeftButton);
        if (action == "close") f.close();

        QCOMPARE(world.dialogs.questions, QStringList({kQuestion}));
        // The dialog answer "mine" had no extension, so the file appears as mine.fnk holding only
        // the Nop row.
        QCOMPARE(world.ReadFile("mine.fnk"), saveDialogAnswered ? QByteArray("0x4A00  Nop\r\n") : QByteArray("<missing>"));
        // Open takes its queued answer only when it goes on past the question.
        QCOMPARE(world.dialogs.openAnswers.empty(), action == "Open" && goesOn);
        if (action == "close") {
            QCOMPARE(f.isVisible(), !goesOn);
            QCOMPARE(world.serial.calls.contains("CloseCom"), goesOn);
            QCOMPARE(world.ReadFile("Gantry.ini") != "<missing>", goesOn);
        } else {
            QCOMPARE(world.Listing() != changed, goesOn);
            // A second New asks again only when the first was stopped; after Save or Discard the
            // listing no longer has unsaved changes.
            QTest::mouseClick(f.Button61, Qt::LeftButton);  // asked again only while still unsaved
            QCOMPARE(world.dialogs.questions.size(), goesOn ? 1 : 2);
        }
        QVERIFY(world.dialogs.errors.isEmpty());
    }

    void failedSaveCancelsTheAction() {
        EditorWorld world;
        TForm1& f = world.Start();
        world.Press(56);
        const QStringList changed = world.Listing();
        world.dialogs.saveQuestionAnswers = {SaveAnswer::Save};
        // A folder that does not exist makes the save fail: exactly one error is shown, and New
        // does not clear the changed listing.
        world.dialogs.saveAnswers = {world.Path("no/such/folder/p.fnk").toStdString()};
        QTest::mouseClick(f.Button61, Qt::LeftButton);
        QCOMPARE(world.dialogs.errors.size(), 1);
        QCOMPARE(world.Listing(), changed);
    }

    void saveAddsTheExtensionAndDialogsStartInTheLastFolder() {
        EditorWorld world;
        TForm1& f = world.Start();
        world.Press(56);
        // Two answers for two saves; the v1.2 folder for the second one is created between them.
        world.dialogs.saveAnswers = {world.Path("demo").toStdString(), world.Path("v1.2/x").toStdString()};
        QTest::mouseClick(f.Button60, Qt::LeftButton);
        QCOMPARE(world.ReadFile("demo.fnk"), QByteArray("0x4A00  Nop\r\n"));
        QCOMPARE(f.ProgramFileName, world.Path("demo.fnk").toStdString());
        QDir(world.Path("")).mkdir("v1.2");
        QTest::mouseClick(f.Button60, Qt::LeftButton);  // a dot in the folder is no extension
        QCOMPARE(world.ReadFile("v1.2/x.fnk"), QByteArray("0x4A00  Nop\r\n"));
        QTest::mouseClick(f.Button59, Qt::LeftButton);
        const QString filter = "Tarnwick programs (*.fnk);;All files (*)";
        // The first save dialog starts from *.fnk, the second from the last saved file, and Open
        // from the folder of the last save.
        QCOMPARE(world.dialogs.savePresets, QStringList({"*.fnk | " + filter, world.Path("demo.fnk") + " | " + filter}));
        QCOMPARE(world.dialogs.openPresets, QStringList({world.Path("v1.2/") + " | " + filter}));
    }

    // A remark line of megabytes: the list shows its start, Save writes it whole.
    void longLineOpensAndSavesBackUnchanged() {
        EditorWorld world;
        TForm1& f = world.Start();
        f.show();
        const QByteArray nop = "0x4A00  Nop\r\n";
        const QByteArray rem = "              Rem ";
        // The remark fills the file up to 8 MiB - 1 bytes: 8388608 - 1 - 13 (Nop row) = 8388594
        // remark bytes, of which 18 are the prefix.
        const QByteArray remark = rem + QByteArray(8 * 1024 * 1024 - 1 - nop.size() - rem.size(), 'r');
        const QByteArray file = nop + remark;  // 8 MiB - 1 bytes, just under the size limit
        world.WriteFile("long.fnk", file);
        world.dialogs.openAnswers = {world.Path("long.fnk").toStdString()};
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(f.Button59, Qt::LeftButton);
        QCoreApplication::processEvents();
        qInfo("opening and showing an 8 MiB line took %lld ms", static_cast<long long>(clock.elapsed()));
        QVERIFY(world.dialogs.errors.isEmpty());
        // The list row shows only the first 1000 characters plus an ellipsis, while program.lines
        // keeps the whole remark.
        QCOMPARE(f.ListBox1->item(3)->text(), QString::fromLatin1(remark.left(1000)) + QString::fromUtf8("\u2026"));
        QCOMPARE(f.program.lines[3].size(), static_cast<size_t>(remark.size()));

        f.ListBox1->setCurrentRow(1);
        world.dialogs.saveAnswers = {world.Path("again.fnk").toStdString()};
        QTest::mouseClick(f.Button60, Qt::LeftButton);
        // The saved file is the header line, then the opened bytes unchanged, then a final CRLF.
        QCOMPARE(world.ReadFile("again.fnk"), kHeader.toLatin1() + "\r\n" + file + "\r\n");
    }

    void hugeOperandGivesAShortMessage() {
        EditorWorld world;
        TForm1& f = world.Start();
        // A label number of 4 MiB of digits; the error message quotes only the first 200 of them,
        // followed by an ellipsis.
        world.WriteFile("bad.fnk", "0x2000  Goto L" + QByteArray(4 * 1024 * 1024, '9') + ":\r\n");
        world.dialogs.openAnswers = {world.Path("bad.fnk").toStdString()};
        QTest::mouseClick(f.Button59, Qt::LeftButton);
        QCOMPARE(world.dialogs.errors,
                 QStringList({"\"" + QString(200, '9') + QString::fromUtf8("\u2026") + "\" is an invalid integer"}));
    }

    void undoAndRedoRoundTrip() {
        EditorWorld world;
        TForm1& f = world.Start();
        world.Press(0, "1");
        world.Press(16);
        world.Press(17);
        const QStringList entered = {kHeader, "0x0101  A = 1", kLabelPrefix + "L1:", "0x2001  Goto L1:", kFooter};
        QCOMPARE(world.Listing(), entered);
        f.ListBox1->setCurrentRow(1);
        QTest::keyClick(f.ListBox1, Qt::Key_Delete);
        // After the delete, the Goto row's word reads 0x2000 instead of 0x2001.
        const QStringList deleted = {kHeader, kLabelPrefix + "L1:", "0x2000  Goto L1:", kFooter};
        QCOMPARE(world.Listing(), deleted);
        world.dialogs.saveQuestionAnswers = {SaveAnswer::Discard};
        // New with Discard is one more undo step, so the first Undo brings back the deleted
        // listing and the second the entered one.
        QTest::mouseClick(f.Button61, Qt::LeftButton);

        f.Undo();
        QCOMPARE(world.Listing(), deleted);
        f.Undo();
        QCOMPARE(world.Listing(), entered);
        QCOMPARE(world.SelectedRow(), 1);
        // The label table follows the restored listing.
        f.ListBox1->setCurrentRow(4);
        f.Edit5->setText("1");  // New set it to 0
        world.Press(17);
        QCOMPARE(world.Listing()[4], QString("0x2001  Goto L1:"));
        f.Undo();
        f.Undo();
        // Three undos take back the new Goto, the first Goto and the label, leaving only A = 1.
        f.Undo();
        QCOMPARE(world.Listing(), QStringList({kHeader, "0x0101  A = 1", kFooter}));
        f.Redo();
        f.Redo();
        QCOMPARE(world.Listing(), entered);
        QCOMPARE(world.SelectedRow(), 4);
        // The third redo adds the second Goto again, giving six rows, and the fourth finds nothing
        // left to redo.
        f.Redo();
        f.Redo();  // nothing left to redo
        QCOMPARE(world.Listing().size(), 6);
        QVERIFY(f.HasUnsavedChanges());
    }

    // Undo keeps what a command changed, not a copy of the listing: presses
    // on a listing of 8 MiB take a small part of its size, and every one
    // is undone.
    void undoStepsCostWhatTheyChange() {
        EditorWorld world;
        TForm1& f = world.Start();
        QByteArray file;
        while (file.size() < 8 * 1024 * 1024 - 40) file += "0x0101  A = 100\r\n              Rem a remark\r\n";
        world.WriteFile("big.fnk", file);
        f.OpenProgramFile(world.Path("big.fnk").toStdString());
        const std::vector<std::string> opened = f.program.lines;
        // mallinfo2().uordblks is glibc's count of heap bytes in use, so grown is what ten presses
        // added.
        const auto heap = [] { return static_cast<double>(mallinfo2().uordblks); };
        const double before = heap();
        for (int i = 0; i < 10; ++i) world.Press(56);
        const double grown = heap() - before;
        // The bound is an eighth of the file, about 1 MB, which is less than even one copy of the
        // listing.
        QVERIFY2(grown < file.size() / 8.0, qPrintable(QString("10 presses took %1 MB").arg(grown / 1e6)));
        for (int i = 0; i < 10; ++i) f.Undo();
        QVERIFY(f.program.lines == opened);
    }

    void keyboardShortcuts() {
        EditorWorld world;
        TForm1& f = world.Start();
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.ListBox1->setFocus();
        world.Press(56);
        QTest::keyClick(f.ListBox1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(world.Listing(), QStringList({kHeader, kFooter}));
        QTest::keyClick(f.ListBox1, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(world.Listing().size(), 3);
        QTest::keyClick(f.ListBox1, Qt::Key_Z, Qt::ControlModifier);
        // Both Ctrl+Y and Ctrl+Shift+Z redo; the second pair leaves three rows again.
        QTest::keyClick(f.ListBox1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(world.Listing().size(), 3);

        world.dialogs.saveAnswers = {world.Path("k.fnk").toStdString()};
        QTest::keyClick(f.ListBox1, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(world.ReadFile("k.fnk"), QByteArray("0x4A00  Nop\r\n"));
        QTest::keyClick(f.ListBox1, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(world.dialogs.openPresets.size(), 1);
        QTest::keyClick(f.ListBox1, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(world.Listing(), QStringList({kHeader, kFooter}));
        QTest::keyClick(f.ListBox1, Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!f.isVisible());
    }

    void everyCommandButtonHasATooltip() {
        EditorWorld world;
        world.WriteFile("Gantry.ini", "COM5:\r\nNano\r\n");
        TForm1& f = world.Start(1);  // the port opens
        int commands = 0;
        for (QPushButton* b : f.findChildren<QPushButton*>()) {
            QVERIFY2(!b->toolTip().isEmpty(), qPrintable(b->text()));
            // Counts the buttons that carry a Tag; all 72 command buttons do, and every button
            // must also have a tooltip.
            commands += b->property("Tag").isValid();
        }
        QCOMPARE(commands, 72);
        QCOMPARE(f.Edit8->toolTip(), QString("what the board sends"));
        QCOMPARE(f.Edit9->toolTip(), QString("value sent with Enter; also the simulator's Input A"));
    }

    // Tooltips speak of what the user sees: no control's inner name.
    void tooltipsNameNoInnerControlNames() {
        EditorWorld world;
        TForm1& f = world.Start();
        // The word boundaries mean a control kind fails the check only when followed by digits, so
        // a plain word like "Edit" passes.
        const QRegularExpression innerName(R"(\b(Edit|Button|ComboBox|ListBox|Timer)\d+\b)");
        QStringList tips;
        for (QWidget* w : f.findChildren<QWidget*>()) tips << w->toolTip();
        // Combo box items carry their own tooltips under Qt::ToolTipRole, so these are checked as
        // well.
        for (QComboBox* box : {f.ComboBox1, f.ComboBox2})
            for (int i = 0; i < box->count(); ++i) tips << box->itemData(i, Qt::ToolTipRole).toString();
        for (const QString& tip : tips) QVERIFY2(!tip.contains(innerName), qPrintable(tip));
        QVERIFY(f.Button18->toolTip().endsWith("(operand: the label number in this row's field)"));
        // The board type says what each type means.
        for (const char* word : {"Nano", "Uno", "Pico", "Tiny", "DTR"})
            QVERIFY2(f.ComboBox1->toolTip().contains(word), word);
    }
};

QTEST_MAIN(EditorChangesTest)
#include "EditorChangesTest.moc"
