#pragma once
// The date box's calendar: every day shows its lunar date under the day
// number. The first day of a lunar month shows the month's name instead,
// a leap month's first day is marked with 闰, and the lunar new year is
// highlighted.
#include <QCalendarWidget>
#include <QDate>

namespace numpick {

enum class LunarCellKind { Day, MonthStart, LeapMonthStart, NewYear };

struct LunarCell {
    QString text;
    LunarCellKind kind = LunarCellKind::Day;
};

// What the calendar writes under a day; empty text when ICU cannot tell.
LunarCell lunarCell(QDate date);

class LunarCalendarWidget : public QCalendarWidget {
    Q_OBJECT
public:
    explicit LunarCalendarWidget(QWidget* parent = nullptr);

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
};

} // namespace numpick
