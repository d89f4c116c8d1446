#pragma once
// The pictures of the analysis view, drawn with QPainter: the counts of the
// Numbers as bars in their wave colours, the special number of each draw as
// a ball in its column, and the hot and cold Numbers as two rows of balls.
// The bar chart and the trend strip share their columns, so the numbers
// under the bars head the strip's columns too.
#include "analysis/analysis.h"
#include "history/drawrecord.h"

#include <QWidget>

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace numpick::analysis {

namespace columns {
inline constexpr int kLeft = 62; // room for the issue codes and the axis
inline constexpr int kWidth = 10; // one column per Number
inline constexpr int kRight = kLeft + kNumberCount * kWidth;
inline constexpr int centre(int n)
{
    return kLeft + (n - 1) * kWidth + kWidth / 2;
}
} // namespace columns

class CountChart : public QWidget {
    Q_OBJECT
public:
    explicit CountChart(QWidget* parent = nullptr);
    void setCounts(const std::array<int, kNumberCount>& counts, const QString& title);
    int countOf(int n) const { return counts_[size_t(n - 1)]; }
    // Where the bar of n is drawn; empty for a count of 0.
    QRect barRect(int n) const;

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;

private:
    int plotTop() const { return 24; }
    // Two rows of labels under the plot: odd Numbers, then even ones.
    int plotBottom() const { return height() - 26; }
    std::array<int, kNumberCount> counts_{};
    QString title_;
};

class TrendStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 20;
    static constexpr int kBallSize = 18;

    explicit TrendStrip(QWidget* parent = nullptr);
    // Draws first .. first + count - 1 of the series; the issue codes come
    // from the history. In the all-seven mode the six regular numbers of a
    // row are marked as small dots.
    void setRows(history::SharedHistory history, std::shared_ptr<const DrawSeries> series, size_t first, int count,
                 bool regulars);
    int rows() const { return count_; }
    int specialAt(int row) const;
    QPoint ballCentre(int row) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    history::SharedHistory history_;
    std::shared_ptr<const DrawSeries> series_;
    size_t first_ = 0;
    int count_ = 0;
    bool regulars_ = false;
};

class HotColdStrip : public QWidget {
    Q_OBJECT
public:
    explicit HotColdStrip(QWidget* parent = nullptr);
    void setAnalysis(const Analysis& analysis);
    // Number and count; Number and current omission.
    const std::vector<std::pair<int, int>>& hot() const { return hot_; }
    const std::vector<std::pair<int, int>>& cold() const { return cold_; }

    struct Item {
        int number = 0;
        QString figure; // "5次", "100期"
        QRect ball, figureRect;
    };
    // Where the Numbers of a row (0 hot, 1 cold) and their figures are
    // drawn: each figure beside its ball while every figure of the strip
    // fits there, else (the counts of a long history) under its ball.
    std::vector<Item> items(int row) const;
    QFont figureFont() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::vector<std::pair<int, int>> hot_, cold_;
};

} // namespace numpick::analysis
