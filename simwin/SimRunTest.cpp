// Running a program entered in the editor: "simulate", start/stop, the
// step with its marks, single steps, delays and the end-of-program box.
#include <QApplication>
#include <QMessageBox>
#include <QSet>
#include <QTest>
#include <QTimer>

#include "simwin/testing/SimTestSupport.h"

class SimRunTest : public QObject {
    Q_OBJECT

private slots:
    void simulateLoadsAndShowsTheWindowButStartsNothing() {
        EditorWorld world;
        TForm1& f = world.Start();
        Simulate(world, {{kSetA, "5"}, {kPrintA, "0"}, {kEnd, "0"}});
        TForm2& s = *world.Form2;
        QVERIFY(s.isVisible());
        QCOMPARE(f.Edit8->text(), QString("p3  261 16896 18688 "));
        QCOMPARE(f.link.ProgramLength, 3);
        QCOMPARE(s.sim.m.SimEnd, 2);
        QVERIFY(!s.Timer1->isEnabled());
    }

    void simulateReportsAnUnreadableLine() {
        EditorWorld world;
        TForm1& f = world.Start();
        f.program.lines = {"        <<<", "0x0105  A = 5", "0xZZ00  bad", "        >>>"};
        f.ShowListing();
        QTest::mouseClick(f.Button66, Qt::LeftButton);
        QCOMPARE(world.dialogs.errors.size(), 1);
        QVERIFY(world.Form2->isVisible());
        QCOMPARE(f.Edit8->text(), QString("p2  261 "));
    }

    void startStopAndEnd() {
        EditorWorld world;
        TForm1& f = world.Start();
        Simulate(world, {{kSetA, "5"}, {kPrintA, "0"}, {kEnd, "0"}});
        TForm2& s = *world.Form2;
        QTest::mouseClick(s.Button9, Qt::LeftButton);
        QCOMPARE(s.Button9->text(), QString("Stop"));
        QCOMPARE(s.Button9->width(), 25);
        QVERIFY(s.Button10->isEnabled());
        QVERIFY(s.Timer1->isEnabled());
        QCOMPARE(s.Label21->text(), QString("Port = 0"));
        QTest::mouseClick(s.Button9, Qt::LeftButton);
        QCOMPARE(s.Button9->text(), QString("Start"));
        QCOMPARE(s.Button9->width(), 30);
        QVERIFY(!s.Timer1->isEnabled());
        QVERIFY(!s.Timer2->isEnabled());

        QTest::mouseClick(s.Button9, Qt::LeftButton);
        QVERIFY(Fire(s.Timer1));
        QCOMPARE(f.ListBox1->currentRow(), 1);  // the line of "A = 5", under the header
        QCOMPARE(f.program.selected, 1);
        QCOMPARE(s.Label1->text(), QString("Zeile: 0"));
        QCOMPARE(s.Label8->text(), QString("A = 5  C = 0  D = 0  Bn+(0) = 0   n = 0   m = 0 x= 0 imp= 0"));
        QCOMPARE(s.ListBox1->count(), 16);
        QCOMPARE(s.ListBox1->item(15)->text(), QString("B 15 =  0"));
        QVERIFY(Fire(s.Timer1));
        QCOMPARE(f.Edit8->text(), QString("5"));
        QVERIFY(Fire(s.Timer1));
        QCOMPARE(f.ListBox1->currentRow(), 3);
        QCOMPARE(s.Button9->text(), QString("Start"));
        QCOMPARE(s.Button9->width(), 30);
        QVERIFY(!s.Timer1->isEnabled());
        QVERIFY(world.dialogs.messages.isEmpty());
        QCOMPARE(s.sim.m.SimPC, 0);
    }

    // Step from Stopped, then from Running: each runs exactly one instruction.
    void stepRunsOneInstruction() {
        EditorWorld world;
        world.Start();
        Simulate(world, {{kIncA, "0"}, {kIncA, "0"}, {kIncA, "0"}, {kIncA, "0"}, {kEnd, "0"}});
        TForm2& s = *world.Form2;
        const auto& m = s.sim.m;
        QTest::mouseClick(s.Button9, Qt::LeftButton);
        QTest::mouseClick(s.Button9, Qt::LeftButton);  // Stopped

        QTest::mouseClick(s.Button10, Qt::LeftButton);
        QCOMPARE(s.Button10->width(), 30);
        QVERIFY(!Fire(s.Timer1));
        QVERIFY(Fire(s.Timer3));
        QCOMPARE(s.Button10->width(), 25);
        QVERIFY(!s.Timer3->isEnabled());
        QVERIFY(Fire(s.Timer1));
        QCOMPARE(m.SimA, 1);
        QVERIFY(!s.Timer1->isEnabled());
        QCOMPARE(s.Button9->text(), QString("Start"));

        QTest::mouseClick(s.Button9, Qt::LeftButton);  // Running, from address 0
        QVERIFY(Fire(s.Timer1));
        QCOMPARE(m.SimA, 1);
        QTest::mouseClick(s.Button10, Qt::LeftButton);
        QVERIFY(Fire(s.Timer1));  // the tick already due still runs, then halts
        QCOMPARE(m.SimA, 2);
        QVERIFY(!Fire(s.Timer1));
        QTest::mouseClick(s.Button10, Qt::LeftButton);  // a second click cuts the 300 ms short
        QVERIFY(!s.Timer3->isEnabled());
        QVERIFY(Fire(s.Timer1));
        QVERIFY(!Fire(s.Timer1));
        QCOMPARE(m.SimA, 3);
        QCOMPARE(s.Button9->text(), QString("Stop"));  // Halted
    }

    void delayResumesThroughTimer2() {
        EditorWorld world;
        world.Start();
        Simulate(world, {{kDelayMs, "30"}, {kSetA, "1"}, {kEnd, "0"}});
        TForm2& s = *world.Form2;
        QTest::mouseClick(s.Button9, Qt::LeftButton);
        QVERIFY(Fire(s.Timer1));
        QVERIFY(!s.Timer1->isEnabled());
        QCOMPARE(s.Timer2->interval(), 30);
        QVERIFY(Fire(s.Timer2));
        QVERIFY(!s.Timer2->isEnabled());
        QVERIFY(Fire(s.Timer1));
        QCOMPARE(s.sim.m.SimA, 1);
    }

    void inputAReadsTheValueEnteredInEdit9() {
        EditorWorld world;
        TForm1& f = world.Start();
        Simulate(world, {{kInputA, "0"}, {kPrintA, "0"}, {kEnd, "0"}});
        TForm2& s = *world.Form2;
        f.Edit9->setText("300");
        QTest::keyClick(f.Edit9, Qt::Key_Return);
        QTest::mouseClick(s.Button9, Qt::LeftButton);
        QVERIFY(Fire(s.Timer1));
        QVERIFY(Fire(s.Timer1));
        QCOMPARE(f.Edit8->text(), QString("44"));  // the low 8 bits
    }

    // The rest runs on the real timers.

    void runsTheProgramAtItsOwnPace() {
        EditorWorld world;
        TForm1& f = world.Start();
        Simulate(world, {{kSetA, "5"}, {kPrintA, "0"}, {kEnd, "0"}});
        TForm2& s = *world.Form2;
        QTest::mouseClick(s.Button9, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(s.Button9->text(), QString("Start"), 5000);
        QCOMPARE(f.Edit8->text(), QString("5"));
        QCOMPARE(s.sim.StepCount, 3u);
        QCOMPARE(s.Label1->text(), QString("Zeile: 2"));
    }

    void delayOfZeroPausesUntilStep() {
        EditorWorld world;
        world.Start();
        Simulate(world, {{kDelayMs, "0"}, {kIncA, "0"}, {kEnd, "0"}});
        TForm2& s = *world.Form2;
        QTest::mouseClick(s.Button9, Qt::LeftButton);
        QTRY_COMPARE(s.sim.StepCount, 1u);
        QVERIFY(s.Timer2->isEnabled());
        QTest::qWait(300);
        QCOMPARE(s.sim.StepCount, 1u);
        QTest::mouseClick(s.Button10, Qt::LeftButton);
        QTRY_COMPARE(s.sim.StepCount, 2u);
        QCOMPARE(s.sim.m.SimA, 1);
        QVERIFY(!s.Timer1->isEnabled() && !s.Timer3->isEnabled());  // nothing more will run
    }

    // Closed by the user or hidden by a command entry, the window runs on.
    // Hidden, a run goes on until the user changes the listing.
    void hiddenItRunsOnUntilTheListingChanges() {
        EditorWorld world;
        world.Start();
        Simulate(world, {{kIncA, "0"}, {kIncA, "0"}, {kIncA, "0"}, {kEnd, "0"}});
        TForm2& s = *world.Form2;
        QTest::mouseClick(s.Button9, Qt::LeftButton);
        s.close();
        QVERIFY(!s.isVisible());
        QVERIFY(s.Timer1->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(s.sim.m.SimA >= 1, 5000);
        s.show();
        world.Press(kIncA);
        QVERIFY(!s.isVisible());
        QVERIFY(!s.Timer1->isEnabled());  // halted where it stood
    }

    // The box is modal, and the timers tick on while it is open: a delay
    // started by the last instruction ends and the run goes on from address 0.
    // Leaving the program again meanwhile opens no second box on top.
    void endOfProgramBoxLetsTheTimersTick() {
        EditorWorld world;
        world.Start();
        Simulate(world, {{kIncA, "0"}, {kDelayMs, "50"}});
        TForm2& s = *world.Form2;
        winkit::SetDialogs(nullptr);  // the real message box
        QSet<QMessageBox*> boxes;
        QString text;
        bool done = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            boxes.insert(box);
            text = box->text();
            if (s.sim.m.SimA < 3) return;  // two more passes, the second leaving the program again
            done = true;
            s.Timer1->setEnabled(false);
            s.Timer2->setEnabled(false);
            box->accept();
        });
        watch.start(10);
        QTest::mouseClick(s.Button9, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(done && !QApplication::activeModalWidget(), 5000);
        winkit::SetDialogs(&world.dialogs);
        QCOMPARE(text, QString("Programmfehler: Es wurde eine Zeile außerhalb des aktuellen Programms aufgerufen"));
        QCOMPARE(boxes.size(), 1);
    }
};

QTEST_MAIN(SimRunTest)
#include "SimRunTest.moc"
