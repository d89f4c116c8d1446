/*
 * Feeds two table views from shared draw histories, turning a record into display values only when
 * a view asks for a cell. Both models answer the background role themselves and leave text, ball
 * pixmap, colour, font and alignment to GridModel::cell. The main model stacks histories, so a
 * shorter one covers the top rows while longer, older ones still supply the rest; the query model
 * holds one history and rows that index into it. The delegate paints the pixmap that cell returns
 * under the decoration role.
 */
#include "history/ui/gridmodels.h"

#include "history/grid.h"
#include "widgets/balls.h"
#include "widgets/qtext.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

namespace numpick::history {
namespace {

QColor toColor(Rgb c)
{
    return QColor(c.r, c.g, c.b);
}

} // namespace

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent)
{
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : detailed_ ? kColumnCount : kBasicColumnCount;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Sections index kGridColumns directly, so the narrow set is simply the first
    // kBasicColumnCount entries of the same table.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return qs(kGridColumns[size_t(section)].header);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

void GridModel::setDetailed(bool on)
{
    if (on == detailed_)
        return;
    // The column count changes, so the views need a full reset, which costs them their selection;
    // the early return spares it when nothing changes.
    beginResetModel();
    detailed_ = on;
    endResetModel();
}

void GridModel::setLook(const QColor& text, const std::optional<QFont>& font)
{
    text_ = text;
    font_ = font;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ForegroundRole, Qt::FontRole});
}

QVariant GridModel::cell(const DrawRecord& record, size_t rowNumber, int column, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        // A cell with a ball leaves its text empty so the pixmap stands alone; when ballNumber
        // gives 0 the text is shown instead.
        if (column == kBallColumn && ballNumber(record))
            return {};
        return qs(cellText(record, column, rowNumber));
    case Qt::DecorationRole:
        if (column == kBallColumn) {
            if (const int n = ballNumber(record))
                return ballPixmap(n, 36);
        }
        return {};
    case Qt::ForegroundRole:
        return text_;
    case Qt::FontRole:
        return font_ ? QVariant(*font_) : QVariant();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

void HistoryGridModel::setHistory(SharedHistory history)
{
    if (!history)
        return;
    const int n = int(history->size());
    if (rows_ == 0) {
        beginResetModel();
        layers_ = {std::move(history)};
        rows_ = n;
        endResetModel();
        return;
    }
    // Layer sizes stay strictly decreasing, and the first layer's size equals rows_. With layers
    // of 100 and 40 rows, a history of 70 drops the 40 and leaves 100, 70; one of 120 then drops
    // both and inserts rows 100 to 119.
    while (!layers_.empty() && int(layers_.back()->size()) <= n)
        layers_.pop_back();
    layers_.push_back(std::move(history));
    const int before = rows_;
    if (n > rows_) {
        beginInsertRows({}, rows_, n - 1);
        rows_ = n;
        endInsertRows();
    }
    // Rows that existed before and lie within the new history may now show other records; inserted
    // rows are already announced.
    const int changed = std::min(before, n);
    if (changed > 0)
        emit dataChanged(index(0, 0), index(changed - 1, columnCount() - 1));
}

void HistoryGridModel::reset()
{
    beginResetModel();
    layers_.clear();
    rows_ = 0;
    endResetModel();
}

int HistoryGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

const DrawRecord* HistoryGridModel::recordAt(int row) const
{
    if (row < 0 || row >= rows_)
        return nullptr;
    // Newest layer first: with layers of 100 and 70 rows, row 65 comes from the 70 and row 80 from
    // the 100.
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it)
        if (size_t(row) < (*it)->size())
            return &(**it)[size_t(row)];
    return nullptr;
}

QVariant HistoryGridModel::data(const QModelIndex& index, int role) const
{
    const DrawRecord* record = recordAt(index.row());
    if (!record || index.column() >= columnCount())
        return {};
    if (isBlankRow(*record))
        return {};
    if (role == Qt::BackgroundRole) {
        if (auto bg = cellBackground(*record, index.column()))
            return toColor(*bg);
        return {};
    }
    return cell(*record, size_t(index.row()) + 1, index.column(), role);
}

void QueryGridModel::setResult(SharedHistory history, std::vector<QueryRow> rows, bool banded)
{
    // The rows are indexes into this history, so both are swapped inside one reset and no view can
    // pair new rows with old draws.
    beginResetModel();
    history_ = std::move(history);
    rows_ = std::move(rows);
    banded_ = banded;
    endResetModel();
}

void QueryGridModel::clear()
{
    setResult(nullptr, {}, false);
}

int QueryGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !history_ ? 0 : int(rows_.size());
}

QVariant QueryGridModel::data(const QModelIndex& index, int role) const
{
    if (!history_ || index.row() < 0 || size_t(index.row()) >= rows_.size() || index.column() >= columnCount())
        return {};
    // Banding colours rows 0, 2, 4 and so on, counted by position in the result, not by record.
    if (role == Qt::BackgroundRole)
        return toColor(banded_ && index.row() % 2 == 0 ? kBandColour : kWhite);
    const size_t record = rows_[size_t(index.row())].record;
    if (record >= history_->size())
        return {};
    return cell((*history_)[record], size_t(index.row()) + 1, index.column(), role);
}

void BallDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariant decoration = index.data(Qt::DecorationRole);
    if (decoration.typeId() != QMetaType::QPixmap) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // The style still draws the cell's background and selection, but without icon or text, which
    // would otherwise appear beside the centred ball.
    opt.features &= ~QStyleOptionViewItem::HasDecoration;
    opt.icon = QIcon();
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    const QPixmap ball = decoration.value<QPixmap>();
    // The device-independent size keeps the ball at its intended size on scaled screens, where the
    // pixmap may hold more pixels.
    QRect target(QPoint(0, 0), ball.deviceIndependentSize().toSize());
    target.moveCenter(opt.rect.center());
    painter->drawPixmap(target, ball);
}

} // namespace numpick::history
