/*
 * Sets and reads combo box text so that a drop-down list can show a text none of its items has.
 */
#include "winkit/ComboText.h"

namespace winkit {

void SetComboText(QComboBox* box, const QString& text) {
    if (box->isEditable())
        box->setEditText(text);
    else
        box->setCurrentIndex(box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void ShowComboText(QComboBox* box, const QString& text) {
    SetComboText(box, text);
    // ShowComboText keeps that text in the placeholder, and ComboText reads it back from there.
    box->setPlaceholderText(box->isEditable() || box->currentIndex() >= 0 ? QString() : text);
}

QString ComboText(const QComboBox* box) {
    if (!box->isEditable() && box->currentIndex() < 0) return box->placeholderText();
    return box->currentText();
}

}  // namespace winkit
