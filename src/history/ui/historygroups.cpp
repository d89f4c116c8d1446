/*
 * Builds the query group and the font group under the history grids and turns clicks and edits
 * into signals; HistoryPage does the querying, restyling and saving. The page brackets a query
 * with setRunning(true) and setRunning(false), reads text() and options() in between and shows the
 * outcome's options through setOptions(). The font group keeps the colour itself and the size in
 * its spin box, so lookChanged carries both whichever one changed. setLook() is silent, while
 * pickColour() and stepSize() announce the change.
 */
#include "history/ui/historygroups.h"

#include "catalogue/tips.h"
#include "widgets/appshell.h"
#include "widgets/controls.h"
#include "widgets/qtext.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>

namespace numpick::history {

FontSizeBox::FontSizeBox(QWidget* parent) : QSpinBox(parent)
{
    setRange(kMinSize, kMaxSize);
    setAlignment(Qt::AlignCenter);
}

// Walks one size at a time so that larger steps wrap too: from 29, three steps up pass 30 and 8
// and end at 9. setValue() does not emit stepped, so the signal goes out here, once for the whole
// move and after the box holds the new size.
void FontSizeBox::stepBy(int steps)
{
    int v = value();
    for (int i = 0; i < std::abs(steps); ++i) {
        if (steps > 0)
            v = v + 1 > kMaxSize ? kMinSize : v + 1;
        else
            v = v - 1 < kMinSize ? kMaxSize : v - 1;
    }
    setValue(v);
    emit stepped(v);
}

QueryGroup::QueryGroup(QWidget* parent) : QGroupBox(QStringLiteral("查询数据（平码、特码、期数、日期、年份）"), parent)
{
    setObjectName(QStringLiteral("G分组框_查询数据"));
    placed<QLabel>(this, QStringLiteral("请输入数据："), {}, QRect(12, 28, 80, 24));
    input_ = placed<QLineEdit>(this, QStringLiteral("0118"), QStringLiteral("G编辑框_数据"), QRect(92, 26, 96, 28));
    auto* query =
        placed<QPushButton>(this, QStringLiteral("查  询"), QStringLiteral("G按钮_查询"), QRect(198, 24, 110, 32));
    auto* cancel = placed<QPushButton>(this, QStringLiteral("取消查询"), QStringLiteral("G按钮_取消查询"),
                                       QRect(318, 24, 110, 32));
    showNext_ = placed<QCheckBox>(this, QStringLiteral("显示下一期"), QStringLiteral("G选择框_同时显示下一期开奖记录"),
                                  QRect(12, 64, 120, 24));
    addToStatistics_ = placed<QCheckBox>(this, QStringLiteral("加入统计"), QStringLiteral("G选择框_加入统计"),
                                         QRect(140, 64, 120, 24));
    addToStatistics_->setEnabled(false);
    auto* analysis =
        placed<QPushButton>(this, QStringLiteral("走势分析"), QStringLiteral("G按钮_走势分析"), QRect(262, 60, 82, 30));
    analysis->setToolTip(QStringLiteral("遗漏、冷热号码、出现次数和特码走势"));
    auto* bets =
        placed<QPushButton>(this, QStringLiteral("我的投注"), QStringLiteral("G按钮_我的投注"), QRect(346, 60, 82, 30));
    bets->setToolTip(QStringLiteral("保存的投注、开奖后的结果和盈亏，赔率和期望返还"));

    connect(query, &QPushButton::clicked, this, &QueryGroup::queryRequested);
    connect(input_, &QLineEdit::returnPressed, this, &QueryGroup::queryRequested);
    connect(cancel, &QPushButton::clicked, this, &QueryGroup::cancelRequested);
    connect(analysis, &QPushButton::clicked, this, &QueryGroup::analysisRequested);
    connect(bets, &QPushButton::clicked, this, &QueryGroup::betsRequested);
    // Unticking 显示下一期 also unticks 加入统计, so the disabled box does not keep a tick that options()
    // would still report.
    connect(showNext_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            addToStatistics_->setChecked(false);
        addToStatistics_->setEnabled(on);
    });
}

QString QueryGroup::text() const
{
    return input_->text();
}

QueryOptions QueryGroup::options() const
{
    return QueryOptions{showNext_->isChecked(), addToStatistics_->isChecked()};
}

void QueryGroup::setOptions(QueryOptions options)
{
    showNext_->setChecked(options.showNext);
    addToStatistics_->setChecked(options.addToStatistics);
}

void QueryGroup::setRunning(bool on)
{
    input_->setEnabled(!on);
    showNext_->setEnabled(!on);
    // 加入统计 only works together with 显示下一期.
    addToStatistics_->setEnabled(!on && showNext_->isChecked());
}

void QueryGroup::registerTips()
{
    input_->setToolTip(qs(tipHtml(kHistoryQueryTip)));
    addToStatistics_->setToolTip(qs(tipHtml(kHistoryAddToStatsTip)));
}

LookGroup::LookGroup(AppShell& shell, QWidget* parent)
    : QGroupBox(QStringLiteral("设置开奖记录字体颜色、大小"), parent),
      shell_(shell)
{
    setObjectName(QStringLiteral("G分组框_字体颜色大小"));
    placed<QLabel>(this, QStringLiteral("颜色："), {}, QRect(12, 28, 40, 24));
    picker_ = placed<QPushButton>(this, QString(), QStringLiteral("G颜色选择器"), QRect(52, 26, 56, 28));
    picker_->setToolTip(QStringLiteral("选择开奖记录的字体颜色"));
    placed<QLabel>(this, QStringLiteral("大小："), {}, QRect(120, 28, 40, 24));
    size_ = placed<FontSizeBox>(this, QStringLiteral("G编辑框_字体大小"), QRect(160, 26, 76, 28));
    auto* save =
        placed<QPushButton>(this, QStringLiteral("保存"), QStringLiteral("G按钮_保存字体"), QRect(12, 62, 224, 28));
    setPickerColour(colour_);

    connect(picker_, &QPushButton::clicked, this, &LookGroup::chooseColour);
    // Arrow steps arrive through stepped, typed sizes through editingFinished on Enter or loss of
    // focus. Connecting valueChanged instead would also fire from setLook(), which has to stay
    // silent.
    connect(size_, &FontSizeBox::stepped, this, [this](int size) { emit lookChanged(colour_, size); });
    connect(size_, &QSpinBox::editingFinished, this, [this] { emit lookChanged(colour_, size_->value()); });
    connect(save, &QPushButton::clicked, this, &LookGroup::saveRequested);
}

int LookGroup::size() const
{
    return size_->value();
}

void LookGroup::setLook(const QColor& colour, long long size)
{
    // The clamp works on long long, before the narrowing to int: a stored 4294967304 becomes 30,
    // while casting first would wrap it to 8.
    size_->setValue(int(std::clamp<long long>(size, FontSizeBox::kMinSize, FontSizeBox::kMaxSize)));
    setPickerColour(colour);
}

void LookGroup::setPickerColour(const QColor& colour)
{
    colour_ = colour;
    QPixmap swatch(36, 16);
    swatch.fill(colour);
    {
        // The inner block ends the painter before the pixmap is handed to the icon. With a one
        // pixel pen drawRect() reaches one pixel past the given width and height, so 36 x 16 is
        // shrunk to 35 x 15 to keep the right and bottom edges inside the swatch.
        QPainter p(&swatch);
        p.setPen(Qt::gray);
        p.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    }
    picker_->setIcon(QIcon(swatch));
    picker_->setIconSize(swatch.size());
}

void LookGroup::pickColour(const QColor& colour)
{
    setPickerColour(colour);
    emit lookChanged(colour, size_->value());
}

void LookGroup::stepSize(int steps)
{
    size_->stepBy(steps);
}

void LookGroup::chooseColour()
{
    // The guard lives only inside the lambda, so it is gone before pickColour() announces the
    // choice. A cancelled dialog returns an invalid colour, and the old one stays.
    const QColor chosen = [this] {
        const ModalGuard modal(shell_);
        return QColorDialog::getColor(colour_, this, QStringLiteral("开奖记录字体颜色"));
    }();
    if (chosen.isValid())
        pickColour(chosen);
}

} // namespace numpick::history
