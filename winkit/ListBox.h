#pragma once
// The list box of a listing: it keeps its selection as a Win32 list box does
// (a click on empty space, a Ctrl+click or Ctrl+Space on the selected line,
// or a drag off the lines leaves the selected line selected; only the program
// clears the selection), and it stays quick with hundreds of thousands of
// lines: every line is as high as the others, so inserting one does not make
// the box measure them all again, and the widest line, which sets how far the
// box scrolls sideways, is kept up to date line by line.
#include <QListWidget>
#include <map>
#include <vector>

namespace winkit {

class ListBox : public QListWidget {
public:
    explicit ListBox(QWidget* parent = nullptr);
    ~ListBox() override;

    // The width of the widest line's text, in pixels.
    int WidestText() const { return widthCounts_.empty() ? 0 : widthCounts_.rbegin()->first; }

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    int TextWidth(int row) const;
    void Measured(int first, int last);
    void Removed(int first, int last);
    void Changed(int first, int last);
    void MeasureAll();
    void Count(int width, int by);

    std::vector<int> widths_;          // each row's text width
    std::map<int, int> widthCounts_;   // how many rows have each width
};

}  // namespace winkit
