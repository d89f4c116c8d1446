#pragma once
// The 重号连号 tab of the analysis view: 重号, 邻号 and 连号 of every draw of
// the window against the draw before it, a small chart of 重号 and 连号
// over the window, and the most frequent pairs of regular numbers.
#include "analysis/drawstats.h"
#include "history/drawrecord.h"

#include <QWidget>

#include <memory>
#include <vector>

class QStandardItemModel;
class QTableView;

namespace numpick::analysis {

// 重号 and 连号 of each draw as two lines, oldest at the left.
class RepeatChart : public QWidget {
    Q_OBJECT
public:
    explicit RepeatChart(QWidget* parent = nullptr);
    void setFigures(std::vector<DrawFigures> figures);
    const std::vector<DrawFigures>& figures() const { return figures_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::vector<DrawFigures> figures_;
};

class DrawStatsTab : public QWidget {
    Q_OBJECT
public:
    explicit DrawStatsTab(QWidget* parent = nullptr);
    void setWindow(const history::SharedHistory& history, const std::shared_ptr<const DrawSeries>& series, int window);

    QTableView* drawTable() const { return drawTable_; }
    QTableView* pairTable() const { return pairTable_; }
    RepeatChart* chart() const { return chart_; }

private:
    QStandardItemModel* draws_ = nullptr;
    QStandardItemModel* pairs_ = nullptr;
    QTableView* drawTable_ = nullptr;
    QTableView* pairTable_ = nullptr;
    RepeatChart* chart_ = nullptr;
};

} // namespace numpick::analysis
