// The command reference and the tooltips name the buttons by the captions
// kept in CommandHelp: they must be the captions the window shows.
#include <QPushButton>
#include <QTest>

#include "model/CommandHelp.h"
#include "model/CommandTable.h"
#include "editor/testing/EditorFixture.h"

class ButtonHelpTest : public QObject {
    Q_OBJECT

private slots:
    void everyCommandButtonShowsItsHelpCaption() {
        EditorWorld world;
        TForm1& f = world.Start();
        QList<int> seen;
        for (QPushButton* b : f.findChildren<QPushButton*>()) {
            const QVariant tag = b->property("Tag");
            if (!tag.isValid()) continue;
            seen << tag.toInt();
            QCOMPARE(b->text().trimmed(), QString::fromStdString(tarnwick::ButtonCaption(tag.toInt())));
        }
        std::sort(seen.begin(), seen.end());
        QCOMPARE(seen.size(), tarnwick::kCommandCount);
        for (int tag = 0; tag < tarnwick::kCommandCount; ++tag) QCOMPARE(seen[tag], tag);
    }
};

QTEST_MAIN(ButtonHelpTest)
#include "ButtonHelpTest.moc"
