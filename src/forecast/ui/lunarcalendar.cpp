/*
 * Looks up a date's lunar day and paints it as a calendar cell in two lines, the day number above
 * the lunar text. The lookup also yields a kind, and the painter picks its colours and bold type
 * from that kind alone. It is repeated on each paint of a cell, since nothing is cached.
 */
#include "forecast/ui/lunarcalendar.h"

#include "forecast/lunar.h"
#include "widgets/qtext.h"

#include <QPainter>
#include <QTextCharFormat>

namespace numpick {

LunarCell lunarCell(QDate date)
{
    const auto lunar = lunarDate({date.year(), date.month(), date.day()});
    // The default cell has empty text and kind Day, so the day number is still painted, with
    // nothing under it.
    if (!lunar)
        return {};
    if (lunar->day != 1)
        return {qs(lunarDayName(lunar->day)), LunarCellKind::Day};
    // Tested before the new year, so the start of a leap first month counts as a leap month and
    // gets no new year colours.
    if (lunar->leapMonth)
        return {qs(lunarMonthName(lunar->month, true)), LunarCellKind::LeapMonthStart};
    return {qs(lunarMonthName(lunar->month, false)),
            lunar->month == 1 ? LunarCellKind::NewYear : LunarCellKind::MonthStart};
}

LunarCalendarWidget::LunarCalendarWidget(QWidget* parent) : QCalendarWidget(parent)
{
    setObjectName(QStringLiteral("LunarCalendar"));
    setGridVisible(true);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setFirstDayOfWeek(Qt::Sunday);
    // Two lines per day need taller cells than the plain calendar's.
    setMinimumSize(380, 300);
}

void LunarCalendarWidget::paintCell(QPainter* painter, const QRect& rect, QDate date) const
{
    const bool inMonth = date.month() == monthShown() && date.year() == yearShown();
    const bool selected = date == selectedDate();
    const LunarCell cell = lunarCell(date);

    painter->save();
    painter->setClipRect(rect);
    QColor background = palette().color(QPalette::Base);
    if (cell.kind == LunarCellKind::NewYear)
        background = QColor(255, 228, 225);
    // Comes after the new year tint so that the selection wins.
    if (selected)
        background = palette().color(QPalette::Highlight);
    painter->fillRect(rect.adjusted(1, 1, -1, -1), background);
    if (date == QDate::currentDate() && !selected) {
        painter->setPen(QPen(palette().color(QPalette::Highlight), 1));
        // A one-pixel pen draws one pixel past the right and bottom, hence -2 here: in a cell 50
        // wide from 0, fill and outline both end at 48.
        painter->drawRect(rect.adjusted(1, 1, -2, -2));
    }

    // Qt counts Monday as 1 and Sunday as 7, whichever day the first column shows.
    const bool weekend = date.dayOfWeek() >= 6;
    QColor dayColour = selected ? palette().color(QPalette::HighlightedText)
                                : (weekend ? QColor(200, 0, 0) : palette().color(QPalette::Text));
    if (!inMonth)
        dayColour.setAlpha(90);
    QColor lunarColour = selected ? palette().color(QPalette::HighlightedText) : QColor(110, 110, 110);
    switch (cell.kind) {
    case LunarCellKind::NewYear:
        if (!selected)
            lunarColour = QColor(200, 0, 0);
        break;
    case LunarCellKind::LeapMonthStart:
        if (!selected)
            lunarColour = QColor(140, 60, 170);
        break;
    case LunarCellKind::MonthStart:
        if (!selected)
            lunarColour = QColor(0, 110, 50);
        break;
    case LunarCellKind::Day:
        break;
    }
    if (!inMonth)
        lunarColour.setAlpha(90);

    // For a cell 40 high from 0, upper covers 1 to 22 and lower 22 to 38.
    const QRect upper(rect.left(), rect.top() + 1, rect.width(), rect.height() * 11 / 20);
    const QRect lower(rect.left(), upper.bottom(), rect.width(), rect.bottom() - upper.bottom());
    QFont dayFont = font();
    dayFont.setBold(cell.kind == LunarCellKind::NewYear);
    painter->setFont(dayFont);
    painter->setPen(dayColour);
    painter->drawText(upper, Qt::AlignHCenter | Qt::AlignBottom, QString::number(date.day()));

    QFont small = font();
    // A 9 point font gives 7.2; a 7 point one would give 5.6 and is held at 6.
    small.setPointSizeF(std::max(6.0, font().pointSizeF() * 0.8));
    small.setBold(cell.kind != LunarCellKind::Day);
    painter->setFont(small);
    painter->setPen(lunarColour);
    painter->drawText(lower, Qt::AlignHCenter | Qt::AlignTop, cell.text);
    painter->restore();
}

} // namespace numpick
