/*
 * Looks up the history page's controls and models for tests. Every control is reached through one
 * template that searches the page by class and object name, and the two model getters start from
 * the grids and cast the model each view holds. Nothing is cached, so each call sees the page as
 * it is at that moment.
 */
#pragma once
// The history page's controls, found by object name as a user's script or
// the style sheets would find them.
#include "history/ui/csvpanel.h"
#include "history/ui/gridmodels.h"
#include "history/ui/refreshpanel.h"
#include "widgets/hintlabel.h"

#include <QIcon>
#include <QImage>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

namespace numpick::test {

// The search covers nested children too, and a child matches only if both its name and its class
// fit. Renaming a control or changing its class therefore trips the assertion.
template <class Control> Control* historyControl(const QWidget* page, const char* name)
{
    auto* c = page->findChild<Control*>(QString::fromUtf8(name));
    Q_ASSERT(c);
    return c;
}

inline QTableView* mainGrid(const QWidget* page)
{
    return historyControl<QTableView>(page, "G高级表格");
}
inline QTableView* queryGrid(const QWidget* page)
{
    return historyControl<QTableView>(page, "G高级表格_查询");
}
inline history::HistoryGridModel* mainModel(const QWidget* page)
{
    // The cast gives null when the view holds a model of another class, such as a proxy.
    return qobject_cast<history::HistoryGridModel*>(mainGrid(page)->model());
}
inline history::QueryGridModel* queryModel(const QWidget* page)
{
    return qobject_cast<history::QueryGridModel*>(queryGrid(page)->model());
}
inline history::RefreshPanel* refreshPanel(const QWidget* page)
{
    return historyControl<history::RefreshPanel>(page, "G分组框_更新开奖记录");
}
inline history::CsvPanel* csvPanel(const QWidget* page)
{
    return historyControl<history::CsvPanel>(page, "G分组框_CSV");
}
inline HintLabel* hint(const QWidget* page)
{
    return historyControl<HintLabel>(page, "G标签_开奖记录提示");
}
inline QPushButton* refreshButton(const QWidget* page)
{
    return historyControl<QPushButton>(page, "G按钮_更新数据");
}
inline QPushButton* restoreButton(const QWidget* page)
{
    return historyControl<QPushButton>(page, "G按钮_恢复");
}
inline QProgressBar* refreshProgress(const QWidget* page)
{
    return historyControl<QProgressBar>(page, "G进度条_更新开奖记录");
}
// The colour the picker's swatch shows.
inline QColor pickerColour(const QWidget* page)
{
    const QPushButton* picker = historyControl<QPushButton>(page, "G颜色选择器");
    // Draws the icon at the button's own icon size and reads the middle pixel, (8, 8) for a 16 by
    // 16 icon.
    return picker->icon()
        .pixmap(picker->iconSize())
        .toImage()
        .pixelColor(picker->iconSize().width() / 2, picker->iconSize().height() / 2);
}

} // namespace numpick::test
