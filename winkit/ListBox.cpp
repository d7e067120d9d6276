/*
 * Keeps a list widget's horizontal extent cheap to maintain. widths_ mirrors each row's text width
 * in row order, and widthCounts_ counts how many rows have each width, so WidestText is the map's
 * largest key. Inserts, removals and changes update both for the affected rows only, while resets,
 * layout changes and moves rebuild them from scratch. Every row reports the same height and is as
 * wide as the widest text. A new layout is scheduled only when the widest width changes.
 */
#include "winkit/ListBox.h"

#include <QStyledItemDelegate>

namespace winkit {

namespace {

// Every row as high as one line of text and as wide as the widest line: the
// box asks this once for all its rows.
class RowSize : public QStyledItemDelegate {
public:
    explicit RowSize(ListBox* box) : QStyledItemDelegate(box), box_(box) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize one = QStyledItemDelegate::sizeHint(option, index);
        const int text = box_->fontMetrics().horizontalAdvance(index.data().toString());
        // The delegate's size is padding plus this row's text, so the text is swapped for the
        // widest. Example: 10 of padding plus 40 of text, with a widest of 120, gives 130.
        return {one.width() - text + box_->WidestText(), one.height()};
    }

private:
    ListBox* box_;
};

}  // namespace

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setItemDelegate(new RowSize(this));
    QAbstractItemModel* m = model();
    // rowsInserted arrives after the items exist, so their text can be measured.
    // rowsAboutToBeRemoved arrives while the rows still exist, so widths_ still lines up with
    // them.
    connect(m, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        Measured(first, last);
    });
    connect(m, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex&, int first, int last) {
        Removed(first, last);
    });
    connect(m, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
        Changed(from.row(), to.row());
    });
    connect(m, &QAbstractItemModel::modelReset, this, [this] { MeasureAll(); });
    connect(m, &QAbstractItemModel::layoutChanged, this, [this] { MeasureAll(); });
    connect(m, &QAbstractItemModel::rowsMoved, this, [this] { MeasureAll(); });
}

// The list widget clears its items after this part of it is gone.
ListBox::~ListBox() { model()->disconnect(this); }

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index, const QEvent* event) const {
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    // No line under the pointer, or a gesture that would only take the selection away.
    if (!index.isValid() || command.testAnyFlags(QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return command;
}

int ListBox::TextWidth(int row) const {
    const QListWidgetItem* line = item(row);
    return line ? fontMetrics().horizontalAdvance(line->text()) : 0;
}

void ListBox::Count(int width, int by) {
    // A width whose count falls to zero leaves the map, so the largest key stays a width that some
    // row has.
    if ((widthCounts_[width] += by) <= 0) widthCounts_.erase(width);
}

void ListBox::Measured(int first, int last) {
    // An insert beyond the end of the mirrored rows means widths_ is out of step, and measuring
    // every row brings it back in line.
    if (first < 0 || first > static_cast<int>(widths_.size())) return MeasureAll();
    const int widest = WidestText();
    std::vector<int> added;
    for (int row = first; row <= last; ++row) {
        added.push_back(TextWidth(row));
        Count(added.back(), +1);
    }
    widths_.insert(widths_.begin() + first, added.begin(), added.end());
    if (WidestText() != widest) scheduleDelayedItemsLayout();
}

void ListBox::Removed(int first, int last) {
    if (first < 0 || last >= static_cast<int>(widths_.size())) return;
    const int widest = WidestText();
    for (int row = first; row <= last; ++row) Count(widths_[row], -1);
    widths_.erase(widths_.begin() + first, widths_.begin() + last + 1);
    if (WidestText() != widest) scheduleDelayedItemsLayout();
}

void ListBox::Changed(int first, int last) {
    if (first < 0 || last >= static_cast<int>(widths_.size())) return MeasureAll();
    const int widest = WidestText();
    for (int row = first; row <= last; ++row) {
        Count(widths_[row], -1);
        widths_[row] = TextWidth(row);
        Count(widths_[row], +1);
    }
    if (WidestText() != widest) scheduleDelayedItemsLayout();
}

void ListBox::MeasureAll() {
    widths_.clear();
    widthCounts_.clear();
    if (count() > 0) Measured(0, count() - 1);
    scheduleDelayedItemsLayout();
}

}  // namespace winkit
