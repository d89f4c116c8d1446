/*
 * Paints the widgets of the analysis view from figures they are handed: a setter stores the data
 * and calls update(), and the paint handler later works out the geometry from the stored data and
 * the widget's size. CountChart and TrendStrip take their horizontal positions from the columns
 * constants, so a change there moves both. The geometry functions barRect, ballCentre and items
 * are used by the painting itself, so what they return is what is on screen.
 */
#include "analysis/ui/charts.h"

#include "history/grid.h"
#include "widgets/balls.h"
#include "widgets/fonts.h"
#include "widgets/qtext.h"

#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace numpick::analysis {
namespace {

const QColor kGrid(226, 226, 226);
const QColor kAxisText(110, 110, 110);
const QColor kBand(246, 248, 252);

// A step of 1, 2 or 5 times a power of ten that splits 0..top into at most
// four parts, and top rounded up to it.
std::pair<int, int> axisSteps(int top)
{
    // The loop tries 1, 2, 5, 10, 20 and so on and stops at the first step whose fourfold reaches
    // top. For top 49, 10 reaches only 40, so the step is 20 and the axis ends at 60. For top 0
    // the step is 1 and std::max lifts the end to 1, so callers can divide by it.
    int step = 1;
    for (int scale = 1;; scale *= 10) {
        for (int m : {1, 2, 5}) {
            step = m * scale;
            if (top <= step * 4)
                return {step, std::max(step, (top + step - 1) / step * step)};
        }
    }
}

QFont smallFont(int pixels, bool bold = false)
{
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Arial")});
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

int columnAt(int x)
{
    // The right edge is excluded: with kLeft 62 and kWidth 10, x 62 to 71 give 1 and x 72 gives 2,
    // while kRight itself would give one more than kNumberCount. 0 means no column, which is free
    // because Numbers start at 1.
    if (x < columns::kLeft || x >= columns::kRight)
        return 0;
    return (x - columns::kLeft) / columns::kWidth + 1;
}

} // namespace

CountChart::CountChart(QWidget* parent) : QWidget(parent)
{
    // Qt no longer clears the background before painting, so paintEvent has to cover the whole
    // widget itself; its first fillRect does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CountChart::setCounts(const std::array<int, kNumberCount>& counts, const QString& title)
{
    counts_ = counts;
    title_ = title;
    update();
}

QRect CountChart::barRect(int n) const
{
    const int count = countOf(n);
    if (count <= 0)
        return {};
    // This has to be the same axis end as in paintEvent, or the bars would not match the grid
    // lines. A count above 0 makes the maximum at least 1 here, so paintEvent's own lower limit
    // changes nothing.
    const int top = axisSteps(*std::max_element(counts_.begin(), counts_.end())).second;
    const int plot = plotBottom() - plotTop();
    // Adding 0.5 rounds to the nearest pixel: a count of 7 on an axis to 20 in a plot 100 high
    // gives 35. At least one pixel is kept, so a small count still differs from a count of 0.
    const int h = std::max(1, int(double(count) / top * plot + 0.5));
    return QRect(columns::kLeft + (n - 1) * columns::kWidth + 1, plotBottom() - h, columns::kWidth - 2, h);
}

void CountChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(60, 60, 60));
    p.setFont(heiFont(9));
    p.drawText(QRect(8, 2, width() - 16, 18), Qt::AlignLeft | Qt::AlignVCenter, title_);

    // Axis lines and their values.
    const int maxCount = *std::max_element(counts_.begin(), counts_.end());
    const auto [step, top] = axisSteps(std::max(maxCount, 1));
    const int plot = plotBottom() - plotTop();
    p.setFont(smallFont(9));
    for (int v = 0; v <= top; v += step) {
        const int y = plotBottom() - int(double(v) / top * plot + 0.5);
        p.setPen(v == 0 ? QColor(170, 170, 170) : kGrid);
        p.drawLine(columns::kLeft, y, columns::kRight, y);
        p.setPen(kAxisText);
        p.drawText(QRect(0, y - 7, columns::kLeft - 6, 14), Qt::AlignRight | Qt::AlignVCenter, QString::number(v));
    }

    for (int n = 1; n <= kNumberCount; ++n) {
        const QColor colour = waveColour(waveOf(n));
        if (const QRect bar = barRect(n); !bar.isEmpty()) {
            p.fillRect(bar, colour);
            if (countOf(n) == maxCount) {
                // The highest bars carry their count.
                p.setPen(colour.darker(140));
                p.setFont(smallFont(8, true));
                p.drawText(QRect(bar.center().x() - 10, bar.top() - 12, 20, 12), Qt::AlignCenter,
                           QString::number(maxCount));
            }
        }
        // Labels alternate between two rows so that two digits fit a column.
        p.setPen(colour.darker(120));
        p.setFont(smallFont(9));
        const int y = plotBottom() + (n % 2 ? 2 : 13);
        p.drawText(QRect(columns::centre(n) - 10, y, 20, 11), Qt::AlignCenter, qs(numberText(n)));
    }
}

bool CountChart::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        // Only x counts, so the tip also shows above a short bar and for a count of 0. Outside the
        // columns a tip still open is hidden.
        if (const int n = columnAt(help->pos().x()))
            QToolTip::showText(help->globalPos(), QStringLiteral("%1：%2 次").arg(qs(numberText(n))).arg(countOf(n)),
                               this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}

TrendStrip::TrendStrip(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TrendStrip::setRows(history::SharedHistory history, std::shared_ptr<const DrawSeries> series, size_t first,
                         int count, bool regulars)
{
    history_ = std::move(history);
    series_ = std::move(series);
    // A widget cannot be taller than QWIDGETSIZE_MAX: beyond that the
    // strip keeps the newest draws that fit.
    constexpr int kMaxRows = QWIDGETSIZE_MAX / kRowHeight;
    if (count > kMaxRows) {
        first += size_t(count - kMaxRows);
        count = kMaxRows;
    }
    first_ = first;
    // Without a history or a series the strip has no rows, and the checks on count_ in specialAt
    // and paintEvent then keep the pointers from being followed. The range first to first + count
    // is not checked against the series; the caller has to keep it inside.
    count_ = series_ && history_ ? count : 0;
    regulars_ = regulars;
    resize(width(), std::max(1, count_ * kRowHeight));
    update();
}

int TrendStrip::specialAt(int row) const
{
    return row >= 0 && row < count_ ? (*series_)[first_ + size_t(row)].special : 0;
}

QPoint TrendStrip::ballCentre(int row) const
{
    return QPoint(columns::centre(specialAt(row)), row * kRowHeight + kRowHeight / 2);
}

void TrendStrip::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    const QRect area = e->rect();
    p.fillRect(area, Qt::white);
    if (count_ == 0)
        return;
    // Only the rows touching the exposed area are painted, with one more on either side because
    // the connecting lines reach into the neighbouring rows. For an area from y 100 to 139 these
    // are rows 4 to 7.
    const int firstRow = std::max(0, area.top() / kRowHeight - 1);
    const int lastRow = std::min(count_ - 1, area.bottom() / kRowHeight + 1);

    p.setFont(smallFont(9));
    for (int r = firstRow; r <= lastRow; ++r) {
        const int y = r * kRowHeight;
        if (r % 2)
            p.fillRect(0, y, columns::kRight, kRowHeight, kBand);
        const Draw& d = (*series_)[first_ + size_t(r)];
        p.setPen(kAxisText);
        p.drawText(QRect(2, y, columns::kLeft - 8, kRowHeight), Qt::AlignRight | Qt::AlignVCenter,
                   qs(history::fieldText((*history_)[d.record].issueCode())));
    }
    // Every fifth column a little darker, so a column is easy to follow.
    const int top = firstRow * kRowHeight, bottom = (lastRow + 1) * kRowHeight;
    for (int n = 0; n <= kNumberCount; ++n) {
        p.setPen(n % 5 == 0 ? QColor(214, 214, 214) : QColor(238, 238, 238));
        const int x = columns::kLeft + n * columns::kWidth;
        p.drawLine(x, top, x, bottom);
    }

    // Switched on only now, so the straight grid lines stay sharp. From here the order matters:
    // dots, then connecting lines, then balls, each covering what lies under it.
    p.setRenderHint(QPainter::Antialiasing);
    if (regulars_) {
        p.setPen(Qt::NoPen);
        for (int r = firstRow; r <= lastRow; ++r) {
            const Draw& d = (*series_)[first_ + size_t(r)];
            for (int n : NumberSet::fromMask(d.seven)) {
                // The special number gets its ball in the last loop, which would cover a dot here.
                if (n == d.special)
                    continue;
                QColor c = waveColour(waveOf(n));
                c.setAlpha(110);
                p.setBrush(c);
                p.drawEllipse(QPointF(columns::centre(n), r * kRowHeight + kRowHeight / 2.0), 3, 3);
            }
        }
    }
    p.setPen(QPen(QColor(120, 120, 120, 150), 1.2));
    for (int r = std::max(1, firstRow); r <= lastRow; ++r)
        p.drawLine(ballCentre(r - 1), ballCentre(r));
    for (int r = firstRow; r <= lastRow; ++r) {
        const QPoint c = ballCentre(r);
        p.drawPixmap(c.x() - kBallSize / 2, c.y() - kBallSize / 2, ballPixmap(specialAt(r), kBallSize));
    }
}

HotColdStrip::HotColdStrip(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void HotColdStrip::setAnalysis(const Analysis& analysis)
{
    hot_.clear();
    cold_.clear();
    for (int n : analysis.hot)
        hot_.emplace_back(n, analysis.of(n).count);
    for (int n : analysis.cold)
        cold_.emplace_back(n, analysis.of(n).current);
    update();
}

QFont HotColdStrip::figureFont() const
{
    return smallFont(9);
}

std::vector<HotColdStrip::Item> HotColdStrip::items(int row) const
{
    static constexpr int kBall = 24, kSmallBall = 20, kPitch = 52, kLeft = 52;
    const auto figures = [this](int r) {
        const std::vector<std::pair<int, int>>& source = r == 0 ? hot_ : cold_;
        const QString unit = r == 0 ? QStringLiteral("次") : QStringLiteral("期");
        std::vector<std::pair<int, QString>> out;
        for (const auto& [n, figure] : source)
            out.emplace_back(n, QString::number(figure) + unit);
        return out;
    };
    const QFontMetrics metrics(figureFont());
    int widest = 0;
    // Both rows are measured whichever one is asked for, so they always switch layout together.
    // Beside a ball 26 pixels are left (52 - 24 - 2); one wider figure in either row puts every
    // figure under its ball.
    for (int r = 0; r < 2; ++r)
        for (const auto& [n, figure] : figures(r))
            widest = std::max(widest, metrics.horizontalAdvance(figure));
    const bool under = widest > kPitch - kBall - 2;
    const int rowHeight = height() / 2;
    const int y = row * rowHeight;
    std::vector<Item> out;
    int x = kLeft;
    for (auto& [n, figure] : figures(row)) {
        Item item{n, std::move(figure), {}, {}};
        if (under) {
            item.ball = QRect(x + (kPitch - kSmallBall) / 2, y + 1, kSmallBall, kSmallBall);
            item.figureRect = QRect(x + 1, item.ball.bottom() + 1, kPitch - 2, rowHeight - kSmallBall - 1);
        } else {
            item.ball = QRect(x, y + (rowHeight - kBall) / 2, kBall, kBall);
            item.figureRect = QRect(x + kBall + 1, y, kPitch - kBall - 2, rowHeight);
        }
        out.push_back(std::move(item));
        x += kPitch;
    }
    return out;
}

void HotColdStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    static constexpr int kTitleWidth = 44;
    const std::pair<QString, QColor> titles[] = {{QStringLiteral("热码"), QColor(200, 50, 40)},
                                                 {QStringLiteral("冷码"), QColor(40, 90, 190)}};
    const int rowHeight = height() / 2;
    for (int row = 0; row < 2; ++row) {
        p.setPen(titles[row].second);
        p.setFont(heiFont(10));
        p.drawText(QRect(8, row * rowHeight, kTitleWidth, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   titles[row].first);
        // items() measures with figureFont(), so the figures have to be drawn in it or the choice
        // of layout would be wrong.
        p.setFont(figureFont());
        p.setPen(QColor(70, 70, 70));
        for (const Item& item : items(row)) {
            p.drawPixmap(item.ball.topLeft(), ballPixmap(item.number, item.ball.width()));
            // Item does not say which layout it has, so it is read off the rectangles: beside the
            // ball the figure starts at the top of the row, above the ball's lower edge.
            const bool under = item.figureRect.top() > item.ball.bottom();
            p.drawText(item.figureRect, (under ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, item.figure);
        }
    }
    p.setPen(QColor(230, 230, 230));
    p.drawLine(8, rowHeight, width() - 8, rowHeight);
}

} // namespace numpick::analysis
