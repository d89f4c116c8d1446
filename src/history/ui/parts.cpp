/*
 * Supplies small shared pieces for the analysis views: the hit or miss colour, the draw window
 * selector and a table preset for display only.
 */
#include "history/ui/parts.h"

#include "analysis/analysis.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableView>

namespace numpick::analysis {

QColor outcomeColour(bool hit)
{
    return hit ? QColor(0, 160, 64) : QColor(220, 32, 32);
}

QString windowCaption(int window)
{
    return window == kAllDraws ? QStringLiteral("全部") : QStringLiteral("最近%1期").arg(window);
}

// Each item carries its window size as item data, so the choice can be read without parsing the
// caption. The default is a position in kWindows and has to move with any reordering of that list.
QComboBox* windowBox(QWidget* parent, const QString& name, QRect where)
{
    constexpr int kDefaultWindowIndex = 3; // the last 100 draws
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setGeometry(where);
    for (int w : kWindows)
        box->addItem(windowCaption(w), w);
    box->setCurrentIndex(kDefaultWindowIndex);
    return box;
}

// The view does not take ownership of the model, which must be kept alive elsewhere. Stretch
// divides the width among the columns, so widths set by hand have no effect.
QTableView* readOnlyTable(QWidget* parent, const QString& name, QAbstractItemModel* model)
{
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(22);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return view;
}

} // namespace numpick::analysis
