// The table on a QTableView. Its model holds only the row count and the window logic's cell
// reader: the view asks for the rows it shows, so a million rows fill and sort at once.
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTableView>

#include "ui/qt/qt_controls.h"

namespace ui::qt {

class QtTable::Cells : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : count; }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(headings.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid() || !cell) return {};
        const std::string_view text = cell(index.row(), index.column());
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
            section >= static_cast<int>(headings.size())) {
            return {};
        }
        return toQt(headings[static_cast<std::size_t>(section)]);
    }
    void name(const std::vector<std::string>& columns) {
        beginResetModel();
        headings = columns;
        endResetModel();
    }
    void replace(int rows, CellText reader) {
        beginResetModel();
        count = rows;
        cell = std::move(reader);
        endResetModel();
    }

    std::vector<std::string> headings;
    int count = 0;
    CellText cell;
};

QtTable::QtTable(QTableView* view) : view_(view), cells_(new Cells(view)) {
    view_->setModel(cells_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setWordWrap(false);
    // Rows of one height, never measured: a million rows would otherwise be laid out one by one.
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    view_->verticalHeader()->hide();
    QHeaderView* headings = view_->horizontalHeader();
    headings->setSectionsClickable(true);
    headings->setSortIndicatorShown(true);
    headings->setSortIndicator(-1, Qt::AscendingOrder);
    headings->setStretchLastSection(true);
    connections_.push_back(QObject::connect(headings, &QHeaderView::sectionClicked, [this](int c) {
        if (onSortClick) onSortClick(c);
    }));
    connections_.push_back(QObject::connect(view_, &QAbstractItemView::activated, [this] {
        if (onActivate) onActivate();
    }));
}

// The view may outlive the table: it then calls no more.
QtTable::~QtTable() {
    for (const QMetaObject::Connection& connection : connections_) QObject::disconnect(connection);
}

void QtTable::setColumns(const std::vector<std::string>& headings) {
    cells_->name(headings);
}

void QtTable::setRows(int count, CellText cell) {
    cells_->replace(count, std::move(cell));
}

int QtTable::rowCount() const {
    return cells_->count;
}

int QtTable::currentRow() const {
    return view_->currentIndex().row();
}

void QtTable::setCurrentRow(int row) {
    view_->setCurrentIndex(cells_->index(row, 0));
}

void QtTable::setSortIndicator(int column, bool ascending) {
    view_->horizontalHeader()->setSortIndicator(
        column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

}  // namespace ui::qt
