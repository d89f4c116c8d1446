/*
 * Serves rows of figures as a flat read-only table and builds those rows from an analysis. One of
 * the three functions at the end makes the rows, setRows takes them over whole, and data() answers
 * from them by row and column.
 */
#include "analysis/ui/figuresmodel.h"

#include "widgets/balls.h"
#include "widgets/qtext.h"

#include <QColor>
#include <QFont>

namespace numpick::analysis {

FiguresModel::FiguresModel(const QString& labelHeader, QObject* parent)
    : QAbstractTableModel(parent),
      labelHeader_(labelHeader)
{
}

void FiguresModel::setRows(std::vector<FiguresRow> rows)
{
    // The rows are swapped between begin and end, so views drop their old indexes; references got
    // from row() are no longer valid afterwards.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int FiguresModel::rowCount(const QModelIndex& parent) const
{
    // Only the invisible root has rows; a cell has no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

int FiguresModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FiguresModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const FiguresRow& r = rows_[size_t(index.row())];
    const Figures& f = r.figures;
    switch (role) {
    case Qt::DisplayRole:
    case kSortRole: {
        // Shown and sorted alike but for the label (sorted in the table's own
        // order) and the average (shown rounded, sorted exact).
        const bool sorting = role == kSortRole;
        switch (index.column()) {
        case Label:
            return sorting ? QVariant(index.row()) : QVariant(r.label);
        case Count:
            return f.count;
        case Current:
            return f.current;
        case Longest:
            return f.longest;
        case Average:
            return sorting ? QVariant(f.average) : QVariant(qs(averageText(f.average)));
        }
        return {};
    }
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::ForegroundRole:
        // Category rows have number 0 and so keep the view's own colour and font for the label;
        // waveOf is asked only for real Numbers.
        if (index.column() == Label && r.number > 0)
            return waveColour(waveOf(r.number));
        return {};
    case Qt::FontRole:
        if (index.column() == Label && r.number > 0) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    }
    return {};
}

QVariant FiguresModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Label:
        return labelHeader_;
    case Count:
        return QStringLiteral("次数");
    case Current:
        return QStringLiteral("当前遗漏");
    case Longest:
        return QStringLiteral("最大遗漏");
    case Average:
        return QStringLiteral("平均遗漏");
    }
    return {};
}

std::vector<FiguresRow> numberRows(const Analysis& analysis)
{
    std::vector<FiguresRow> rows;
    for (int n = 1; n <= kNumberCount; ++n)
        rows.push_back({qs(numberText(n)), n, nullptr, analysis.of(n)});
    return rows;
}

std::vector<FiguresRow> categoryRows(const Analysis& analysis)
{
    std::vector<FiguresRow> rows;
    for (const CategoryFigures& c : analysis.categories)
        rows.push_back({qs(c.category->label), 0, c.category, c.figures});
    return rows;
}

std::vector<FiguresRow> animalTailRows(const Analysis& analysis)
{
    // Both lists get their full size first and are filled by index, so the order of the rows does
    // not depend on that of analysisCategories(). For the key 尾7 the digit gives index 7. An
    // animal or tail without a Category would leave a blank row in its place.
    std::vector<FiguresRow> animals(kZodiacCount), tails(analysis.tails.size());
    for (const AnalysisCategory& c : analysisCategories()) {
        // The tails are the Categories 尾0..尾9.
        const bool tail = c.key.size() == 2 && c.key[0] == u'尾' && c.key[1] >= u'0' && c.key[1] <= u'9';
        // &c points into the list from analysisCategories(), so that list has to stay alive as
        // long as the rows.
        if (c.animal >= 0)
            animals[size_t(c.animal)] = {qs(c.label), 0, &c, analysis.animals[size_t(c.animal)]};
        else if (tail)
            tails[size_t(c.key[1] - u'0')] = {qs(c.label), 0, &c, analysis.tails[size_t(c.key[1] - u'0')]};
    }
    animals.insert(animals.end(), tails.begin(), tails.end());
    return animals;
}

} // namespace numpick::analysis
