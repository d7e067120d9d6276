#pragma once
// The text of a combo box as the windows set it: an editable box
// takes any text; a drop-down list selects the item with exactly that text,
// or none at all (showing an empty text) when no item has it.
#include <QComboBox>

namespace winkit {

void SetComboText(QComboBox* box, const QString& text);

}  // namespace winkit
