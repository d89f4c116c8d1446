/*
 * Fills the 重号连号 tab. DrawStatsTab's constructor builds the chart, the two item models and their
 * tables once; after that setWindow does the work, computing the figures of the window, writing
 * one table row for each and then handing the same figures to RepeatChart, so table and chart
 * cannot disagree. The pair table is ranked separately from the same series and window. Calling
 * setWindow again replaces everything shown.
 */
#include "analysis/ui/drawstatstab.h"

#include "analysis/ui/parts.h"
#include "history/grid.h"
#include "widgets/fonts.h"
#include "widgets/qtext.h"
#include "widgets/tables.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace numpick::analysis {
namespace {

const QColor kRepeatColour(200, 50, 40);
const QColor kRunColour(40, 90, 190);

// A table of the tab, laid out under the chart: one row a line, no
// horizontal scrolling.
QTableView* figureTable(const QString& name, QStandardItemModel* model, QWidget* parent)
{
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    showReadOnly(view, model);
    view->setAlternatingRowColors(true);
    view->setWordWrap(false);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return view;
}

QStandardItem* cell(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

RepeatChart::RepeatChart(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void RepeatChart::setFigures(std::vector<DrawFigures> figures)
{
    figures_ = std::move(figures);
    update();
}

void RepeatChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(heiFont(9));
    p.setPen(kRepeatColour);
    p.drawText(QRect(8, 2, 60, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("— 重号"));
    p.setPen(kRunColour);
    p.drawText(QRect(70, 2, 60, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("— 连号"));

    constexpr int kLeft = 22, kTop = 22, kBottomGap = 6;
    const int plotWidth = width() - kLeft - 8, plotHeight = height() - kTop - kBottomGap;
    // Both lines share one scale up to the highest value of either. Starting at 1 keeps the
    // divisions by top defined when there are no figures or all of them are 0.
    int top = 1;
    for (const DrawFigures& f : figures_)
        top = std::max({top, f.repeats, f.runs});
    p.setPen(QColor(226, 226, 226));
    for (int v = 0; v <= top; ++v) {
        // One line for each whole value: at the height of 120 the tab sets, the plot is 92 high,
        // so with top 4 the value 1 lies 23 pixels above the base.
        const int y = kTop + plotHeight - v * plotHeight / top;
        p.drawLine(kLeft, y, kLeft + plotWidth, y);
    }
    p.setPen(QColor(110, 110, 110));
    p.drawText(QRect(0, kTop - 7, kLeft - 4, 14), Qt::AlignRight | Qt::AlignVCenter, QString::number(top));
    p.drawText(QRect(0, kTop + plotHeight - 7, kLeft - 4, 14), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));
    if (figures_.empty())
        return;

    // The first draw lies on the left edge and the last on the right: 11 draws over 300 pixels are
    // 30 apart. One draw alone has no gap to divide, so the step is 0.
    const double step = figures_.size() > 1 ? double(plotWidth) / double(figures_.size() - 1) : 0;
    auto line = [&](int DrawFigures::*field, const QColor& colour, bool needsPrevious) {
        QPainterPath path;
        bool open = false;
        for (size_t i = 0; i < figures_.size(); ++i) {
            // A draw without a previous one has no 重号 to show, so it is left out rather than drawn
            // as 0. x follows the index i, so the remaining points still line up with those of the
            // other line.
            if (needsPrevious && !figures_[i].hasPrevious)
                continue;
            const QPointF at(kLeft + step * double(i),
                             kTop + plotHeight - double(figures_[i].*field) * plotHeight / top);
            if (open)
                path.lineTo(at);
            else
                path.moveTo(at);
            open = true;
        }
        p.setPen(QPen(colour, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    };
    line(&DrawFigures::repeats, kRepeatColour, true);
    line(&DrawFigures::runs, kRunColour, false);
}

DrawStatsTab::DrawStatsTab(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("G分页_重号连号"));
    chart_ = new RepeatChart(this);
    chart_->setObjectName(QStringLiteral("G图_重号连号"));
    chart_->setFixedHeight(120);

    draws_ = new QStandardItemModel(0, 4, this);
    draws_->setHorizontalHeaderLabels(
        {QStringLiteral("期数"), QStringLiteral("重号"), QStringLiteral("邻号"), QStringLiteral("连号")});
    pairs_ = new QStandardItemModel(0, 2, this);
    pairs_->setHorizontalHeaderLabels({QStringLiteral("号码对"), QStringLiteral("次数")});
    drawTable_ = figureTable(QStringLiteral("G表格_重号连号"), draws_, this);
    drawTable_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    drawTable_->horizontalHeader()->resizeSection(0, 62);
    pairTable_ = figureTable(QStringLiteral("G表格_号码对"), pairs_, this);

    auto* tables = new QHBoxLayout;
    tables->setContentsMargins(0, 0, 0, 0);
    tables->addWidget(drawTable_, 2);
    tables->addWidget(pairTable_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(chart_);
    layout->addLayout(tables, 1);
}

void DrawStatsTab::setWindow(const history::SharedHistory& history, const std::shared_ptr<const DrawSeries>& series,
                             int window)
{
    static const DrawSeries kNoDraws;
    // A null series is treated as one without draws. history has no such fallback and is followed
    // inside the loop, so it must be set whenever there are figures, and it must be the history
    // the series belongs to, because record is used as an index into it.
    const DrawSeries& s = series ? *series : kNoDraws;
    std::vector<DrawFigures> figures = drawFigures(s, window);
    draws_->setRowCount(0);
    for (const DrawFigures& f : figures) {
        const QString dash = QStringLiteral("-");
        draws_->appendRow({cell(qs(history::fieldText((*history)[s[f.draw].record].issueCode()))),
                           cell(f.hasPrevious ? QString::number(f.repeats) : dash),
                           cell(f.hasPrevious ? QString::number(f.neighbours) : dash), cell(QString::number(f.runs))});
    }
    drawTable_->scrollToBottom();
    // The figures are moved away here, so this has to follow the loop that reads them.
    chart_->setFigures(std::move(figures));

    pairs_->setRowCount(0);
    const std::vector<PairCount> ranked = rankedPairs(s, window);
    for (size_t i = 0; i < std::min(ranked.size(), kTopPairs); ++i)
        pairs_->appendRow({cell(qs(pairText(ranked[i]))), cell(QString::number(ranked[i].count))});
}

} // namespace numpick::analysis
