// The tooltips of the editor window's controls. The command buttons' texts
// are made from their rows of the command table. A tooltip names a control
// by what the user sees, never by its inner name.
#include <QKeySequence>
#include <utility>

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
    // The type decides the level of DTR and nothing else.
    ComboBox1->setToolTip("Board type. \"Nano\": an Arduino Nano or Uno. \"Pico\" and \"Tiny\" change only the "
                          "DTR line: \"Pico\" switches it on, \"Tiny\" (as \"Nano\" and any other text) keeps it off.");
    const std::pair<const char*, const char*> typeTips[] = {
        {"Pico", "DTR on"}, {"Nano", "Arduino Nano or Uno; DTR off"}, {"Tiny", "DTR off, as for Nano"}};
    for (const auto& [type, tip] : typeTips)
        if (const int i = ComboBox1->findText(type); i >= 0) ComboBox1->setItemData(i, QString(tip), Qt::ToolTipRole);
    ComboBox2->setToolTip("Serial port of the board");
}
