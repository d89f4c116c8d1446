#pragma once
// The tables of the 我的投注 page: rows of texts the page made from the
// core's settlement (the bets), the units of one bet, settled by the core
// a row at a time as the table shows them (a bet may stand for 100,000),
// and the odds table over the core's chances by family, whose 赔率 column
// is edited in place. And what the parts of the page share: the colours, and how
// long a message stays.
#include "bets/odds.h"
#include "bets/probability.h"
#include "bets/settle.h"

#include <QAbstractItemModel>
#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>

#include <optional>
#include <set>
#include <vector>

namespace numpick::bets {

struct TextCell {
    QString text;
    QColor colour = {}; // invalid: the table's own
};
using TextRow = std::vector<TextCell>;

class TextRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TextRowsModel(QStringList headers, QObject* parent = nullptr);

    void setRows(std::vector<TextRow> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList headers_;
    std::vector<TextRow> rows_;
};

// 期数 玩法 选择 金额 结果 返还 盈亏 of every unit of one bet.
class UnitsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit UnitsModel(QObject* parent = nullptr);

    // The bet's units against its draw (none: not drawn) at these odds; no
    // bet, no rows.
    void setBet(std::optional<Bet> bet, std::optional<Draw> draw, const Odds& odds);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::optional<Bet> bet_;
    std::optional<Draw> draw_;
    Odds odds_;
    long long count_ = 0;
};

// The odds table by family (oddsGroups): one row a family, its 赔率 the
// family's key, unfolding to the rows of its words; a row without a family
// stands on its own. Each row shows its chance and its expected return, a
// family its lowest and highest.
class OddsModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Column { PlayColumn, OutcomeColumn, ChanceColumn, OddsColumn, ReturnColumn, ColumnCount };

    explicit OddsModel(QObject* parent = nullptr);

    // The groups of the rows at these odds; the keys of edits that are not
    // in the file yet show in the colour of unsaved bets.
    void setGroups(std::vector<OddsGroup> groups, const std::set<std::u16string>& unsaved = {});
    // The key an edit of the index's odds writes: the family's, or the row's.
    std::u16string keyOf(const QModelIndex& index) const;
    // The top-level index of a family's key; invalid when there is none.
    QModelIndex familyIndex(std::u16string_view key) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Asks for the edit; the table changes once the view has saved it and
    // set the rows again.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void oddsEdited(const QString& key, const QString& value);

private:
    // A family row's group, or the group of a row that stands on its own.
    const OddsGroup& groupOf(const QModelIndex& index) const;
    // The word row of an index; none for a family row.
    const ProbabilityRow* rowOf(const QModelIndex& index) const;
    QVariant familyData(const OddsGroup& group, int column, int role) const;
    QVariant rowData(const ProbabilityRow& row, int column, int role) const;

    std::vector<OddsGroup> groups_;
    std::set<std::u16string> unsaved_;
};

// How long the page's hint shows a message; a failure stays longer, the
// player has to act on it.
inline constexpr int kMessageTime = 5000;
inline constexpr int kFailureTime = 15000;

// Bets and odds not in their files yet.
inline const QColor kUnsavedColour(160, 96, 0);
// As on the price boards players know: red for money won, green for money
// lost.
inline const QColor kWinColour(192, 0, 0);
inline const QColor kLossColour(0, 128, 0);

} // namespace numpick::bets
