#pragma once
// What the 回测 part shows of a result: the strip of 对 and 错 (green and
// red, one row per tested draw, oldest at the top) and the table model.
#include "analysis/backtest.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <memory>

namespace numpick::analysis {

// 对 green, 错 red, one row per tested draw, oldest at the top.
class ResultStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 16;
    explicit ResultStrip(QWidget* parent = nullptr);
    void setResult(std::shared_ptr<const BacktestResult> result);
    int rows() const { return count_; }
    // 1 for 对, 0 for 错, -1 outside the strip.
    int hitAt(int row) const;
    QColor colourAt(int row) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::shared_ptr<const BacktestResult> result_;
    size_t first_ = 0; // rows beyond what a widget can hold are cut off the old end
    int count_ = 0;
};

class BacktestModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Issue, Special, Remaining, Outcome, ColumnCount };
    using QAbstractTableModel::QAbstractTableModel;
    void setResult(std::shared_ptr<const BacktestResult> result);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<const BacktestResult> result_;
};

} // namespace numpick::analysis
