// Run on a 1280 x 1024 screen at the scale factor 1.5 (see CMakeLists.txt):
// 853 x 683 pixels as the windows count them, too few for the editor at its
// first place, enough for the simulator window at its.
#include <QScreen>
#include <QTest>

#include "editor/testing/EditorFixture.h"

class ScreenPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void windowsOpenInsideTheScreen() {
        EditorWorld world;
        TForm1& f = world.Start();
        const QRect available = f.screen()->availableGeometry();
        QCOMPARE(available.size(), QSize(853, 683));
        f.show();
        world.Form2->show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(QTest::qWaitForWindowExposed(world.Form2.get()));
        QVERIFY2(available.contains(f.frameGeometry()), qPrintable(QString("editor at %1,%2").arg(f.x()).arg(f.y())));
        QCOMPARE(f.size(), QSize(802, 520));
        QCOMPARE(world.Form2->pos(), QPoint(282, 134));  // it fits: it stays

        // Hidden and shown again, a window stays where it was put.
        world.Form2->hide();
        world.Form2->move(400, 500);
        world.Form2->show();
        QCOMPARE(world.Form2->pos(), QPoint(400, 500));
    }
};

QTEST_MAIN(ScreenPlacementTest)
#include "ScreenPlacementTest.moc"
