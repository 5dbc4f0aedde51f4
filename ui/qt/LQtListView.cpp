/*
 * Shows a model control as a flat table with several rows selectable, built on QTreeWidget, and
 * reports what the user does through three callbacks. Apply puts the control's columns, then its
 * rows, then its selection on the widget while the view's and the header's signals are blocked, so
 * only the user's own changes reach the selection and resize callbacks. Items and cells are
 * reused, and only changed text, widths or selection are written. Drags are accepted only when
 * they carry local paths, and a drop hands those paths to the third callback.
 */
#include "LQtListView.h"

#include "LQtDraggedFiles.h"
#include "LQtGeometry.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QSignalBlocker>

#include <algorithm>

LQtListView::LQtListView(QWidget* parent,
                         std::function<void(const std::vector<int>& rows)> onSelected,
                         std::function<void(int column, int width)> onResized,
                         std::function<void(const std::vector<std::string>& paths)> onDropped)
    : QTreeWidget(parent),
      selected(std::move(onSelected)),
      resized(std::move(onResized)),
      dropped(std::move(onDropped)) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAlternatingRowColors(true);
    header()->setStretchLastSection(false);
    // Each selection change reports every selected row index, in ascending order.
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { selected(SelectedRows()); });
    // A fill column follows the list's width: only the user's resizing is reported.
    connect(header(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (header()->sectionResizeMode(column) == QHeaderView::Interactive) {
            resized(column, width);
        }
    });
}

void LQtListView::Apply(const LControl& control) {
    // Blocking both the view and its header keeps the setSelected and setColumnWidth calls below
    // from firing the callbacks, so the model never hears its own state back.
    const QSignalBlocker quiet(this);
    const QSignalBlocker quietHeader(header());
    // Columns come first so rows are filled against the final column count; selection comes last
    // because it walks the items that ApplyRows left.
    ApplyColumns(control);
    ApplyRows(control);
    ApplySelection(control);
    setAcceptDrops(control.acceptsDrops);
    // The edit hint tells how to change the editable columns; a help tag of its own wins.
    if (control.tooltip.empty()) {
        setToolTip(LQtString(control.editHint));
    }
}

void LQtListView::ApplyColumns(const LControl& control) {
    // With no columns one headerless column remains, so column 0 of each row still shows; with
    // three columns the count is 3.
    const int count = std::max(static_cast<int>(control.columns.size()), 1);
    setColumnCount(count);
    setHeaderHidden(control.columns.empty());
    QStringList titles;
    for (const LListViewColumn& column : control.columns) {
        titles << LQtString(column.title);
    }
    setHeaderLabels(titles);
    for (int index = 0; index < static_cast<int>(control.columns.size()); ++index) {
        const LListViewColumn& column = control.columns[static_cast<size_t>(index)];
        // A fill column takes what the others leave of the visible width, scroll bar included.
        header()->setSectionResizeMode(
            index, column.fill ? QHeaderView::Stretch : QHeaderView::Interactive);
        // A width is set only when it differs, and stretched columns keep whatever width the
        // header gives them.
        if (!column.fill && columnWidth(index) != column.width) {
            setColumnWidth(index, column.width);
        }
    }
}

void LQtListView::ApplyRows(const LControl& control) {
    const int rows = static_cast<int>(control.rows.size());
    // Surplus items are taken from the end and deleted, since takeTopLevelItem hands ownership
    // back; 5 items for 3 rows deletes items 4 and then 3.
    while (topLevelItemCount() > rows) {
        delete takeTopLevelItem(topLevelItemCount() - 1);
    }
    for (int row = 0; row < rows; ++row) {
        QTreeWidgetItem* item = topLevelItem(row);
        if (item == nullptr) {
            // An item made with the view as parent is appended, so item indices keep matching
            // model rows.
            item = new QTreeWidgetItem(this);
        }
        const std::vector<std::string>& cells = control.rows[static_cast<size_t>(row)];
        for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
            const QString text = LQtString(cells[static_cast<size_t>(column)]);
            // Only changed text is written, leaving unchanged cells untouched.
            if (item->text(column) != text) {
                item->setText(column, text);
            }
        }
    }
}

void LQtListView::ApplySelection(const LControl& control) {
    for (int row = 0; row < topLevelItemCount(); ++row) {
        // A selection vector shorter than the rows leaves the rest unselected: with {false, true}
        // and four rows, only row 1 is selected.
        const bool chosen = row < static_cast<int>(control.selected.size()) &&
                            control.selected[static_cast<size_t>(row)];
        QTreeWidgetItem* item = topLevelItem(row);
        if (item->isSelected() != chosen) {
            item->setSelected(chosen);
        }
    }
}

// Walks items in order, so the indices come out ascending and equal model row numbers, since
// ApplyRows keeps one item per row.
std::vector<int> LQtListView::SelectedRows() const {
    std::vector<int> rows;
    for (int row = 0; row < topLevelItemCount(); ++row) {
        if (topLevelItem(row)->isSelected()) {
            rows.push_back(row);
        }
    }
    return rows;
}

void LQtListView::dragEnterEvent(QDragEnterEvent* event) {
    // A drag with no local paths is ignored, so the view takes no other kind of drag.
    if (LQtDraggedFiles(event->mimeData()).empty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void LQtListView::dragMoveEvent(QDragMoveEvent* event) {
    // The same check repeats on every move, so the accept holds as the drag crosses the view.
    if (LQtDraggedFiles(event->mimeData()).empty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void LQtListView::dropEvent(QDropEvent* event) {
    // The paths are read again at drop time, and only a non-empty list reaches the dropped
    // callback.
    const std::vector<std::string> paths = LQtDraggedFiles(event->mimeData());
    if (paths.empty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    dropped(paths);
}
