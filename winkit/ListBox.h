#pragma once
// A list box that keeps its selection as a Win32 list box does: a click on
// empty space, a Ctrl+click or Ctrl+Space on the selected line, or a drag
// off the lines leaves the selected line selected. Only the program clears
// the selection; the user can only move it to another line.
#include <QListWidget>

namespace winkit {

class ListBox : public QListWidget {
public:
    explicit ListBox(QWidget* parent = nullptr);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
};

}  // namespace winkit
