// The tooltips of the editor window's controls. The command buttons' texts
// come from the command help table beside the command table.
#include <QKeySequence>

#include "editor/Fennick.h"
#include "winkit/Text.h"

#include "model/CommandHelp.h"

void TForm1::SetToolTips() {
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->property("Tag").isValid()) b->setToolTip(winkit::Q(tarnwick::CommandTooltip(b->property("Tag").toInt())));
    const auto shortcut = [](QKeySequence::StandardKey key) {
        return QKeySequence(key).toString(QKeySequence::NativeText);
    };
    Button59->setToolTip("Open a program file (" + shortcut(QKeySequence::Open) + ")");
    Button60->setToolTip("Save the program to a file (" + shortcut(QKeySequence::Save) + ")");
    Button61->setToolTip("Start a new, empty program (" + shortcut(QKeySequence::New) + ")");
    Button62->setToolTip("Upload the program to the board's working memory and run it");
    Button63->setToolTip("Upload the program into the board's EEPROM");
    Button64->setToolTip("Send the board its stop command (\"I\")");
    Button65->setToolTip("Send the board its go command (\"J\")");
    Button66->setToolTip("Load the program into the simulator and show it");
    Edit8->setToolTip(kEdit8ToolTip);  // a failed port open puts its reason here instead
    Edit9->setToolTip("value sent with Enter; also the simulator's Input A");
    ComboBox1->setToolTip("Board type (DTR is on for \"Pico\" only)");
    ComboBox2->setToolTip("Serial port of the board");
}
