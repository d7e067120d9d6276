// "simulate" and what the simulator does to the editor window: the load's
// echo and ProgramLength, the step's mark in the listing, "Print A" in
// Edit8, and a line that cannot be read.
#include <QTest>

#include "editor/testing/EditorFixture.h"
#include "model/Opcode.h"

namespace {
constexpr int kSetA = tarnwick::TagNumber(tarnwick::Tag::SetA);
constexpr int kPrintA = tarnwick::TagNumber(tarnwick::Tag::PrintA);
constexpr int kEnd = tarnwick::TagNumber(tarnwick::Tag::End);
}  // namespace

class EditorSimulateTest : public QObject {
    Q_OBJECT

private slots:
    void simulateLoadsAndTheStepsShowInTheListingAndEdit8() {
        EditorWorld world;
        TForm1& f = world.Start();
        world.Press(kSetA, "5");
        world.Press(kPrintA);
        world.Press(kEnd);
        QTest::mouseClick(f.Button66, Qt::LeftButton);
        TForm2& s = *world.Form2;
        QVERIFY(s.isVisible());
        QCOMPARE(f.Edit8->text(), QString("p3  261 16896 18688 "));
        QCOMPARE(f.link.ProgramLength, 3);
        QVERIFY(!s.Timer1->isEnabled());

        QTest::mouseClick(s.Button9, Qt::LeftButton);
        emit s.Timer1->tick();
        QCOMPARE(f.ListBox1->currentRow(), 1);  // the line of "A = 5", under the header
        QCOMPARE(f.program.selected, 1);
        emit s.Timer1->tick();
        QCOMPARE(f.Edit8->text(), QString("5"));
        QCOMPARE(f.ListBox1->currentRow(), 2);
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
        QCOMPARE(f.link.ProgramLength, 2);
    }
};

QTEST_MAIN(EditorSimulateTest)
#include "EditorSimulateTest.moc"
