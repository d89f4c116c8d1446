#pragma once
// The groups under the grids of the 开奖记录 page: 查询数据, with the buttons
// that open 走势分析 and 我的投注 (they look at the same draws the queries
// do), and the grid font's colour and size.
#include "history/query.h"

#include <QColor>
#include <QGroupBox>
#include <QSpinBox>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace numpick {
class AppShell;
}

namespace numpick::history {

// The grid font size box, 8 to 30: its arrows wrap from 8 down to 30 and
// from 30 up to 8.
class FontSizeBox : public QSpinBox {
    Q_OBJECT
public:
    static constexpr int kMinSize = 8;
    static constexpr int kMaxSize = 30;
    explicit FontSizeBox(QWidget* parent = nullptr);
    void stepBy(int steps) override;

signals:
    void stepped(int size);

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

// 查询数据（平码、特码、期数、日期、年份）: the text to look for, 查  询 and
// 取消查询, 显示下一期 and 加入统计 (which works only with it), 走势分析 and
// 我的投注.
class QueryGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit QueryGroup(QWidget* parent = nullptr);

    QString text() const;
    QueryOptions options() const;
    void setOptions(QueryOptions options);
    // Nothing to change while a query runs.
    void setRunning(bool on);
    // The tips of the text and of 加入统计, once the tips are registered.
    void registerTips();

signals:
    // "查  询" or Enter; "取消查询"; "走势分析"; "我的投注".
    void queryRequested();
    void cancelRequested();
    void analysisRequested();
    void betsRequested();

private:
    QLineEdit* input_ = nullptr;
    QCheckBox* showNext_ = nullptr;
    QCheckBox* addToStatistics_ = nullptr;
};

// 设置开奖记录字体颜色、大小: the colour picker, the size box and 保存.
class LookGroup : public QGroupBox {
    Q_OBJECT
public:
    LookGroup(AppShell& shell, QWidget* parent = nullptr);

    QColor colour() const { return colour_; }
    int size() const;
    // Shows them, the size brought into the box's range; nothing is
    // announced.
    void setLook(const QColor& colour, long long size);
    // The colour picker's choice; the size box's arrows.
    void pickColour(const QColor& colour);
    void stepSize(int steps);

signals:
    // The colour or the size changed by the user, not saved.
    void lookChanged(const QColor& colour, int size);
    void saveRequested();

private:
    void setPickerColour(const QColor& colour);
    void chooseColour();

    AppShell& shell_;
    QColor colour_ = Qt::black;
    QPushButton* picker_ = nullptr;
    FontSizeBox* size_ = nullptr;
};

} // namespace numpick::history
