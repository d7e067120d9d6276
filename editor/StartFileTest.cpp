// `tarnwick FILE`: the file given at start is opened once the event loop runs.
#include <QTest>

#include "editor/testing/EditorFixture.h"
#include "editor/StartFile.h"

namespace {
const QString kHeader = "        <<<";
const QString kFooter = "        >>>";
}  // namespace

class StartFileTest : public QObject {
    Q_OBJECT

private slots:
    void opensTheFileOnceTheEventLoopRuns() {
        EditorWorld world;
        TForm1& f = world.Start();
        world.WriteFile("prog.fnk", "0x2000  Goto L1:\r\n              L1:\r\n0x4900  End\r\n");
        // A relative name, as typed in a shell in the working directory.
        OpenFileGivenAtStart(f, {"tarnwick", "prog.fnk"});
        QCOMPARE(world.Listing(), QStringList({kHeader, kFooter}));
        QTRY_COMPARE(world.Listing(), QStringList({"  prog.fnk", kHeader, "0x2001  Goto L1:",
                                                   "              L1:", "0x4900  End", kFooter}));
        QCOMPARE(world.SelectedRow(), 5);
        QCOMPARE(f.ProgramFileName, world.Path("prog.fnk").toStdString());
        QVERIFY(world.dialogs.errors.isEmpty());
    }

    void withoutAFileTheStartIsUnchanged() {
        EditorWorld world;
        TForm1& f = world.Start();
        OpenFileGivenAtStart(f, {"tarnwick"});
        QTest::qWait(20);
        QCOMPARE(world.Listing(), QStringList({kHeader, kFooter}));
        QCOMPARE(f.ProgramFileName, std::string());
    }

    // As Open: a file that cannot be read changes nothing and shows nothing.
    void aMissingFileLeavesTheListing() {
        EditorWorld world;
        TForm1& f = world.Start();
        OpenFileGivenAtStart(f, {"tarnwick", "none.fnk"});
        QTRY_COMPARE(f.ProgramFileName, world.Path("none.fnk").toStdString());
        QCOMPARE(world.Listing(), QStringList({kHeader, kFooter}));
        QVERIFY(world.dialogs.errors.isEmpty());
    }

    // An error while opening is shown in the error dialog, not thrown out of the event loop.
    void aBadFileShowsTheErrorAndTheProgramGoesOn() {
        EditorWorld world;
        TForm1& f = world.Start();
        world.WriteFile("bad.fnk", "0x0101  A = 1\r\n              L0xZZ:\r\n");
        OpenFileGivenAtStart(f, {"tarnwick", world.Path("bad.fnk")});
        QTRY_COMPARE(world.dialogs.errors.size(), qsizetype(1));
        QVERIFY2(world.dialogs.errors[0].contains("is an invalid integer"), qPrintable(world.dialogs.errors[0]));
        QVERIFY(world.Listing().contains("              L0xZZ:"));
        world.Press(56);  // the window still takes commands
        QVERIFY(world.Listing().contains("0x4A00  Nop"));
    }
};

QTEST_MAIN(StartFileTest)
#include "StartFileTest.moc"
