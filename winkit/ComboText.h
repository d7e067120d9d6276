#pragma once
// The text of a combo box as the windows set it: an editable box
// takes any text; a drop-down list selects the item with exactly that text,
// or none at all (showing an empty text) when no item has it.
#include <QComboBox>

namespace winkit {

void SetComboText(QComboBox* box, const QString& text);

// As SetComboText, but a drop-down list without an item of that text still
// shows the text (as its placeholder, no item selected), and ComboText
// gives it back; the items stay as they are.
void ShowComboText(QComboBox* box, const QString& text);

// The text the box shows: the current item's, an editable box's text, or the
// text ShowComboText left when no item is selected.
QString ComboText(const QComboBox* box);

}  // namespace winkit
