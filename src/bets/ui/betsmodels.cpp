/*
 * Supplies three Qt models to the views of the bets page. The plain table hands out cells prepared
 * by its owner, the units table works out each cell from one bet, its draw and the odds when the
 * view asks, and the odds tree shows families with their words beneath. New content replaces the
 * old inside a model reset, so indexes and selections held by a view do not survive it. Edits in
 * the odds tree are not stored here: they leave as a signal, and the new figures come back through
 * setGroups().
 */
#include "bets/ui/betsmodels.h"

#include "bets/bet.h"
#include "widgets/qtext.h"

#include <QFont>

namespace numpick::bets {

TextRowsModel::TextRowsModel(QStringList headers, QObject* parent)
    : QAbstractTableModel(parent),
      headers_(std::move(headers))
{
}

void TextRowsModel::setRows(std::vector<TextRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int TextRowsModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children. Answering with the
    // row count there would make it look like a tree that repeats itself.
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
    // A row may hold fewer cells than there are headers; the missing ones show as blank instead of
    // being read past the end.
    if (size_t(index.column()) >= row.size())
        return {};
    const TextCell& cell = row[size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: // the whole text of a narrow column
        return cell.text;
    case Qt::ForegroundRole:
        // A colour left invalid yields an empty variant, so the view falls back to its own text
        // colour.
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

UnitsModel::UnitsModel(QObject* parent) : QAbstractTableModel(parent)
{
}

// Keeps its own bet, draw and odds, because data() settles from them long after this call has
// returned. The number of units is worked out once here; without a bet it is 0, and the table is
// empty.
void UnitsModel::setBet(std::optional<Bet> bet, std::optional<Draw> draw, const Odds& odds)
{
    beginResetModel();
    bet_ = std::move(bet);
    draw_ = draw;
    odds_ = odds;
    count_ = bet_ ? unitCount(*bet_) : 0;
    endResetModel();
}

int UnitsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(count_);
}

int UnitsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 7;
}

QVariant UnitsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !bet_ || index.row() >= count_)
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    // Roles without an answer leave before the settlement below, which would otherwise run for
    // each of them on every cell painted.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::ForegroundRole)
        return {};
    // Nothing is cached: the row number picks the unit, and that unit alone is settled. The cost
    // follows the cells on view, not the number of units in the bet.
    const SettledUnit s = settleUnitOf(*bet_, unitAt(*bet_, index.row()), draw_, odds_);
    const bool known = s.returnCents.has_value();
    // An unknown return is kept apart from a return of nothing. With a stake of 1000 cents, a
    // return of 0 gives a net of -1000 in the loss colour, a return of 1000 gives 0 without
    // colour, and no return at all shows "-" in both money columns.
    const long long net = known ? *s.returnCents - s.stakeCents : 0;
    if (role == Qt::ForegroundRole) {
        // The outcome column takes its colour from the outcome and the net column from the sign of
        // the amount, so the two need not agree. A win whose return is below its stake shows a net
        // in the loss colour.
        if (index.column() == 4 && isWin(s.outcome))
            return kWinColour;
        if (index.column() == 6 && net != 0)
            return net > 0 ? kWinColour : kLossColour;
        return {};
    }
    switch (index.column()) {
    case 0:
        return QString::fromStdString(bet_->issue);
    case 1:
        return qs(playName(bet_->play));
    case 2:
        return qs(unitText(s.unit));
    case 3:
        return qs(moneyText(s.stakeCents));
    case 4:
        return qs(outcomeText(s.outcome));
    case 5:
        return s.returnCents ? qs(moneyText(*s.returnCents)) : QStringLiteral("-");
    case 6:
        return known ? qs(moneyText(net)) : QStringLiteral("-");
    default:
        return {};
    }
}

QVariant UnitsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList kHeaders{QStringLiteral("期数"), QStringLiteral("玩法"), QStringLiteral("选择"),
                                      QStringLiteral("金额"), QStringLiteral("结果"), QStringLiteral("返还"),
                                      QStringLiteral("盈亏")};
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kHeaders.size())
        return {};
    return kHeaders[section];
}

OddsModel::OddsModel(QObject* parent) : QAbstractItemModel(parent)
{
}

void OddsModel::setGroups(std::vector<OddsGroup> groups, const std::set<std::u16string>& unsaved)
{
    beginResetModel();
    groups_ = std::move(groups);
    unsaved_ = unsaved;
    endResetModel();
}

// A top-level index has the id 0; a word row under a family the family's
// row + 1.
QModelIndex OddsModel::index(int row, int column, const QModelIndex& parent) const
{
    // rowCount(parent) also rejects parents that cannot have children, so no index is ever made
    // below a word row.
    if (row < 0 || column < 0 || column >= ColumnCount || row >= rowCount(parent))
        return {};
    // Below the family in row 2 the id is 3, and parent() takes 1 off to find row 2 again. As the
    // id is a number and not a pointer into groups_, it says where a row is but not which content
    // it had; after setGroups() it must be looked up anew.
    return createIndex(row, column, parent.isValid() ? quintptr(parent.row() + 1) : quintptr(0));
}

QModelIndex OddsModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    // Parents are always given in column 0, the one column for which rowCount() reports children.
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int OddsModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(groups_.size());
    if (parent.internalId() != 0 || parent.column() != 0)
        return 0;
    const OddsGroup& group = groups_[size_t(parent.row())];
    // A group without a key is a single row standing on its own. It is drawn at the top level from
    // its only word row, so it must not unfold to show that row a second time.
    return group.key.empty() ? 0 : int(group.rows.size());
}

int OddsModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

const OddsGroup& OddsModel::groupOf(const QModelIndex& index) const
{
    // The index must be a valid one of this model and of the current groups; the row is not
    // checked here.
    return groups_[index.internalId() == 0 ? size_t(index.row()) : size_t(index.internalId() - 1)];
}

const ProbabilityRow* OddsModel::rowOf(const QModelIndex& index) const
{
    const OddsGroup& group = groupOf(index);
    if (index.internalId() != 0)
        return &group.rows[size_t(index.row())];
    // A group without a key must hold at least one row, since front() is taken unchecked. A null
    // result is how data(), keyOf() and flags() recognise a family row.
    return group.key.empty() ? &group.rows.front() : nullptr;
}

std::u16string OddsModel::keyOf(const QModelIndex& index) const
{
    const ProbabilityRow* row = rowOf(index);
    return row ? row->key : groupOf(index).key;
}

// Groups standing on their own have an empty key, so an empty argument would find the first of
// those and not a family.
QModelIndex OddsModel::familyIndex(std::u16string_view key) const
{
    for (size_t g = 0; g < groups_.size(); ++g)
        if (groups_[g].key == key)
            return index(int(g), 0);
    return {};
}

namespace {

// Hundredths of a per cent are written like cents.
QString returnText(long long expected)
{
    return qs(moneyText(expected)) + QLatin1Char('%');
}

} // namespace

QVariant OddsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= ColumnCount)
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(index.column() == PlayColumn ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    // A top-level row without a family is drawn as a word row too, so the choice depends on
    // rowOf() and not on the depth of the index.
    if (const ProbabilityRow* row = rowOf(index))
        return rowData(*row, index.column(), role);
    return familyData(groupOf(index), index.column(), role);
}

QVariant OddsModel::rowData(const ProbabilityRow& r, int column, int role) const
{
    // The odds are the row's own only if they were found under its own key. Odds present under
    // another key are borrowed, which turns them grey, names their source in the tooltip and keeps
    // them out of the editor.
    const bool own = r.odds && r.oddsKey == r.key;
    const bool tie = r.outcome == Outcome::Tie;
    const bool unsaved = unsaved_.contains(r.key);
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case PlayColumn:
            return qs(r.play);
        case OutcomeColumn:
            return qs(outcomeText(r.outcome));
        case ChanceColumn:
            return qs(percentText(r.probability));
        case OddsColumn:
            return r.odds ? qs(oddsText(*r.odds)) : QStringLiteral("-");
        case ReturnColumn:
            return r.expectedReturn ? returnText(*r.expectedReturn) : QStringLiteral("-");
        }
        return {};
    case Qt::EditRole:
        // Borrowed odds open an empty editor. Closing it untouched then equals this value in
        // setData(), and the borrowed figure is not written as the row's own.
        return column == OddsColumn && own ? qs(oddsText(*r.odds)) : QString();
    case Qt::ToolTipRole:
        if (column == PlayColumn)
            return qs(r.play); // the whole key of a narrow column
        if (column == ChanceColumn)
            return qs(fractionText(r.probability));
        if (column != OddsColumn)
            return {};
        // The first case that fits wins, so the order matters: a tie comes first because its odds
        // can't be edited, and an unsaved edit is mentioned before where the odds come from.
        if (tie)
            return QStringLiteral("和局退回本金");
        if (unsaved)
            return QStringLiteral("还没有写入赔率.ini：下次修改或关闭程序时再保存");
        if (!own && r.odds)
            return QStringLiteral("没有单独的赔率，用“%1”的赔率").arg(qs(r.oddsKey));
        if (!r.odds && !r.family.empty())
            return QStringLiteral("没有赔率：双击填写，或填写“%1”这一类的赔率").arg(qs(r.family));
        return QStringLiteral("双击填写赔率（每 1 元的返还，含本金）；清空为不设");
    case Qt::ForegroundRole:
        // Tested before the grey below: a key whose odds were cleared but not yet saved may be
        // borrowing again, and the waiting edit is the thing to show.
        if (column == OddsColumn && unsaved)
            return kUnsavedColour;
        // Odds borrowed from the family, 特码属性 or 平特, and the fixed 1 of 和.
        return column == OddsColumn && (tie || (!own && r.odds)) ? QVariant(QColor(Qt::gray)) : QVariant();
    default:
        return {};
    }
}

QVariant OddsModel::familyData(const OddsGroup& g, int column, int role) const
{
    const bool unsaved = unsaved_.contains(g.key);
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case PlayColumn:
            return qs(g.key);
        case ChanceColumn:
            return qs(chanceRangeText(g));
        case OddsColumn:
            return g.odds ? qs(oddsText(*g.odds)) : QStringLiteral("-");
        case ReturnColumn:
            return qs(returnRangeText(g));
        }
        return {};
    case Qt::EditRole:
        // As for a word row, odds taken from the fallback are left out of the editor, so they
        // can't be saved as the family's by accident.
        return column == OddsColumn && g.odds && !g.oddsFromFallback ? qs(oddsText(*g.odds)) : QString();
    case Qt::ToolTipRole:
        if (column == PlayColumn)
            return QStringLiteral("%1：这一类的赔率，展开看每一项；单项有自己的赔率时用单项的").arg(qs(g.key));
        if (column == ChanceColumn)
            return g.lowestChance == g.highestChance
                       ? qs(fractionText(g.lowestChance))
                       : QStringLiteral("%1（%2）到 %3（%4）")
                             .arg(qs(percentText(g.lowestChance)), qs(fractionText(g.lowestChance)),
                                  qs(percentText(g.highestChance)), qs(fractionText(g.highestChance)));
        // Lowest and highest return are expected to be set together: only the lowest is tested
        // before both are read.
        if (column == ReturnColumn && g.lowestReturn && *g.lowestReturn != *g.highestReturn)
            return QStringLiteral("%1 到 %2").arg(returnText(*g.lowestReturn), returnText(*g.highestReturn));
        if (column != OddsColumn)
            return {};
        if (unsaved)
            return QStringLiteral("还没有写入赔率.ini：下次修改或关闭程序时再保存");
        if (g.oddsFromFallback)
            return QStringLiteral("没有“%1”的赔率，用“%2”的赔率").arg(qs(g.key), qs(g.fallback));
        return QStringLiteral("双击填写这一类的赔率（每 1 元的返还，含本金）；清空为不设");
    case Qt::ForegroundRole:
        if (column == OddsColumn && unsaved)
            return kUnsavedColour;
        return column == OddsColumn && g.oddsFromFallback ? QVariant(QColor(Qt::gray)) : QVariant();
    case Qt::FontRole: {
        QFont bold;
        bold.setBold(true);
        return column == PlayColumn ? QVariant(bold) : QVariant();
    }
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
    Qt::ItemFlags f = QAbstractItemModel::flags(index);
    if (!index.isValid() || index.column() != OddsColumn)
        return f;
    const ProbabilityRow* row = rowOf(index);
    // Family rows have no word row and are editable, as their odds have a key of their own. Of the
    // word rows, only ties are excluded.
    if (!row || row->outcome != Outcome::Tie)
        f |= Qt::ItemIsEditable;
    return f;
}

bool OddsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString text = value.toString().trimmed();
    // Compared with what the editor was opened with, not with what the cell displays. Typing
    // nothing over borrowed odds is therefore no edit, while emptying a row that has its own odds
    // is one and sends an empty value.
    if (text == data(index, Qt::EditRole).toString())
        return false;
    // The key is worked out before the signal goes out, and the index is not used afterwards,
    // because a receiver may call setGroups() and make it stale. No dataChanged is emitted, as
    // nothing in the model has changed yet.
    emit oddsEdited(qs(keyOf(index)), text);
    return true;
}

} // namespace numpick::bets
