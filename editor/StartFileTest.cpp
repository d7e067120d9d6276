// `tarnwick FILE`: the file given at start is opened once the event loop runs.
#include <QProcess>
#include <QTest>

#include "editor/StartFile.h"
#include "editor/StartOptions.h"
#include "editor/testing/EditorFixture.h"

using tarnwick::StartRequest;

namespace {
// The header and footer rows that frame the program lines; a fresh editor's listing is just these
// two.
const QString kHeader = "        <<<";
const QString kFooter = "        >>>";
}  // namespace

// Lets StartRequest::Kind travel in a QTest data column and come back through QFETCH.
Q_DECLARE_METATYPE(StartRequest::Kind)

class StartFileTest : public QObject {
    Q_OBJECT

private slots:
    // Before Qt has taken its options out, only what is surely ours counts;
    // afterwards every option left is wrong.
    void readsTheCommandLine_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("qtOptionsIn");
        QTest::addColumn<StartRequest::Kind>("kind");
        QTest::addColumn<QString>("file");  // null: none
        using K = StartRequest::Kind;
        QTest::newRow("nothing") << QStringList{} << false << K::OpenWindow << QString();
        QTest::newRow("a file") << QStringList{"p.fnk"} << false << K::OpenWindow << "p.fnk";
        // Help wins over a file already given, and the request then carries no file.
        QTest::newRow("help") << QStringList{"p.fnk", "--help"} << false << K::Help << QString();
        QTest::newRow("-h") << QStringList{"-h"} << true << K::Help << QString();
        QTest::newRow("version") << QStringList{"--version"} << true << K::Version << QString();
        // After "--" every word is a file name, even one shaped like an option.
        QTest::newRow("after --, a file") << QStringList{"--", "--help"} << false << K::OpenWindow << "--help";
        QTest::newRow("dash file after --") << QStringList{"--", "-x.fnk"} << false << K::OpenWindow << "-x.fnk";
        QTest::newRow("lone dash is a file") << QStringList{"-"} << false << K::OpenWindow << "-";
        QTest::newRow("unknown --option") << QStringList{"--bogus"} << true << K::WrongUsage << QString();
        QTest::newRow("unknown -option left by Qt") << QStringList{"-bogus"} << false << K::WrongUsage << QString();
        QTest::newRow("two files") << QStringList{"a.fnk", "b.fnk"} << false << K::WrongUsage << QString();
        // The same "-bogus" that is wrong usage two rows up, but with Qt's options still in it may
        // be Qt's, so the window opens.
        QTest::newRow("-option for Qt to judge") << QStringList{"-bogus"} << true << K::OpenWindow << QString();
        // "-qwindowtitle" takes "--help" as its value, the other double-dash words pass as Qt's,
        // and no file is reported while Qt's options are still in.
        QTest::newRow("Qt option and its value")
            << QStringList{"-qwindowtitle", "--help", "--platform=offscreen", "--reverse", "p.fnk"} << true
            << K::OpenWindow << QString();
    }
    void readsTheCommandLine() {
        QFETCH(QStringList, args);
        QFETCH(bool, qtOptionsIn);
        QFETCH(StartRequest::Kind, kind);
        QFETCH(QString, file);
        std::vector<std::string> given;
        for (const QString& a : args) given.push_back(a.toStdString());
        const StartRequest request = tarnwick::ReadStartArguments(given, qtOptionsIn);
        QCOMPARE(request.kind, kind);
        // A null expected file means none may be reported; a non-null one must match exactly.
        QCOMPARE(request.file.has_value(), !file.isNull());
        if (request.file) QCOMPARE(QString::fromStdString(*request.file), file);
    }

    // The program itself: --help and --version answer without a window (and
    // without a display), wrong usage gets the usage line and 64.
    void answersOnTheCommandLine_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("display");  // the offscreen platform, where a window could open
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // Wrong usage ends standard error with this full line, while --help's output is checked to
        // begin with the shorter "usage: tarnwick [--] [FILE]" line.
        const QString usage = "usage: tarnwick [--help] [--version] [--] [FILE]\n";
        QTest::newRow("--help") << QStringList{"--help"} << true << 0 << "usage: tarnwick [--] [FILE]\n" << "";
        // No display here, so the version is printed before any platform is needed;
        // TARNWICK_VERSION must expand to a string literal to join the two around it.
        QTest::newRow("--version") << QStringList{"--version"} << false << 0 << "tarnwick " TARNWICK_VERSION "\n" << "";
        QTest::newRow("Qt option first") << QStringList{"-platform", "offscreen", "--version"} << true << 0
                                         << "tarnwick " TARNWICK_VERSION "\n" << "";
        QTest::newRow("--bogus") << QStringList{"--bogus"} << false << 64 << ""
                                 << "tarnwick: unknown option '--bogus'\n" + usage;
        // Even with a display, where Qt sees the options first, "-bogus" is left over and ends the
        // run with 64.
        QTest::newRow("-bogus") << QStringList{"-bogus"} << true << 64 << ""
                                << "tarnwick: unknown option '-bogus'\n" + usage;
        QTest::newRow("two files") << QStringList{"a.fnk", "b.fnk"} << true << 64 << ""
                                   << "tarnwick: more than one FILE: 'b.fnk'\n" + usage;
    }
    void answersOnTheCommandLine() {
        QFETCH(QStringList, args);
        QFETCH(bool, display);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        // Runs the built editor, TARNWICK_EDITOR, as a child process with the row's arguments.
        QProcess tarnwick;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Cleared so that only the display column decides whether a platform is offered.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
        if (display) env.insert("QT_QPA_PLATFORM", "offscreen");
        // Also the working directory, so the settings file is looked for in an empty folder; the
        // folder goes when the test ends.
        const QTemporaryDir place;  // working and runtime directory, private as Qt wants it
        env.insert("XDG_RUNTIME_DIR", place.path());
        tarnwick.setProcessEnvironment(env);
        tarnwick.setWorkingDirectory(place.path());
        tarnwick.start(TARNWICK_EDITOR, args);
        // Ten seconds; a run still going has opened its window and waits for the user, so it is
        // killed and reaped before the failure.
        if (!tarnwick.waitForFinished(10000)) {
            tarnwick.kill();
            tarnwick.waitForFinished();
            QFAIL("tarnwick did not end: it opened its window");
        }
        QCOMPARE(tarnwick.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tarnwick.exitCode(), status);
        const QString printed = QString::fromUtf8(tarnwick.readAllStandardOutput());
        // Only the start of standard output is compared; an empty expectation demands that nothing
        // is printed at all.
        QVERIFY2(out.isEmpty() ? printed.isEmpty() : printed.startsWith(out), qPrintable(printed));
        // Qt may warn before (fonts, platform); ours is the end.
        const QString complaint = QString::fromUtf8(tarnwick.readAllStandardError());
        // With no complaint expected, Qt's own warnings may still appear, but none may name
        // tarnwick.
        QVERIFY2(err.isEmpty() ? !complaint.contains("tarnwick") : complaint.endsWith(err), qPrintable(complaint));
    }

    void opensTheFileOnceTheEventLoopRuns() {
        EditorWorld world;
        TForm1& f = world.Start();
        // Opening is expected to show the Goto line as 0x2001 where the file holds 0x2000, so the
        // listing is not a plain copy of the file.
        world.WriteFile("prog.fnk", "0x2000  Goto L1:\r\n              L1:\r\n0x4900  End\r\n");
        // A relative name, as typed in a shell in the working directory.
        OpenFileGivenAtStart(f, "prog.fnk");
        // Still the fresh listing: the open waits for the event loop, which has not yet run.
        QCOMPARE(world.Listing(), QStringList({kHeader, kFooter}));
        // QTRY_COMPARE runs the event loop until the deferred open has happened.
        QTRY_COMPARE(world.Listing(), QStringList({"  prog.fnk", kHeader, "0x2001  Goto L1:",
                                                   "              L1:", "0x4900  End", kFooter}));
        // Row 5 is the footer: after opening, the selection rests on the last row.
        QCOMPARE(world.SelectedRow(), 5);
        QCOMPARE(f.ProgramFileName, world.Path("prog.fnk").toStdString());
        QVERIFY(world.dialogs.errors.isEmpty());
    }

    // A file name that begins with "-" (given after "--") opens as any other.
    void aDashFileOpensAfterTheEndOfOptions() {
        EditorWorld world;
        TForm1& f = world.Start();
        world.WriteFile("-x.fnk", "0x4900  End\r\n");
        OpenFileGivenAtStart(f, "-x.fnk");
        QTRY_COMPARE(world.Listing(), QStringList({"  -x.fnk", kHeader, "0x4900  End", kFooter}));
    }

    void withoutAFileTheStartIsUnchanged() {
        EditorWorld world;
        TForm1& f = world.Start();
        OpenFileGivenAtStart(f, std::nullopt);
        QTest::qWait(20);
        QCOMPARE(world.Listing(), QStringList({kHeader, kFooter}));
        QCOMPARE(f.ProgramFileName, std::string());
    }

    // As Open: a file that cannot be read changes nothing and shows nothing.
    void aMissingFileLeavesTheListing() {
        EditorWorld world;
        TForm1& f = world.Start();
        OpenFileGivenAtStart(f, "none.fnk");
        // The file name is taken even though nothing is read, and no error dialog follows.
        QTRY_COMPARE(f.ProgramFileName, world.Path("none.fnk").toStdString());
        QCOMPARE(world.Listing(), QStringList({kHeader, kFooter}));
        QVERIFY(world.dialogs.errors.isEmpty());
    }

    // An error while opening is shown in the error dialog, not thrown out of the event loop.
    void aBadFileShowsTheErrorAndTheProgramGoesOn() {
        EditorWorld world;
        TForm1& f = world.Start();
        world.WriteFile("bad.fnk", "0x0101  A = 1\r\n              L0xZZ:\r\n");
        OpenFileGivenAtStart(f, world.Path("bad.fnk").toStdString());
        // The guard around the deferred open catches the exception and shows exactly one error.
        QTRY_COMPARE(world.dialogs.errors.size(), qsizetype(1));
        QVERIFY2(world.dialogs.errors[0].contains("is an invalid integer"), qPrintable(world.dialogs.errors[0]));
        QVERIFY(world.Listing().contains("              L0xZZ:"));
        // A command press still changes the listing after the failed open.
        world.Press(56);  // the window still takes commands
        QVERIFY(world.Listing().contains("0x4A00  Nop"));
    }
};

QTEST_MAIN(StartFileTest)
#include "StartFileTest.moc"
