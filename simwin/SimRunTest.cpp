// Running a program: "simulate", start/stop, the step with its marks,
// single steps, delays and the end-of-program box.
#include <QApplication>
#include <QMessageBox>
#include <QSet>
#include <QTest>
#include <QTimer>

#include "model/ParseNumber.h"
#include "sim/testing/TestListing.h"
#include "simwin/testing/SimWindowFixture.h"

namespace {

using tarnwick::Op;
using tarnwick::test::Word;

const uint16_t kPrintA = Word(Op::PrintA), kIncA = Word(Op::IncA), kEnd = Word(Op::End), kInputA = Word(Op::InputA);
constexpr uint16_t SetA(uint8_t n) { return Word(Op::SetA, n); }
constexpr uint16_t DelayMs(uint8_t n) { return Word(Op::DelayMs, n); }

}  // namespace

class SimRunTest : public QObject {
    Q_OBJECT

private slots:
    void simulateLoadsAndShowsTheWindowButStartsNothing() {
        SimWorld world;
        world.Simulate({SetA(5), kPrintA, kEnd});
        TForm2& s = world.Form2;
        QVERIFY(s.isVisible());
        QCOMPARE(world.editor.edit8, std::string("p3  261 16896 18688 "));
        QCOMPARE(s.ProgramLength(), 3);
        QCOMPARE(s.sim.m.SimEnd, 2);
        QVERIFY(!s.Timer1->isEnabled());
    }

    void simulateReportsAnUnreadableLine() {
        SimWorld world;
        TForm2& s = world.Form2;
        QVERIFY_THROWS_EXCEPTION(tarnwick::ConversionError,
                                 s.LoadListing({"        <<<", "0x0105  A = 5", "0xZZ00  bad", "        >>>"}));
        QVERIFY(s.isVisible());
        QCOMPARE(world.editor.edit8, std::string("p2  261 "));
        QCOMPARE(s.ProgramLength(), 2);
    }

    void startStopAndEnd() {
        SimWorld world;
        world.Simulate({SetA(5), kPrintA, kEnd});
        TForm2& s = world.Form2;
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
        QCOMPARE(world.editor.selected, 1);  // the line of "A = 5", under the header
        QCOMPARE(s.Label1->text(), QString("Zeile: 0"));
        QCOMPARE(s.Label8->text(), QString("A = 5  C = 0  D = 0  Bn+(0) = 0   n = 0   m = 0 x= 0 imp= 0"));
        QCOMPARE(s.ListBox1->count(), 16);
        QCOMPARE(s.ListBox1->item(15)->text(), QString("B 15 =  0"));
        QVERIFY(Fire(s.Timer1));
        QCOMPARE(world.editor.edit8, std::string("5"));
        QVERIFY(Fire(s.Timer1));
        QCOMPARE(world.editor.selected, 3);
        QCOMPARE(s.Button9->text(), QString("Start"));
        QCOMPARE(s.Button9->width(), 30);
        QVERIFY(!s.Timer1->isEnabled());
        QVERIFY(world.dialogs.messages.isEmpty());
        QCOMPARE(s.sim.m.SimPC, 0);
    }

    // Step from Stopped, then from Running: each runs exactly one instruction.
    void stepRunsOneInstruction() {
        SimWorld world;
        world.Simulate({kIncA, kIncA, kIncA, kIncA, kEnd});
        TForm2& s = world.Form2;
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
        SimWorld world;
        world.Simulate({DelayMs(30), SetA(1), kEnd});
        TForm2& s = world.Form2;
        QTest::mouseClick(s.Button9, Qt::LeftButton);
        QVERIFY(Fire(s.Timer1));
        QVERIFY(!s.Timer1->isEnabled());
        QCOMPARE(s.Timer2->interval(), 30);
        QVERIFY(Fire(s.Timer2));
        QVERIFY(!s.Timer2->isEnabled());
        QVERIFY(Fire(s.Timer1));
        QCOMPARE(s.sim.m.SimA, 1);
    }

    void inputAReadsTheInputValue() {
        SimWorld world;
        world.Simulate({kInputA, kPrintA, kEnd});
        TForm2& s = world.Form2;
        s.SetInputValue(44);  // Enter in the editor's Edit9
        QTest::mouseClick(s.Button9, Qt::LeftButton);
        QVERIFY(Fire(s.Timer1));
        QVERIFY(Fire(s.Timer1));
        QCOMPARE(world.editor.edit8, std::string("44"));
    }

    // The rest runs on the real timers.

    void runsTheProgramAtItsOwnPace() {
        SimWorld world;
        world.Simulate({SetA(5), kPrintA, kEnd});
        TForm2& s = world.Form2;
        QTest::mouseClick(s.Button9, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(s.Button9->text(), QString("Start"), 5000);
        QCOMPARE(world.editor.edit8, std::string("5"));
        QCOMPARE(s.sim.StepCount, 3u);
        QCOMPARE(s.Label1->text(), QString("Zeile: 2"));
    }

    void delayOfZeroPausesUntilStep() {
        SimWorld world;
        world.Simulate({DelayMs(0), kIncA, kEnd});
        TForm2& s = world.Form2;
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

    // Closed by the user or hidden by a command entry, the window runs on,
    // until the editor halts it before it changes the listing.
    void hiddenItRunsOnUntilHalted() {
        SimWorld world;
        world.Simulate({kIncA, kIncA, kIncA, kEnd});
        TForm2& s = world.Form2;
        QTest::mouseClick(s.Button9, Qt::LeftButton);
        s.close();
        QVERIFY(!s.isVisible());
        QVERIFY(s.Timer1->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(s.sim.m.SimA >= 1, 5000);
        QTest::mouseClick(s.Button10, Qt::LeftButton);
        s.StopStepping();
        QVERIFY(!s.Timer1->isEnabled() && !s.Timer2->isEnabled() && !s.Timer3->isEnabled());
        QCOMPARE(s.Button10->width(), 25);  // the pending Step is dropped
        QCOMPARE(s.Button9->text(), QString("Stop"));  // halted where it stood
    }

    // The box is modal, and the timers tick on while it is open: a delay
    // started by the last instruction ends and the run goes on from address 0.
    // Leaving the program again meanwhile opens no second box on top.
    void endOfProgramBoxLetsTheTimersTick() {
        SimWorld world;
        world.Simulate({kIncA, DelayMs(50)});
        TForm2& s = world.Form2;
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
