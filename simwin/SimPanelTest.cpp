// The simulator window's controls: created state, port panel, boxes,
// sliders and PWM bars.
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "simwin/PinBoxes.h"
#include "simwin/testing/SimWindowFixture.h"

namespace {

// Pin label colours D7..D0 as letters: r input 1 (light red), w input 0
// (white), R output 1 (red), s output 0 (silver).
QString PinColours(const TForm2& form) {
    // Reads each label's Window colour. The four colours are PinColour's constants as ColourNumber
    // reads them, and any other colour gives '?', so the string comparison fails.
    QString letters;
    for (int pin = 7; pin >= 0; --pin) {
        const QColor c = PinLabel(form, pin)->palette().color(QPalette::Window);
        letters += c == QColor(255, 128, 128) ? 'r'
                   : c == QColor(255, 255, 255) ? 'w'
                   : c == QColor(255, 0, 0)     ? 'R'
                   : c == QColor(192, 192, 192) ? 's'
                                                : '?';
    }
    return letters;
}

// Whether the button's caption fits inside its frame at its present width.
bool CaptionFits(const QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    // The style's contents rectangle leaves out the frame and margins, so a caption that fits only
    // the full button width still counts as not fitting.
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    return button->fontMetrics().horizontalAdvance(button->text()) <= room.width();
}

}  // namespace

class SimPanelTest : public QObject {
    Q_OBJECT

private slots:
    // Checks the window as constructed and not yet shown: geometry, captions, timers off with
    // their intervals, sliders and bars at their start values, and empty labels.
    void createdState() {
        SimWorld world;
        TForm2& s = world.Form2;
        QVERIFY(!s.isVisible());
        QCOMPARE(s.windowTitle(), QString("Simulator"));
        QCOMPARE(s.size(), QSize(508, 261));
        QCOMPARE(s.Button9->text(), QString("start"));
        QCOMPARE(s.Button9->geometry(), QRect(8, 0, 48, 25));
        QCOMPARE(s.Button10->text(), QString("Step"));
        QCOMPARE(s.Button10->geometry(), QRect(72, 0, 42, 25));
        QVERIFY(!s.Button10->isEnabled());
        QVERIFY(!s.Timer1->isEnabled());
        QVERIFY(!s.Timer2->isEnabled());
        QVERIFY(!s.Timer3->isEnabled());
        QCOMPARE(s.Timer1->interval(), 100);
        QCOMPARE(s.Timer3->interval(), 300);
        for (QSlider* t : {s.TrackBar1, s.TrackBar2, s.TrackBar3}) {
            QCOMPARE(t->value(), 50);
            QCOMPARE(t->maximum(), 255);
        }
        // The three analog values add up to the three sliders' starting value of 50 each.
        QCOMPARE(s.sim.m.SimAD0 + s.sim.m.SimAD1 + s.sim.m.SimAD2, 150);
        QCOMPARE(s.ProgressBar1->value(), 5);
        QCOMPARE(s.ProgressBar2->value(), 5);
        QCOMPARE(s.ProgressBar2->maximum(), 255);
        QCOMPARE(s.Label1->text(), QString());
        QCOMPARE(s.Label8->text(), QString());
        QCOMPARE(s.ListBox1->count(), 0);
        QCOMPARE(s.Label4->text(), QString("Input ="));
        QCOMPARE(s.Label20->text(), QString("Output (X) ="));
        QCOMPARE(s.Label21->text(), QString("Port = "));
        QCOMPARE(s.Label18->text(), QString("D7"));
        QCOMPARE(s.Label18->geometry(), QRect(13, 163, 18, 19));
        QCOMPARE(s.Label11->text(), QString("D0"));
        QVERIFY(s.Label11->autoFillBackground());
        // The High boxes sit in the row above the Low boxes, with D7 at the left and D0 at the
        // right.
        QCOMPARE(s.CheckBox17->pos(), QPoint(237, 192));  // High D0
        QCOMPARE(s.CheckBox9->pos(), QPoint(238, 211));   // Low D0
        QCOMPARE(s.CheckBox24->pos(), QPoint(13, 192));   // High D7
        for (int box = 9; box <= 24; ++box) QVERIFY(!CheckBox(s, box)->isChecked() && CheckBox(s, box)->text().isEmpty());
        QVERIFY(s.CheckBox15->autoFillBackground());
        QVERIFY(!s.CheckBox16->autoFillBackground());  // the Low box of D7 has no background
        QCOMPARE(s.Label1->palette().color(QPalette::Window), QColor(255, 128, 128));
        QCOMPARE(s.TrackBar1->geometry(), QRect(296, 128, 104, 25));
        QCOMPARE(s.ProgressBar1->geometry(), QRect(152, 83, 100, 20));
        QCOMPARE(s.ListBox1->geometry(), QRect(400, 8, 104, 243));
    }

    // Each row sets the boxes and registers, runs PortCheck and expects the three port values and
    // the label colours. In "mixed", D7 and D0 are driven high and D0..D3 are outputs with Pout 1.
    // That gives Input = 0x81 without the output bits = 128, Output = 1 and Port = 129. The
    // colours read r for D7, www for D6..D4, sss for D3..D1 and R for D0.
    void portCheck_data() {
        QTest::addColumn<int>("high");  // High boxes checked, bit i = pin Di
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("pullup");
        QTest::addColumn<int>("pdir");
        QTest::addColumn<int>("pout");
        QTest::addColumn<QString>("values");   // Input, Output, Port
        QTest::addColumn<QString>("colours");  // D7..D0
        QTest::newRow("nothing") << 0 << 0 << 0 << 0 << 0 << "0 0 0" << "wwwwwwww";
        QTest::newRow("High D0") << 0x01 << 0 << 0 << 0 << 0 << "1 0 1" << "wwwwwwwr";
        QTest::newRow("pull-ups") << 0 << 0 << 0xFF << 0 << 0 << "255 0 255" << "rrrrrrrr";
        // The pull-ups make every input read 1 unless a Low box drives it to 0: 255 - 8 = 247.
        QTest::newRow("pull-ups, Low D3") << 0 << 0x08 << 0xFF << 0 << 0 << "247 0 247" << "rrrrwrrr";
        // With all pins set as outputs the boxes are ignored. 170 is 10101010, so D7, D5, D3 and
        // D1 show red.
        QTest::newRow("outputs whatever the boxes") << 0x0F << 0xF0 << 0 << 0xFF << 170 << "0 170 170" << "RsRsRsRs";
        QTest::newRow("mixed") << 0x81 << 0 << 0 << 0x0F << 1 << "128 1 129" << "rwwwsssR";
    }

    void portCheck() {
        QFETCH(int, high);
        QFETCH(int, low);
        QFETCH(int, pullup);
        QFETCH(int, pdir);
        QFETCH(int, pout);
        QFETCH(QString, values);
        QFETCH(QString, colours);
        SimWorld world;
        TForm2& s = world.Form2;
        for (int pin = 0; pin < 8; ++pin) {
            // click() toggles the box and emits its clicked signal, as a user's click does.
            if (high >> pin & 1) CheckBox(s, tarnwick::HighBox(pin))->click();
            if (low >> pin & 1) CheckBox(s, tarnwick::LowBox(pin))->click();
        }
        s.sim.m.SimPullup = uint8_t(pullup);
        s.sim.m.SimPdir = uint8_t(pdir);
        s.sim.m.SimPout = uint8_t(pout);
        // PortCheck is called by hand so that the labels and colours follow the register values
        // written just above.
        s.PortCheck();
        const QStringList v = values.split(' ');
        QCOMPARE(s.Label4->text(), "Input = " + v[0]);
        QCOMPARE(s.Label20->text(), "Output (X) = " + v[1]);
        QCOMPARE(s.Label21->text(), "Port = " + v[2]);
        QCOMPARE(PinColours(s), colours);
        QVERIFY(s.Label20->width() >= s.Label20->sizeHint().width());  // the caption is not cut off
    }

    void checkingABoxUnchecksItsPartner() {
        SimWorld world;
        TForm2& s = world.Form2;
        QTest::mouseClick(s.CheckBox19, Qt::LeftButton);  // High D2
        // D2 driven high reads as bit 2, so the port value is 4.
        QCOMPARE(s.Label21->text(), QString("Port = 4"));
        QCOMPARE(PinColours(s), QString("wwwwwrww"));
        QTest::mouseClick(s.CheckBox11, Qt::LeftButton);  // Low D2
        QVERIFY(s.CheckBox11->isChecked());
        QVERIFY(!s.CheckBox19->isChecked());
        // PinHigh and PinLow keep the pin's bit weight, 4 for D2, rather than a flag.
        QCOMPARE(s.sim.m.PinHigh[2], 0);
        QCOMPARE(s.sim.m.PinLow[2], 4);
        QCOMPARE(s.Label21->text(), QString("Port = 0"));
        QTest::mouseClick(s.CheckBox19, Qt::LeftButton);
        QVERIFY(!s.CheckBox11->isChecked());
        QCOMPARE(s.sim.m.PinLow[2], 0);
        // A second click on the same box clears it, so D2 is no longer driven.
        QTest::mouseClick(s.CheckBox19, Qt::LeftButton);  // and off again
        QCOMPARE(s.sim.m.PinHigh[2], 0);
        QCOMPARE(s.Label21->text(), QString("Port = 0"));
    }

    void pdirMarksTheOutputBoxesAndTheResetKeepsThem() {
        SimWorld world;
        TForm2& s = world.Form2;
        s.sim.ExecuteInstruction(0x09, 0x81);  // Pdir = 0x81
        // Builds one character per box from CheckBox9 to CheckBox24: the box's caption, or '-'
        // when the caption is empty.
        auto marks = [&] {
            QString m;
            for (int box = 9; box <= 24; ++box) m += CheckBox(s, box)->text().isEmpty() ? QString("-") : CheckBox(s, box)->text();
            return m;
        };
        // Pdir 0x81 makes D0 and D7 outputs, so both rows mark their first and last box.
        QCOMPARE(marks(), QString("X------XX------X"));  // Low D0..D7, High D0..D7
        QTest::mouseClick(s.Button9, Qt::LeftButton);
        // The start click clears Pdir to 0, while the X marks stay as they were.
        QCOMPARE(s.sim.m.SimPdir, 0);
        QCOMPARE(marks(), QString("X------XX------X"));
    }

    // "Stop" at 25 pixels, "Start" at 30 and "Step" at 25 and 30, in every
    // state the buttons pass through, once the window is seen.
    void captionsFitTheirButtons() {
        SimWorld world;
        TForm2& s = world.Form2;
        s.show();
        // Each row clicks its button, if it has one, then checks both buttons' widths and that
        // both captions still fit.
        const struct {
            QPushButton* click;  // then the state, and the widths it gives
            const char* state;
            int width9, width10;
        } steps[] = {{nullptr, "created", 48, 42},
                     {s.Button9, "running", 25, 42},
                     {s.Button10, "step pending", 25, 30},
                     {s.Button10, "step served", 25, 25},
                     {s.Button9, "stopped", 30, 25}};
        // Each state builds on the one before it, so the order of the rows matters.
        for (const auto& step : steps) {
            if (step.click) QTest::mouseClick(step.click, Qt::LeftButton);
            QCOMPARE(s.Button9->width(), step.width9);
            QCOMPARE(s.Button10->width(), step.width10);
            QVERIFY2(CaptionFits(s.Button9), qPrintable(QString(step.state) + ": " + s.Button9->text()));
            QVERIFY2(CaptionFits(s.Button10), qPrintable(QString(step.state) + ": " + s.Button10->text()));
        }
    }

    void toolTipsNameTheBoardPinsAndTheValues() {
        SimWorld world;
        TForm2& s = world.Form2;
        const struct {
            int pin;
            const char* boardPin;
        } pins[] = {{0, "board pin 2, PD2"}, {5, "board pin 7, PD7"}, {6, "board pin 8, PB0"}, {7, "board pin 9, PB1"}};
        for (auto [pin, boardPin] : pins) {
            // The casts give the braced list a single element type, QWidget*.
            for (QWidget* w : {static_cast<QWidget*>(PinLabel(s, pin)), static_cast<QWidget*>(CheckBox(s, tarnwick::HighBox(pin))),
                               static_cast<QWidget*>(CheckBox(s, tarnwick::LowBox(pin)))})
                QVERIFY2(w->toolTip().contains(QString("D%1 (%2)").arg(pin).arg(boardPin)), qPrintable(w->toolTip()));
        }
        QVERIFY(CheckBox(s, tarnwick::HighBox(3))->toolTip().contains("high"));
        QVERIFY(CheckBox(s, tarnwick::LowBox(3))->toolTip().contains("low"));
        // The bar tooltips carry the bar's current value; PWM1 still shows its starting 5.
        QCOMPARE(s.ProgressBar1->toolTip(), QString("PWM1: board pin 10, now 5"));
        // Setting PWM2 by an instruction updates its bar's tooltip with no further call.
        s.sim.ExecuteInstruction(0x11, 77);  // PWM2 = 77
        QCOMPARE(s.ProgressBar2->toolTip(), QString("PWM2: board pin 11, now 77"));
        QCOMPARE(s.Label5->toolTip(), QString("PWM1: board pin 10"));
        QCOMPARE(s.TrackBar1->toolTip(), QString("AD0: board pin A0, now 50"));
        // Moving a slider rewrites its tooltip with the new value.
        s.TrackBar3->setValue(200);
        QCOMPARE(s.TrackBar3->toolTip(), QString("AD2: board pin A2, now 200"));
        QCOMPARE(s.Label3->toolTip(), QString("AD2: board pin A2"));
        QTest::mouseClick(s.Button9, Qt::LeftButton);  // the sliders go back to 50
        QCOMPARE(s.TrackBar3->toolTip(), QString("AD2: board pin A2, now 50"));
    }

    void startResetsSlidersAndPwmBars() {
        SimWorld world;
        TForm2& s = world.Form2;
        s.TrackBar2->setValue(200);
        QCOMPARE(s.sim.m.SimAD1, 200);
        s.TrackBar1->setValue(7);
        QCOMPARE(s.sim.m.SimAD0, 7);
        // The PWM values are set through instructions 0x10 and 0x11 before the start click puts
        // them back to 5.
        s.sim.ExecuteInstruction(0x10, 200);  // PWM1 = 200
        s.sim.ExecuteInstruction(0x11, 0);    // PWM2 = 0
        QCOMPARE(s.ProgressBar1->value(), 200);
        QCOMPARE(s.ProgressBar2->value(), 0);
        // The start click resets the slider positions, the analog values they feed, and both PWM
        // bars.
        QTest::mouseClick(s.Button9, Qt::LeftButton);
        QCOMPARE(s.TrackBar1->value(), 50);
        QCOMPARE(s.TrackBar2->value(), 50);
        QCOMPARE(s.sim.m.SimAD0, 50);
        QCOMPARE(s.sim.m.SimAD1, 50);
        QCOMPARE(s.ProgressBar1->value(), 5);
        QCOMPARE(s.ProgressBar2->value(), 5);
    }
};

// QTEST_MAIN builds the application and runs every private slot as a test. The moc include
// supplies the Q_OBJECT code for this class, which is declared in a .cpp file.
QTEST_MAIN(SimPanelTest)
#include "SimPanelTest.moc"
