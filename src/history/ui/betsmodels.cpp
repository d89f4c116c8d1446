/*
 * Holds the two table models of the bets page: one shows rows of finished text, the other the
 * chances, odds and expected return of each play. Both take a whole new set of rows at a time and
 * reset the view. Only the odds column can be edited, and an edit is not stored here: setData
 * sends it out as oddsEdited, and the table shows the new value once the owner calls setRows
 * again.
 */
#include "history/ui/betsmodels.h"

#include "bets/bet.h"
#include "widgets/qtext.h"

namespace numpick::bets {

TextRowsModel::TextRowsModel(QStringList headers, QObject* parent)
    : QAbstractTableModel(parent),
      headers_(std::move(headers))
{
}

void TextRowsModel::setRows(std::vector<TextRow> rows)
{
    // A reset makes the views forget their current row and selection, so a caller that wants to
    // keep them has to set them again afterwards.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int TextRowsModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

int TextRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(headers_.size());
}

QVariant TextRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TextRow& row = rows_[size_t(index.row())];
    // A row may have fewer cells than there are headers; the rest stay blank.
    if (size_t(index.column()) >= row.size())
        return {};
    const TextCell& cell = row[size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: // the whole text of a narrow column
        return cell.text;
    case Qt::ForegroundRole:
        // A cell without a colour returns nothing, which leaves the view its normal text colour.
        return cell.colour.isValid() ? QVariant(cell.colour) : QVariant();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

QVariant TextRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= headers_.size())
        return {};
    return headers_[section];
}

OddsModel::OddsModel(QObject* parent) : QAbstractTableModel(parent)
{
}

void OddsModel::setRows(std::vector<ProbabilityRow> rows, const Odds& odds)
{
    beginResetModel();
    rows_ = std::move(rows);
    // One flag per row, in step with rows_. It tells whether the row's exact key is in the odds.
    // r.odds alone can't tell, since it may be filled with odds borrowed from a wider key.
    ownOdds_.clear();
    for (const ProbabilityRow& r : rows_)
        ownOdds_.push_back(odds.find(oddsKey(r.kind, r.keyword, r.outcome)).has_value());
    endResetModel();
}

std::u16string OddsModel::keyOf(int r) const
{
    const ProbabilityRow& row = rows_[size_t(r)];
    // The same key as the lookup in setRows, so an edit goes to the entry that decides whether the
    // row has odds of its own.
    return oddsKey(row.kind, row.keyword, row.outcome);
}

int OddsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int OddsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant OddsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ProbabilityRow& r = rows_[size_t(index.row())];
    const bool own = ownOdds_[size_t(index.row())];
    const bool tie = r.outcome == Outcome::Tie;
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case PlayColumn:
            return qs(r.play);
        case OutcomeColumn:
            return qs(outcomeText(r.outcome));
        case ChanceColumn:
            return qs(percentText(r.probability));
        case OddsColumn:
            return r.odds ? qs(oddsText(*r.odds)) : QStringLiteral("-");
        case ReturnColumn:
            // Hundredths of a per cent are written like cents.
            return r.expectedReturn ? qs(moneyText(*r.expectedReturn)) + QLatin1Char('%') : QStringLiteral("-");
        }
        return {};
    case Qt::EditRole:
        // Borrowed odds open as an empty editor. Were they offered as text, the field would look
        // as if the row had that value itself. Leaving the editor empty then counts as no change
        // in setData, and the row goes on borrowing.
        return index.column() == OddsColumn && own && r.odds ? qs(oddsText(*r.odds)) : QString();
    case Qt::ToolTipRole:
        // The order decides here. A tie is answered before the borrowed case, as its odds are
        // fixed and can't be typed. What reaches the last odds text is a row with its own odds or
        // with none at all.
        if (index.column() == ChanceColumn)
            return qs(fractionText(r.probability));
        if (index.column() == OddsColumn && tie)
            return QStringLiteral("和局退回本金");
        if (index.column() == OddsColumn && !own && r.odds)
            return QStringLiteral("没有单独的赔率，用“%1”的赔率")
                .arg(r.kind == Play::Special ? qs(kWordOddsKey) : qs(playName(r.kind)));
        if (index.column() == OddsColumn)
            return QStringLiteral("双击填写赔率（每 1 元的返还，含本金）；清空为不设");
        return {};
    case Qt::ForegroundRole:
        // Odds borrowed from 特码属性 or 平特, and the fixed 1 of 和.
        return index.column() == OddsColumn && (tie || (!own && r.odds)) ? QVariant(QColor(Qt::gray)) : QVariant();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

QVariant OddsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList kHeaders{QStringLiteral("玩法"), QStringLiteral("结果"), QStringLiteral("概率"),
                                      QStringLiteral("赔率"), QStringLiteral("期望返还")};
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kHeaders.size())
        return {};
    return kHeaders[section];
}

Qt::ItemFlags OddsModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // A tie pays the stake back, so its odds cell stays read-only; setData relies on this flag
    // too.
    if (index.isValid() && index.column() == OddsColumn && rows_[size_t(index.row())].outcome != Outcome::Tie)
        f |= Qt::ItemIsEditable;
    return f;
}

bool OddsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString text = value.toString().trimmed();
    // Compared with the edit text, not the displayed one. Closing the editor unchanged sends
    // nothing, while clearing a row that has its own odds differs and sends an empty text.
    if (text == data(index, Qt::EditRole).toString())
        return false;
    // The rows are left as they are. If the owner can't save the value, the old one is still in
    // the model.
    emit oddsEdited(qs(keyOf(index.row())), text);
    return true;
}

} // namespace numpick::bets
