#pragma once
// The 回测 part of the 走势分析 view: a recipe that starts from the picking
// panel's struck Numbers, dynamic steps and kill formulas added from the
// controls, a window, and the result of the core's backtest as a summary, a
// strip of 对/错 per draw (newest at the bottom) and a table. Long runs go
// to a worker thread with a progress bar.
#include "analysis/backtest.h"
#include "history/drawrecord.h"
#include "widgets/page.h"

#include <QAbstractTableModel>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTableView;
class QThread;

namespace numpick {
class AppShell;
}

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

class BacktestPanel : public QWidget {
    Q_OBJECT
public:
    // More tested draws than this run on a worker thread.
    static constexpr int kBackgroundDraws = 20000;

    explicit BacktestPanel(AppShell& shell, QWidget* parent = nullptr);
    ~BacktestPanel() override;

    void setHistory(history::SharedHistory history, std::shared_ptr<const DrawSeries> series);
    // The recipe: the picking panel's struck Numbers as one kill step.
    void startFromPanel();
    QStringList steps() const;
    void run();
    bool running() const { return worker_ != nullptr; }
    // The last result; null before the first run and after a failed one.
    const std::shared_ptr<const BacktestResult>& result() const { return result_; }
    ResultStrip* strip() const { return strip_; }
    // The recipe, the window and the result as the command line prints it.
    QString reportText() const;
    void copyToMemo();

signals:
    void finished();
    // "复制到备忘录": the report, for the memo.
    void handOff(HandOff kind, const QString& text);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void addDynamicStep();
    void addFormulaStep();
    void checkFormula();
    void showResult(Result<BacktestResult> outcome);
    void setBusy(bool busy);

    AppShell& shell_;
    history::SharedHistory history_;
    std::shared_ptr<const DrawSeries> series_;
    std::shared_ptr<const BacktestSeries> draws_;
    std::shared_ptr<const BacktestResult> result_;
    QString ranRecipe_; // the recipe and window of result_
    bool started_ = false;

    QComboBox* dynamic_ = nullptr;
    QSpinBox* k_ = nullptr;
    QSpinBox* m_ = nullptr;
    QPushButton* addDynamic_ = nullptr;
    QComboBox* formulaKind_ = nullptr;
    QLineEdit* formula_ = nullptr;
    QLabel* formulaCheck_ = nullptr;
    QPushButton* addFormula_ = nullptr;
    QListWidget* steps_ = nullptr;
    QComboBox* window_ = nullptr;
    QPushButton* run_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* summary_ = nullptr;
    QScrollArea* stripArea_ = nullptr;
    ResultStrip* strip_ = nullptr;
    BacktestModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QPushButton* toMemo_ = nullptr;

    QThread* worker_ = nullptr;
    std::shared_ptr<std::atomic<size_t>> done_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    QTimer progressTimer_;
};

} // namespace numpick::analysis
