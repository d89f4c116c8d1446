/*
 * Draws the cumulative net and the cumulative expected net as two lines over one scale that always
 * takes in zero. paintLedgerChart() does all the drawing into a rectangle it is given, and both
 * the widget and the exported picture go through it, so the two look alike. It paints no
 * background: its callers fill theirs white first.
 */
#include "bets/ui/ledgerchart.h"

#include "money/money.h"
#include "widgets/fonts.h"
#include "widgets/qtext.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace numpick::bets {
namespace {

const QColor kActualColour(30, 80, 170);
const QColor kExpectedColour(120, 120, 120);
const QColor kGridColour(215, 215, 215);

// Whole yuan: the axis has no room for cents.
QString yuanText(long long cents)
{
    // Rounds half away from zero. Integer division cuts towards zero, so the 50 has to carry the
    // sign of the amount: 149 gives 1, 150 gives 2 and -150 gives -2.
    const long long yuan = (cents >= 0 ? cents + 50 : cents - 50) / 100;
    return QString::number(yuan);
}

} // namespace

void paintLedgerChart(QPainter& p, const QRect& rect, const std::vector<LedgerPoint>& points)
{
    // Pairs with a restore() on both ways out, the early return for no points included.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QFont font = heiFont(9);
    p.setFont(font);
    const QFontMetrics metrics(font);
    const int line = metrics.height();

    // The legend on top.
    const int legendY = rect.top() + 4;
    // Moved on by each legend entry: 24 for the line, 4 of gap, the text, then 16. A text 50 wide
    // puts the next entry 94 further right.
    int x = rect.left() + 8;
    const auto legend = [&](const QColor& colour, Qt::PenStyle style, const QString& text) {
        p.setPen(QPen(colour, 2, style));
        p.drawLine(x, legendY + line / 2, x + 24, legendY + line / 2);
        p.setPen(Qt::black);
        p.drawText(QRect(x + 28, legendY, metrics.horizontalAdvance(text) + 2, line), Qt::AlignVCenter, text);
        x += 28 + metrics.horizontalAdvance(text) + 16;
    };
    legend(kActualColour, Qt::SolidLine, QStringLiteral("累计盈亏"));
    legend(kExpectedColour, Qt::DashLine, QStringLiteral("累计期望盈亏（期望返还 − 金额）"));

    // Has to return before the axis is laid out: front() and back() below need at least one point.
    if (points.empty()) {
        p.setPen(Qt::darkGray);
        p.drawText(rect, Qt::AlignCenter, QStringLiteral("没有已开奖的投注。"));
        p.restore();
        return;
    }
    // Starting from 0 keeps the zero line inside the frame even when all the figures lie on one
    // side of it.
    long long low = 0, high = 0;
    for (const LedgerPoint& point : points) {
        low = std::min({low, point.netCents, point.expectedNetCents});
        high = std::max({high, point.netCents, point.expectedNetCents});
    }
    // Equal only when every figure is 0; a range of one yuan then keeps yOf() from dividing by
    // zero.
    if (high == low)
        high = low + 100;
    const int labelWidth =
        std::max(metrics.horizontalAdvance(yuanText(low)), metrics.horizontalAdvance(yuanText(high))) + 12;
    // Leaves room for the legend above and the period names below. With a line height of 15 and a
    // rectangle 300 high, the plot starts 29 down and is 246 high.
    const QRect plot(rect.left() + labelWidth, legendY + line + 10, rect.width() - labelWidth - 16,
                     rect.height() - (line + 14) - (line + 10));
    // Screen y grows downwards, so low sits at the bottom. With low -200 and high 600, zero lies a
    // quarter of the way up.
    const auto yOf = [&](long long cents) {
        return plot.bottom() - double(cents - low) / double(high - low) * plot.height();
    };
    // Points are spaced evenly by position, not by date. A single point goes in the middle, as
    // size() - 1 would be 0.
    const auto xOf = [&](size_t i) {
        return points.size() == 1 ? plot.center().x()
                                  : plot.left() + double(i) / double(points.size() - 1) * plot.width();
    };

    // The frame, the zero line and the figures of the axis.
    p.setPen(QPen(kGridColour, 1));
    p.drawRect(plot);
    p.setPen(QPen(Qt::darkGray, 1));
    p.drawLine(QPointF(plot.left(), yOf(0)), QPointF(plot.right(), yOf(0)));
    p.setPen(Qt::black);
    for (long long cents : {low, 0LL, high}) {
        const QRectF label(rect.left(), yOf(cents) - line / 2.0, labelWidth - 6, line);
        p.drawText(label, Qt::AlignRight | Qt::AlignVCenter, yuanText(cents));
    }
    const QRect below(plot.left(), plot.bottom() + 4, plot.width(), line);
    p.drawText(below, Qt::AlignLeft | Qt::AlignTop, qs(points.front().period));
    // A single period is already named on the left.
    if (points.size() > 1)
        p.drawText(below, Qt::AlignRight | Qt::AlignTop, qs(points.back().period));

    const auto series = [&](auto value, const QColor& colour, Qt::PenStyle style) {
        QPainterPath path;
        for (size_t i = 0; i < points.size(); ++i) {
            const QPointF at(xOf(i), yOf(value(points[i])));
            if (i == 0)
                path.moveTo(at);
            else
                path.lineTo(at);
        }
        p.setPen(QPen(colour, 2, style));
        // drawPath() fills with the current brush, and a single point in the earlier series leaves
        // a coloured one behind.
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        // A path that only moves has no line to draw, so a lone period gets a dot.
        if (points.size() == 1) {
            p.setBrush(colour);
            p.drawEllipse(path.currentPosition(), 3, 3);
        }
    };
    // The expected line goes first, so the actual one lies on top where they meet.
    series([](const LedgerPoint& point) { return point.expectedNetCents; }, kExpectedColour, Qt::DashLine);
    series([](const LedgerPoint& point) { return point.netCents; }, kActualColour, Qt::SolidLine);
    p.restore();
}

QImage ledgerChartPicture(const std::vector<LedgerPoint>& points, QSize size)
{
    // A new QImage has undefined contents, hence the fill before painting.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    paintLedgerChart(p, picture.rect(), points);
    return picture;
}

void LedgerChart::setPoints(std::vector<LedgerPoint> points)
{
    points_ = std::move(points);
    update();
}

void LedgerChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    paintLedgerChart(p, rect(), points_);
}

} // namespace numpick::bets
