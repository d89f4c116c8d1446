#pragma once
// The per-Number and per-Category tables of the analysis view: one row per
// item, its label and the four figures. Sorting goes through kSortRole, so
// the label column sorts by the items' own order, not alphabetically.
#include "analysis/analysis.h"

#include <QAbstractTableModel>

#include <vector>

namespace numpick::analysis {

struct FiguresRow {
    QString label;
    int number = 0; // 1..49 on a Number row
    const AnalysisCategory* category = nullptr; // on a Category row
    Figures figures;
};

class FiguresModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kSortRole = Qt::UserRole;
    enum Column { Label, Count, Current, Longest, Average, ColumnCount };

    FiguresModel(const QString& labelHeader, QObject* parent = nullptr);

    void setRows(std::vector<FiguresRow> rows);
    const FiguresRow& row(int r) const { return rows_[size_t(r)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString labelHeader_;
    std::vector<FiguresRow> rows_;
};

// The rows of an analysis, Numbers 01..49 and Categories in their order.
std::vector<FiguresRow> numberRows(const Analysis& analysis);
std::vector<FiguresRow> categoryRows(const Analysis& analysis);
// The twelve animals 鼠..猪, then the ten tails 0尾..9尾, from the analysis'
// tables of their own (in the all-seven mode: at least one of the seven
// numbers), each with its Category for the hand-off.
std::vector<FiguresRow> animalTailRows(const Analysis& analysis);

} // namespace numpick::analysis
