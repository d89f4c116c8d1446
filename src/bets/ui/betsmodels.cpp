#include "bets/ui/betsmodels.h"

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
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int TextRowsModel::rowCount(const QModelIndex& parent) const
{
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
    if (size_t(index.column()) >= row.size())
        return {};
    const TextCell& cell = row[size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: // the whole text of a narrow column
        return cell.text;
    case Qt::ForegroundRole:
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
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::ForegroundRole)
        return {};
    const SettledUnit s = settleUnitOf(*bet_, unitAt(*bet_, index.row()), draw_, odds_);
    const bool known = s.returnCents.has_value();
    const long long net = known ? *s.returnCents - s.stakeCents : 0;
    if (role == Qt::ForegroundRole) {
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

OddsModel::OddsModel(QObject* parent) : QAbstractTableModel(parent)
{
}

void OddsModel::setRows(std::vector<ProbabilityRow> rows, const Odds& odds, const std::set<std::u16string>& unsaved)
{
    beginResetModel();
    rows_ = std::move(rows);
    ownOdds_.clear();
    unsaved_.clear();
    for (const ProbabilityRow& r : rows_) {
        ownOdds_.push_back(odds.find(r.key).has_value());
        unsaved_.push_back(unsaved.contains(r.key));
    }
    endResetModel();
}

std::u16string OddsModel::keyOf(int r) const
{
    return rows_[size_t(r)].key;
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
        return index.column() == OddsColumn && own && r.odds ? qs(oddsText(*r.odds)) : QString();
    case Qt::ToolTipRole:
        if (index.column() == ChanceColumn)
            return qs(fractionText(r.probability));
        if (index.column() == OddsColumn && tie)
            return QStringLiteral("和局退回本金");
        if (index.column() == OddsColumn && unsaved_[size_t(index.row())])
            return QStringLiteral("还没有写入赔率.ini：下次修改或关闭程序时再保存");
        if (index.column() == OddsColumn && !own && r.odds)
            return QStringLiteral("没有单独的赔率，用“%1”的赔率").arg(qs(r.oddsKey));
        if (index.column() == OddsColumn)
            return QStringLiteral("双击填写赔率（每 1 元的返还，含本金）；清空为不设");
        return {};
    case Qt::ForegroundRole:
        if (index.column() == OddsColumn && unsaved_[size_t(index.row())])
            return kUnsavedColour;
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
    if (index.isValid() && index.column() == OddsColumn && rows_[size_t(index.row())].outcome != Outcome::Tie)
        f |= Qt::ItemIsEditable;
    return f;
}

bool OddsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString text = value.toString().trimmed();
    if (text == data(index, Qt::EditRole).toString())
        return false;
    emit oddsEdited(qs(keyOf(index.row())), text);
    return true;
}

} // namespace numpick::bets
