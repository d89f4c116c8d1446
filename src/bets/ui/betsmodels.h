#pragma once
// The tables of the 我的投注 page: rows of texts the page made from the
// core's settlement (the bets), the units of one bet, settled by the core
// a row at a time as the table shows them (a bet may stand for 100,000),
// and the odds table over the core's chances, whose 赔率 column is edited
// in place. And what the parts of the page share: the colours, and how
// long a message stays.
#include "bets/odds.h"
#include "bets/probability.h"
#include "bets/settle.h"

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

class OddsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { PlayColumn, OutcomeColumn, ChanceColumn, OddsColumn, ReturnColumn, ColumnCount };

    explicit OddsModel(QObject* parent = nullptr);

    // The rows of probabilityTable at these odds; the keys of edits that
    // are not in the file yet show in the colour of unsaved bets.
    void setRows(std::vector<ProbabilityRow> rows, const Odds& odds, const std::set<std::u16string>& unsaved = {});
    const ProbabilityRow& row(int r) const { return rows_[size_t(r)]; }
    // The key an edit of the row's odds writes.
    std::u16string keyOf(int r) const;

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
    std::vector<ProbabilityRow> rows_;
    // Whether the row's own key holds its odds; without it a word takes the
    // odds of 特码属性 or 平特.
    std::vector<bool> ownOdds_;
    std::vector<bool> unsaved_;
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
