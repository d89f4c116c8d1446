#pragma once
// The chart of the 投注账本 page: after each period, the cumulative 盈亏 of
// the priced units against their cumulative expected 盈亏 (期望返还 −
// 金额), the core's figures (cumulativeNet). The same drawing makes the
// picture "导出图片" saves.
#include "bets/ledger.h"

#include <QImage>
#include <QWidget>

#include <vector>

namespace numpick::bets {

// The chart drawn into rect.
void paintLedgerChart(QPainter& painter, const QRect& rect, const std::vector<LedgerPoint>& points);
// The chart on white, size × size.
QImage ledgerChartPicture(const std::vector<LedgerPoint>& points, QSize size);

class LedgerChart : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void setPoints(std::vector<LedgerPoint> points);
    const std::vector<LedgerPoint>& points() const { return points_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::vector<LedgerPoint> points_;
};

} // namespace numpick::bets
