/*
 * Qt Test cases for the winkit widgets and helpers. Each private slot builds its widget or inputs,
 * drives it with synthetic mouse, key or timer events through the event loop, and compares the
 * outcome. A slot ending in _data fills the table of rows that its partner slot reads with QFETCH.
 * QTEST_MAIN creates one QApplication for all slots and runs them in declaration order, so they
 * share that application and its font database. The session bus cases are compiled only when
 * WINKIT_SESSION_BUS is defined.
 */
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "winkit/ComboText.h"
#include "winkit/Dialogs.h"
#include "winkit/StartWarmUp.h"
#include "winkit/Guard.h"
#include "winkit/KeyDown.h"
#include "winkit/ListBox.h"
#include "winkit/OnScreen.h"
#include "winkit/Timer.h"
#include "winkit/testing/FakeDialogs.h"
#ifdef WINKIT_SESSION_BUS
#include "winkit/SessionBusRoute.h"
#endif

class WinkitTest : public QObject {
    Q_OBJECT

private slots:
    // Every way a user could take the selection away leaves it where it was.
    void listBoxKeepsItsSelection_data() {
        // The body matches each row's name to pick the events it sends, so the row names and the
        // comparisons below must stay identical.
        QTest::addColumn<QString>("gesture");
        for (const char* g : {"click on empty space", "Ctrl+click on the selected line", "Ctrl+Space",
                              "drag off the lines", "right click on empty space"})
            QTest::newRow(g) << QString(g);
    }
    void listBoxKeepsItsSelection() {
        QFETCH(QString, gesture);
        winkit::ListBox box;
        box.addItems({"one", "two", "three"});
        box.resize(200, 300);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Row 1, "two", becomes both current and the only selected line, and every gesture below
        // must leave exactly that.
        box.setCurrentRow(1);
        QWidget* view = box.viewport();
        const QRect line = box.visualItemRect(box.item(1));
        // The point lies four line heights below the centre of the last row, so it is on empty
        // viewport space below all three items; with rows 20 pixels high it is 80 pixels past row
        // three's centre.
        const QPoint empty = box.visualItemRect(box.item(2)).center() + QPoint(0, 4 * line.height());
        if (gesture == "click on empty space") QTest::mouseClick(view, Qt::LeftButton, {}, empty);
        if (gesture == "Ctrl+click on the selected line")
            QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, line.center());
        if (gesture == "Ctrl+Space") QTest::keyClick(&box, Qt::Key_Space, Qt::ControlModifier);
        if (gesture == "drag off the lines") {
            QTest::mousePress(view, Qt::LeftButton, {}, line.center());
            // The move event is built by hand so that it carries the held left button in its
            // buttons state, which makes it part of a drag rather than a hover.
            QMouseEvent move(QEvent::MouseMove, QPointF(empty), view->mapToGlobal(QPointF(empty)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view, &move);
            QTest::mouseRelease(view, Qt::LeftButton, {}, empty);
        }
        if (gesture == "right click on empty space") QTest::mouseClick(view, Qt::RightButton, {}, empty);
        // Comparing the whole list checks that item 1 is the only selected item, not merely one of
        // them.
        QCOMPARE(box.selectedItems(), QList<QListWidgetItem*>({box.item(1)}));
        QCOMPARE(box.currentRow(), 1);

        // The user still moves it to another line, and the program can clear it.
        QTest::mouseClick(view, Qt::LeftButton, {}, box.visualItemRect(box.item(2)).center());
        QCOMPARE(box.selectedItems(), QList<QListWidgetItem*>({box.item(2)}));
        box.clearSelection();
        QVERIFY(box.selectedItems().isEmpty());
    }

    // All rows are as high as one, yet the box scrolls sideways as far as
    // its widest line needs, however that line came or went.
    void listBoxScrollsSidewaysAsFarAsItsWidestLine() {
        winkit::ListBox box;
        box.resize(150, 200);
        box.addItems({"short", "also short"});
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QScrollBar* sideways = box.horizontalScrollBar();
        // The QTRY_ macros keep running the event loop until the condition holds or they time out,
        // because the scroll range may be recomputed only after later events.
        QTRY_COMPARE(sideways->maximum(), 0);
        // Inserting a line of 100 'w's at row 1 makes the text far wider than 150 pixels, so the
        // range turns positive; that value is kept to check the later shrink.
        box.insertItem(1, QString(100, 'w'));
        QTRY_VERIFY(sideways->maximum() > 0);
        const int wide = sideways->maximum();
        // 200 'w's widen the range further; taking that row away returns it to the 100-'w' row's
        // range, and shortening that row brings it back to 0.
        box.item(0)->setText(QString(200, 'w'));
        QTRY_VERIFY(sideways->maximum() > wide);
        delete box.takeItem(0);
        QTRY_COMPARE(sideways->maximum(), wide);
        box.item(0)->setText("short again");
        QTRY_COMPARE(sideways->maximum(), 0);
        // Equal heights for a short row and a long row show that wide text widens the scroll range
        // without changing the row height.
        QCOMPARE(box.visualItemRect(box.item(0)).height(), box.visualItemRect(box.item(1)).height());
    }

    void placeInsideTheAvailableArea_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("place");
        const QRect screen(0, 0, 1280, 800);
        // Each row gives the frame, the available area and the expected top-left corner.
        QTest::newRow("fits: stays") << QRect(293, 158, 802, 520) << screen << QPoint(293, 158);
        QTest::newRow("touches the edges: stays") << QRect(478, 280, 802, 520) << screen << QPoint(478, 280);
        // The right edge 439+1203 passes 1280 by 362, so x moves to 1280-1203=77; the bottom
        // 237+780 passes 800 by 217, so y moves to 800-780=20.
        QTest::newRow("past the right and bottom") << QRect(439, 237, 1203, 780) << screen << QPoint(77, 20);
        // This area's top is at 30, so a frame above it and left of 0 is moved onto the area's
        // top-left corner, (0, 30).
        QTest::newRow("left of and above the area") << QRect(-50, -10, 300, 200) << QRect(0, 30, 1280, 770)
                                                    << QPoint(0, 30);
        // When the frame is wider or taller than the area, as here and in the next row, it keeps
        // its own corner on both axes: in the next row the height 520 would fit in 600, yet y
        // stays 158.
        QTest::newRow("wider and taller than the area: stays") << QRect(293, 158, 1400, 900) << screen
                                                               << QPoint(293, 158);
        QTest::newRow("wider than the area: stays") << QRect(293, 158, 802, 520) << QRect(0, 0, 800, 600)
                                                    << QPoint(293, 158);
        // This area starts at x 1280, and 1500+802 ends at 2302, inside 2304, so x stays; the
        // bottom 700+520 passes 768, so y becomes 768-520=248.
        QTest::newRow("second screen to the right") << QRect(1500, 700, 802, 520) << QRect(1280, 0, 1024, 768)
                                                    << QPoint(1500, 248);
    }
    void placeInsideTheAvailableArea() {
        QFETCH(QRect, frame);
        QFETCH(QRect, available);
        QFETCH(QPoint, place);
        QCOMPARE(winkit::PlaceInside(frame, available), place);
    }

    void timerWithIntervalZeroNeverFires() {
        winkit::Timer timer(0, true);
        QSignalSpy ticks(&timer, &winkit::Timer::tick);
        // qWait runs the event loop for 60 ms, time enough for many ticks of a running timer, so a
        // count of 0 shows the QTimer was never started.
        QTest::qWait(60);
        QCOMPARE(ticks.count(), 0);

        // The timer is already enabled, so raising the interval from 0 is enough to start it.
        timer.setInterval(5);
        QTRY_VERIFY(ticks.count() > 0);

        timer.setInterval(0);  // a running timer with interval 0 stops
        // The short wait lets a tick that was queued before the stop be delivered before the spy
        // is cleared, so only ticks after the stop are counted.
        QTest::qWait(20);
        ticks.clear();
        QTest::qWait(60);
        QCOMPARE(ticks.count(), 0);
    }

    void disabledTimerDoesNotFire() {
        // The interval stays 5 throughout, so in the later call setEnabled alone starts the timer.
        winkit::Timer timer(5, false);
        QSignalSpy ticks(&timer, &winkit::Timer::tick);
        QTest::qWait(60);
        QCOMPARE(ticks.count(), 0);
        timer.setEnabled(true);
        QTRY_VERIFY(ticks.count() > 0);
    }

    // The message box waits for OK while timers go on ticking; here the
    // timer's own ticks press OK, so the call only returns if they arrive.
    void timersTickWhileMessageBoxIsOpen() {
        winkit::Timer timer(5, true);
        int ticks = 0;
        // On the third tick the handler closes whatever modal widget is active, which ends the
        // message box and lets ShowMessage return.
        connect(&timer, &winkit::Timer::tick, [&] {
            if (++ticks == 3)
                if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        // If ticks were not delivered inside the box's loop, this call would never return and the
        // test would hang rather than fail.
        winkit::QtDialogs().ShowMessage("waiting");
        QVERIFY(ticks >= 3);
    }

    void uncaughtErrorOfAHandlerGoesToTheErrorDialog() {
        FakeDialogs dialogs;
        // The fake is installed so that errors caught by On reach its errors list; it is reset to
        // nullptr before the checks, so a failing QCOMPARE, which returns at once, leaves no
        // pointer to this local object.
        winkit::SetDialogs(&dialogs);
        QLineEdit edit;
        bool after = false;
        // The handler throws a std::runtime_error, then an int. The expected list shows the first
        // reported by its what() text and the second as "Unknown error".
        winkit::On(&edit, &QLineEdit::textChanged, &edit, [&](const QString& text) {
            if (text == "bad") throw std::runtime_error("\"$G\" is an invalid integer");
            if (text == "odd") throw 42;
            after = true;
        });
        edit.setText("bad");
        edit.setText("odd");
        edit.setText("good");  // the program goes on
        winkit::SetDialogs(nullptr);
        QCOMPARE(dialogs.errors, QStringList({"\"$G\" is an invalid integer", "Unknown error"}));
        // after is set only by the third call, which shows that the handler still runs after
        // earlier throws.
        QVERIFY(after);
    }

    void comboTextAndItsChangeEvents() {
        QComboBox list;  // drop-down list, no free text
        list.addItems({"COM1:", "COM2:", "COM3:"});
        QSignalSpy listChanged(&list, &QComboBox::currentIndexChanged);
        // Without free text, SetComboText selects the item with exactly that text; "com3:" differs
        // in case, so no item matches and the index becomes -1 with an empty text.
        winkit::SetComboText(&list, "COM2:");
        QCOMPARE(list.currentIndex(), 1);
        winkit::SetComboText(&list, "com3:");  // no such item: none selected
        QCOMPARE(list.currentIndex(), -1);
        QCOMPARE(list.currentText(), QString());
        // addItems leaves index 0, and the two calls move it to 1 and then to -1, one signal for
        // each change.
        QCOMPARE(listChanged.count(), 2);  // code changes fire the change event

        QComboBox editable;
        editable.setEditable(true);
        editable.addItems({"Pico", "Nano", "Tiny"});
        QSignalSpy textChanged(&editable, &QComboBox::currentTextChanged);
        // An editable combo takes any text into its edit field, whether or not it is an item;
        // "Pico" becomes "Uno" and then empty, so two signals.
        winkit::SetComboText(&editable, "Uno");
        QCOMPARE(editable.currentText(), QString("Uno"));
        winkit::SetComboText(&editable, "");
        QCOMPARE(editable.currentText(), QString());
        QCOMPARE(textChanged.count(), 2);
    }

    void comboShowsATextThatIsNoItem() {
        QComboBox list;
        list.addItems({"COM1:", "COM2:"});
        // The shown text is not added as an item: the index drops to -1, yet ComboText still
        // returns that text.
        winkit::ShowComboText(&list, "/dev/ttyUSB0");
        QCOMPARE(list.count(), 2);  // the items stay
        QCOMPARE(list.currentIndex(), -1);
        QCOMPARE(winkit::ComboText(&list), QString("/dev/ttyUSB0"));
        list.setCurrentIndex(1);  // the user picks an item
        QCOMPARE(winkit::ComboText(&list), QString("COM2:"));
        winkit::ShowComboText(&list, "COM1:");
        QCOMPARE(list.currentIndex(), 0);
        // Showing an item's text selects that item and leaves no placeholder text.
        QCOMPARE(list.placeholderText(), QString());
        winkit::SetComboText(&list, "none");
        // Unlike ShowComboText, SetComboText with a text that is no item leaves ComboText empty.
        QCOMPARE(winkit::ComboText(&list), QString());
    }

    // The warm-up's threads end in either case: told to fill Qt's font
    // database while the main thread lays out text, or never told (main
    // returning early), where they must not wait for ever.
    void startWarmUpEndsWithOrWithoutTheApplication() {
        {
            // Destroyed at once without ApplicationStarted, so only the destructor's Finish ends
            // its threads.
            winkit::StartWarmUp unused;
        }
        winkit::StartWarmUp warmUp;
        warmUp.ApplicationStarted();
        QLineEdit edit("laid out beside the filling");
        warmUp.Finish();
        // After Finish the font database must list at least one family.
        QVERIFY(!QFontDatabase::families().isEmpty());
        warmUp.Finish();  // a second call finds the threads gone
    }

#ifdef WINKIT_SESSION_BUS
    // The way libdbus goes: the address variable, the user's bus socket,
    // no display, dbus-launch in /usr/bin or along PATH as execvp searches it.
    void sessionBusRouteFollowsLibdbus_data() {
        QTest::addColumn<QString>("environment");  // NAME=value;... (NAME= is set and empty)
        QTest::addColumn<QString>("sockets");
        QTest::addColumn<QString>("programs");
        QTest::addColumn<int>("route");
        using R = winkit::SessionBusRoute;
        // Each row gives the environment, the socket and program paths that exist, and the
        // expected route; a non-empty address gives Known without further checks.
        QTest::newRow("address given") << "DBUS_SESSION_BUS_ADDRESS=unix:path=/x;DISPLAY=:0" << "" << "" << int(R::Known);
        // With no address, a socket named bus in XDG_RUNTIME_DIR counts as a reachable bus.
        QTest::newRow("user bus socket") << "XDG_RUNTIME_DIR=/run/user/1;DISPLAY=:0" << "/run/user/1/bus" << ""
                                         << int(R::Known);
        // An empty address counts as none; with no socket and no dbus-launch anywhere, the route
        // is Unreachable.
        QTest::newRow("empty address, no socket, no dbus-launch")
            << "DBUS_SESSION_BUS_ADDRESS=;XDG_RUNTIME_DIR=/run/user/1;DISPLAY=:0;PATH=/usr/bin" << "" << ""
            << int(R::Unreachable);
        // dbus-launch in /usr/bin is found even though PATH does not list /usr/bin.
        QTest::newRow("dbus-launch in /usr/bin") << "DISPLAY=:0;PATH=/opt/bin" << "" << "/usr/bin/dbus-launch"
                                                 << int(R::Autolaunch);
        QTest::newRow("dbus-launch along PATH") << "DISPLAY=:0;PATH=/opt/bin:/usr/local/bin" << ""
                                                << "/usr/local/bin/dbus-launch" << int(R::Autolaunch);
        // With PATH unset, /bin is among the folders searched.
        QTest::newRow("PATH not set: /bin") << "DISPLAY=:0" << "" << "/bin/dbus-launch" << int(R::Autolaunch);
        // The trailing colon leaves an empty PATH entry, which stands for the working folder and
        // is looked up as ./dbus-launch.
        QTest::newRow("empty PATH entry: the working folder") << "DISPLAY=:0;PATH=/opt/bin:" << ""
                                                              << "./dbus-launch" << int(R::Autolaunch);
        // A dbus-launch outside /usr/bin and every PATH entry is not found.
        QTest::newRow("only elsewhere") << "DISPLAY=:0;PATH=/opt/bin" << "" << "/usr/local/bin/dbus-launch"
                                        << int(R::Unreachable);
        // A missing or empty DISPLAY gives NoDisplay even where dbus-launch exists, as the next
        // row shows.
        QTest::newRow("no display") << "PATH=/usr/bin" << "" << "" << int(R::NoDisplay);
        QTest::newRow("empty display") << "DISPLAY=;PATH=/usr/bin" << "" << "/usr/bin/dbus-launch" << int(R::NoDisplay);
    }
    void sessionBusRouteFollowsLibdbus() {
        QFETCH(QString, environment);
        QFETCH(QString, sockets);
        QFETCH(QString, programs);
        QFETCH(int, route);
        std::map<std::string, std::string> variables;
        // Each pair splits at its first '=', so "DBUS_SESSION_BUS_ADDRESS=" maps the name to an
        // empty string, which models a variable that is set but empty.
        for (const QString& pair : environment.split(';', Qt::SkipEmptyParts)) {
            const qsizetype equals = pair.indexOf('=');
            variables[pair.left(equals).toStdString()] = pair.mid(equals + 1).toStdString();
        }
        // An empty column gives an empty set, so that lookup then finds no file.
        const auto set = [](const QString& list) {
            std::set<std::string> paths;
            for (const QString& path : list.split(';', Qt::SkipEmptyParts)) paths.insert(path.toStdString());
            return paths;
        };
        const std::set<std::string> socketPaths = set(sockets), programPaths = set(programs);
        // The three lookups (environment, socket, program) read only the row's data, so the host's
        // environment and files play no part.
        const winkit::BusSurroundings surroundings{
            [&](const char* name) -> const char* {
                const auto found = variables.find(name);
                // A missing name gives nullptr, as getenv does; the pointer stays valid as long as
                // variables lives.
                return found == variables.end() ? nullptr : found->second.c_str();
            },
            [&](const std::string& path) { return socketPaths.count(path) > 0; },
            [&](const std::string& path) { return programPaths.count(path) > 0; },
        };
        QCOMPARE(int(winkit::RouteToSessionBus(surroundings)), route);
    }

    // Where no bus can be had, the start leaves an address in the
    // environment that libdbus refuses at once, so it never forks.
    void startWarmUpSparesAFutileBusLaunch() {
        // The route's variables and the platform choice are saved here and restored below, whether
        // or not the warm-up ran, so later tests see the environment as it was.
        const QByteArray saved[] = {qgetenv("DBUS_SESSION_BUS_ADDRESS"), qgetenv("XDG_RUNTIME_DIR"), qgetenv("DISPLAY"),
                                    qgetenv("PATH"), qgetenv("QT_QPA_PLATFORM")};
        const char* names[] = {"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "DISPLAY", "PATH", "QT_QPA_PLATFORM"};
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("DISPLAY", ":99");
        // With PATH naming a missing folder and no address or XDG_RUNTIME_DIR, the route is
        // Unreachable unless dbus-launch is in /usr/bin.
        qputenv("PATH", "/nonexistent");
        qputenv("QT_QPA_PLATFORM", "xcb");
        QByteArray address;
        // The warm-up runs only on the Unreachable route; its constructor writes the address,
        // which is read before the block's end joins the threads.
        if (winkit::RouteToSessionBus(winkit::ThisProcessSurroundings()) == winkit::SessionBusRoute::Unreachable) {
            winkit::StartWarmUp warmUp;
            address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        }
        for (size_t i = 0; i < std::size(names); ++i)
            if (saved[i].isNull())
                qunsetenv(names[i]);
            else
                qputenv(names[i], saved[i]);
        // The address stays null when the route check found dbus-launch and the warm-up did not
        // run.
        if (address.isNull()) QSKIP("dbus-launch is installed in /usr/bin");
        QCOMPARE(address, QByteArray("disabled:"));
    }
#endif

    void keyDownGivesVirtualKeyCodes() {
        QLineEdit edit;
        QList<int> keys;
        winkit::OnKeyDown(&edit, [&](int key) { keys << key; });
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClick(&edit, Qt::Key_Return);
        QTest::keyClick(&edit, Qt::Key_Enter);
        QTest::keyClick(&edit, Qt::Key_Period);  // Qt's code for '.' is 46, the Delete key's code
        QTest::keyClick(&edit, Qt::Key_A);
        // Delete gives 46, Return and keypad Enter both give 13, and A gives 65; Period gives 0,
        // so a typed '.' cannot be taken for Delete.
        QCOMPARE(keys, QList<int>({46, 13, 13, 0, 65}));
        QCOMPARE(edit.text(), QString(".a"));  // the keys still reach the control
    }
};

// QTEST_MAIN builds the QApplication and runs the slots; the moc include supplies the Q_OBJECT
// code for this class, which is declared in a .cpp file.
QTEST_MAIN(WinkitTest)
#include "WinkitTest.moc"
