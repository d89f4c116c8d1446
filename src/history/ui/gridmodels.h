#pragma once
// The two history grids as table models over the shared DrawHistory. Cells
// are made when the view asks for them, so a long history costs only the
// rows on screen.
#include "history/drawrecord.h"
#include "history/query.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QStyledItemDelegate>

#include <optional>
#include <vector>

namespace numpick::history {

// What both grids share: the column set, headers, text colour and size.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // 19 columns with the detailed items, 8 without.
    void setDetailed(bool on);
    bool detailed() const { return detailed_; }
    // Text colour and font of every cell; no font keeps the view's own.
    void setLook(const QColor& text, const std::optional<QFont>& font);

protected:
    // One cell of a record; backgrounds are the caller's.
    QVariant cell(const DrawRecord& record, size_t rowNumber, int column, int role) const;

private:
    bool detailed_ = false;
    QColor text_ = Qt::black;
    std::optional<QFont> font_;
};

// The main grid: one row per line of the DrawHistory, oldest first.
class HistoryGridModel : public GridModel {
    Q_OBJECT
public:
    using GridModel::GridModel;

    // A longer history adds rows; a shorter one leaves the rows beyond its
    // end as they were, until reset() empties the grid.
    void setHistory(SharedHistory history);
    void reset();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const DrawRecord* recordAt(int row) const;

private:
    // Newest last; every earlier one is longer and still shows its rows
    // beyond the end of the later ones.
    std::vector<SharedHistory> layers_;
    int rows_ = 0;
};

// The query grid: the matching records and the draws after them, by index.
class QueryGridModel : public GridModel {
    Q_OBJECT
public:
    using GridModel::GridModel;

    void setResult(SharedHistory history, std::vector<QueryRow> rows, bool banded);
    void clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const std::vector<QueryRow>& rows() const { return rows_; }
    bool banded() const { return banded_; }

private:
    SharedHistory history_;
    std::vector<QueryRow> rows_;
    bool banded_ = false;
};

// Draws the special number's ball centred in its cell.
class BallDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace numpick::history
