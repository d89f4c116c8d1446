#pragma once
// The grids of the 开奖记录 page: the whole history and, stacked on it, the
// rows of the last query, each drawn from the history store's draws as it
// is shown (gridmodels.h), in the colour and size of the grid font
// settings. Rows have one fixed height, which keeps scrolling a long
// history cheap.
#include "history/drawrecord.h"
#include "history/query.h"

#include <QRect>
#include <QStackedWidget>

class QAbstractItemModel;
class QColor;
class QTableView;

namespace numpick::history {

class HistoryGridModel;
class QueryGridModel;

class HistoryGrids : public QStackedWidget {
    Q_OBJECT
public:
    // Both grids take its place from the start, before any layout.
    HistoryGrids(QWidget* parent, QRect where);

    QTableView* mainGrid() const { return mainGrid_; }
    QTableView* queryGrid() const { return queryGrid_; }
    HistoryGridModel* mainModel() const { return mainModel_; }
    QueryGridModel* queryModel() const { return queryModel_; }

    // The main grid's columns at their widths.
    void setMainColumnWidths();
    // The colour and the font size (0: the grid's own) in both grids, with
    // a row height the font fits in.
    void applyLook(const QColor& colour, int size);
    // The point size the grids are drawn in while none is set.
    int ownFontSize() const;
    // The newest row of each grid chosen and in view.
    void showNewest();

    // The query grid in front, emptied, with the columns asked for; then
    // its rows.
    void startQuery(bool detailed);
    void showQueryRows(SharedHistory draws, std::vector<QueryRow> rows, bool banded);
    // The main grid in front again, the query's rows kept behind it.
    void showMain();
    bool queryInFront() const;
    // Column 1 of the main grid's last row, empty without rows.
    QString lastIssueCode() const;

signals:
    // A right-click on the main grid: the row under it (-1 under the rows)
    // and where, on the screen.
    void menuRequested(int row, const QPoint& at);

private:
    QTableView* grid(const QString& name, QAbstractItemModel* model);

    HistoryGridModel* mainModel_ = nullptr;
    QueryGridModel* queryModel_ = nullptr;
    QTableView* mainGrid_ = nullptr;
    QTableView* queryGrid_ = nullptr;
};

} // namespace numpick::history
