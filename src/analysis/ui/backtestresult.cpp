/*
 * Shows one backtest result in two forms, a painted strip and a table model. Both hold the result
 * by shared pointer and read its rows in place, so a new one arrives only through setResult, and
 * null empties them. The table offers every tested draw, while the strip may leave out the oldest
 * ones to stay within the height a widget can have.
 */
#include "analysis/ui/backtestresult.h"

#include "analysis/ui/parts.h"
#include "catalogue/catalogue.h"
#include "widgets/fonts.h"
#include "widgets/qtext.h"

#include <QPaintEvent>
#include <QPainter>

namespace numpick::analysis {
namespace {

QString issueText(std::uint32_t issueCode)
{
    // Pads with zeros to seven digits: 42 becomes 0000042.
    return QStringLiteral("%1").arg(issueCode, 7, 10, QLatin1Char('0'));
}

} // namespace

ResultStrip::ResultStrip(QWidget* parent) : QWidget(parent)
{
    // Qt no longer clears the background before painting, so paintEvent has to fill the whole
    // exposed rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ResultStrip::setResult(std::shared_ptr<const BacktestResult> result)
{
    result_ = std::move(result);
    const int rows = result_ ? result_->tested() : 0;
    // 16777215 / 16 gives 1048575 rows. A result of 1048580 rows would start at first_ = 5,
    // leaving out the five oldest.
    constexpr int kMaxRows = QWIDGETSIZE_MAX / kRowHeight;
    count_ = std::min(rows, kMaxRows);
    first_ = size_t(rows - count_);
    resize(width(), std::max(1, count_ * kRowHeight));
    // Needed when the new result has as many rows as the old one: the size then stays the same and
    // resize alone would not repaint.
    update();
}

int ResultStrip::hitAt(int row) const
{
    // Without a result count_ is 0, so the range check also keeps the null pointer from being
    // read.
    return row >= 0 && row < count_ ? int(result_->rows[first_ + size_t(row)].hit) : -1;
}

QColor ResultStrip::colourAt(int row) const
{
    return outcomeColour(hitAt(row) == 1);
}

void ResultStrip::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.fillRect(e->rect(), palette().base());
    // Only the rows touching the exposed part are painted: from y 40 to 79 these are rows 2 to 4.
    // Without a result lastRow is -1 and the loop does not run.
    const int firstRow = std::max(0, e->rect().top() / kRowHeight);
    const int lastRow = std::min(count_ - 1, e->rect().bottom() / kRowHeight);
    QFont font = songFont();
    font.setPixelSize(12);
    p.setFont(font);
    for (int r = firstRow; r <= lastRow; ++r) {
        const BacktestRow& row = result_->rows[first_ + size_t(r)];
        const int y = r * kRowHeight;
        p.setPen(palette().text().color());
        p.drawText(QRect(4, y, 58, kRowHeight), Qt::AlignVCenter | Qt::AlignLeft, issueText(row.issueCode));
        p.drawText(QRect(64, y, 22, kRowHeight), Qt::AlignCenter, qs(numberText(row.special)));
        const QRect cell(90, y + 1, 40, kRowHeight - 2);
        p.fillRect(cell, colourAt(r));
        p.setPen(Qt::white);
        p.drawText(cell, Qt::AlignCenter, row.hit ? QStringLiteral("对") : QStringLiteral("错"));
    }
}

void BacktestModel::setResult(std::shared_ptr<const BacktestResult> result)
{
    beginResetModel();
    result_ = std::move(result);
    endResetModel();
}

int BacktestModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent is a cell, and cells have no children.
    return parent.isValid() || !result_ ? 0 : result_->tested();
}

int BacktestModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BacktestModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !result_)
        return {};
    const BacktestRow& row = result_->rows[size_t(index.row())];
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role == Qt::ForegroundRole && index.column() == Outcome)
        return outcomeColour(row.hit);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Issue:
        return issueText(row.issueCode);
    case Special:
        return qs(numberText(row.special));
    case Remaining:
        return int(row.remaining);
    default:
        return row.hit ? QStringLiteral("对") : QStringLiteral("错");
    }
}

QVariant BacktestModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // In the order of the Column enum, whose values index this array; a new column needs its
    // header at the same place.
    static const char16_t* kHeaders[] = {u"期数", u"特码", u"剩余", u"结果"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf16(kHeaders[section]) : QVariant();
}

} // namespace numpick::analysis
