/*
 * Stacks two table views, one for the whole history and one for the last query, and keeps their
 * fonts, row heights and column widths in step with their models. The models hold the draws; this
 * widget chooses which view is in front and passes data and look on to them. A query runs in two
 * steps: startQuery empties and shows its grid, then showQueryRows fills it.
 */
#include "history/ui/historygrid.h"

#include "history/grid.h"
#include "history/ui/gridmodels.h"
#include "widgets/controls.h"
#include "widgets/fonts.h"
#include "widgets/qtext.h"

#include <QFontInfo>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <optional>

namespace numpick::history {
namespace {

constexpr int kBallRowHeight = 38;

} // namespace

HistoryGrids::HistoryGrids(QWidget* parent, QRect where) : QStackedWidget(parent)
{
    // Set before the grids are built, because grid() sizes each view from this widget's width and
    // height.
    setGeometry(where);
    mainModel_ = new HistoryGridModel(this);
    queryModel_ = new QueryGridModel(this);
    mainGrid_ = grid(QStringLiteral("G高级表格"), mainModel_);
    queryGrid_ = grid(QStringLiteral("G高级表格_查询"), queryModel_);
    addWidget(mainGrid_);
    addWidget(queryGrid_);
    setCurrentWidget(mainGrid_);
    mainGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in viewport coordinates, as indexAt expects, so the viewport and not
    // the view must map it to the screen.
    connect(mainGrid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        emit menuRequested(mainGrid_->indexAt(at).row(), mainGrid_->viewport()->mapToGlobal(at));
    });
}

QTableView* HistoryGrids::grid(const QString& name, QAbstractItemModel* model)
{
    auto* view = placed<QTableView>(this, name, QRect(0, 0, width(), height()));
    view->setModel(model);
    // The view does not take ownership of a column delegate, so the delegate is made its child.
    view->setItemDelegateForColumn(kBallColumn, new BallDelegate(view));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setWordWrap(false);
    view->setFont(songFont(9));
    view->verticalHeader()->hide();
    // Fixed row heights keep scrolling through a long history cheap.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(kBallRowHeight);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view->horizontalHeader()->setHighlightSections(false);
    return view;
}

void HistoryGrids::setMainColumnWidths()
{
    for (int c = 0; c < mainModel_->columnCount(); ++c)
        mainGrid_->setColumnWidth(c, kGridColumns[size_t(c)].width);
}

int HistoryGrids::ownFontSize() const
{
    // QFontInfo reports points even for a font set in pixels, where QFont::pointSize would give
    // -1.
    return QFontInfo(mainGrid_->font()).pointSize();
}

void HistoryGrids::applyLook(const QColor& colour, int size)
{
    std::optional<QFont> font;
    int rowHeight = kBallRowHeight;
    if (size > 0) {
        // Starts from the view's own font, which is never changed here, so size 0 can return to
        // it. A font 40 pixels high gives rows of 46; one 20 high keeps 38, the least that holds a
        // ball.
        QFont f = mainGrid_->font();
        f.setPointSize(size);
        font = f;
        rowHeight = std::max(rowHeight, QFontMetrics(f).height() + 6);
    }
    mainModel_->setLook(colour, font);
    queryModel_->setLook(colour, font);
    for (QTableView* view : {mainGrid_, queryGrid_})
        view->verticalHeader()->setDefaultSectionSize(rowHeight);
}

void HistoryGrids::showNewest()
{
    for (QTableView* view : {mainGrid_, queryGrid_}) {
        const int rows = view->model()->rowCount();
        if (rows > 0) {
            const QModelIndex last = view->model()->index(rows - 1, 0);
            view->setCurrentIndex(last);
            view->scrollTo(last);
        }
    }
}

void HistoryGrids::startQuery(bool detailed)
{
    queryModel_->clear();
    setCurrentWidget(queryGrid_);
    // Must precede the width loop, since it decides how many columns there are.
    queryModel_->setDetailed(detailed);
    for (int c = 0; c < queryModel_->columnCount(); ++c)
        queryGrid_->setColumnWidth(c, kGridColumns[size_t(c)].width);
}

void HistoryGrids::showQueryRows(SharedHistory draws, std::vector<QueryRow> rows, bool banded)
{
    queryModel_->setResult(std::move(draws), std::move(rows), banded);
}

void HistoryGrids::showMain()
{
    setCurrentWidget(mainGrid_);
}

bool HistoryGrids::queryInFront() const
{
    return currentWidget() == queryGrid_;
}

QString HistoryGrids::lastIssueCode() const
{
    // An empty grid asks for row -1, which recordAt answers with null.
    const DrawRecord* last = mainModel_->recordAt(mainModel_->rowCount() - 1);
    return last ? qs(fieldText(last->issueCode())) : QString();
}

} // namespace numpick::history
