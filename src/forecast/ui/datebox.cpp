#include "forecast/ui/datebox.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace numpick {
namespace {

constexpr int kWidth[] = {4, 2, 2};
const QString kFormat = QStringLiteral("yyyy年M月d日 dddd");

QDateTimeEdit::Section qtSection(DateBox::Part part)
{
    switch (part) {
    case DateBox::Year:
        return QDateTimeEdit::YearSection;
    case DateBox::Month:
        return QDateTimeEdit::MonthSection;
    case DateBox::Day:
        break;
    }
    return QDateTimeEdit::DaySection;
}

// Where each part stands in a text of kFormat: [begin, end).
std::pair<int, int> partSpan(const QString& text, DateBox::Part part)
{
    const int year = int(text.indexOf(QChar(u'年')));
    const int month = int(text.indexOf(QChar(u'月')));
    const int day = int(text.indexOf(QChar(u'日')));
    switch (part) {
    case DateBox::Year:
        return {0, year};
    case DateBox::Month:
        return {year + 1, month};
    case DateBox::Day:
        break;
    }
    return {month + 1, day};
}

QDate withPart(QDate d, DateBox::Part part, int value)
{
    const int year = part == DateBox::Year ? value : d.year();
    const int month = part == DateBox::Month ? value : d.month();
    const int lastDay = QDate(year, month, 1).daysInMonth();
    const int day = part == DateBox::Day ? value : std::min(d.day(), lastDay);
    return day <= lastDay ? QDate(year, month, day) : QDate();
}

} // namespace

DateBox::DateBox(QWidget* parent) : QDateEdit(parent)
{
    setLocale(QLocale(QLocale::Chinese, QLocale::China));
    setDisplayFormat(kFormat);
    lineEdit()->installEventFilter(this);
}

QString DateBox::textFromDateTime(const QDateTime& dateTime) const
{
    QString text = locale().toString(dateTime.date(), kFormat);
    if (!typed_.isEmpty()) {
        const auto [begin, end] = partSpan(text, part_);
        text.replace(begin, end - begin, typed_);
    }
    return text;
}

void DateBox::showText()
{
    // Written past the spin box's own parsing: a part being typed is not a
    // date yet.
    QLineEdit* edit = lineEdit();
    const QSignalBlocker blocker(edit);
    edit->setText(textFromDateTime(dateTime()));
    const auto [begin, end] = partSpan(edit->text(), part_);
    edit->setSelection(begin, end - begin);
}

void DateBox::selectPart(Part part)
{
    typed_.clear();
    part_ = part;
    setCurrentSection(qtSection(part));
    showText();
}

void DateBox::dropTyping()
{
    if (typed_.isEmpty())
        return;
    typed_.clear();
    showText();
}

bool DateBox::startsYearInRange(const QString& digits) const
{
    int scale = 1;
    for (auto i = digits.size(); i < kWidth[Year]; ++i)
        scale *= 10;
    const int low = digits.toInt() * scale;
    return low <= maximumDate().year() && low + scale - 1 >= minimumDate().year();
}

void DateBox::typeDigit(int digit)
{
    QString typed = typed_ + QChar(u'0' + digit);
    if (typed.size() > kWidth[part_])
        typed = QString(QChar(u'0' + digit));
    const QDate first = minimumDate();
    const QDate last = maximumDate();
    if (part_ == Year) {
        // Digits that no year of the range begins with are not taken.
        if (!startsYearInRange(typed))
            typed = QString(QChar(u'0' + digit));
        if (!startsYearInRange(typed))
            return;
        typed_ = typed;
        if (typed.size() == kWidth[Year]) {
            typed_.clear();
            setDate(std::clamp(withPart(date(), Year, typed.toInt()), first, last));
        }
        showText();
        return;
    }
    const int limit = part_ == Month ? 12 : date().daysInMonth();
    if (typed.toInt() > limit)
        typed = QString(QChar(u'0' + digit));
    typed_.clear();
    const int value = typed.toInt();
    if (value > 0) {
        const QDate d = withPart(date(), part_, value);
        if (d.isValid())
            setDate(std::clamp(d, first, last));
    }
    // A part stays open while a further digit can still make it longer.
    if (typed.size() < kWidth[part_] && value * 10 <= limit)
        typed_ = typed;
    showText();
}

void DateBox::keyPressEvent(QKeyEvent* e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_Left:
            selectPart(Part(std::max(int(part_) - 1, int(Year))));
            return;
        case Qt::Key_Right:
            selectPart(Part(std::min(int(part_) + 1, int(Day))));
            return;
        case Qt::Key_Home:
            selectPart(Year);
            return;
        case Qt::Key_End:
            selectPart(Day);
            return;
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            dropTyping();
            return;
        default:
            break;
        }
        const QString text = e->text();
        if (text.size() == 1 && text[0].isDigit()) {
            typeDigit(text[0].digitValue());
            return;
        }
        if (text.size() == 1 && text[0].isPrint()) {
            // A separator moves on, as in the other date pickers.
            if (text == QLatin1String("-") || text == QLatin1String("/") || text == QLatin1String(".") ||
                text == QStringLiteral("年") || text == QStringLiteral("月"))
                selectPart(Part(std::min(int(part_) + 1, int(Day))));
            return;
        }
    }
    dropTyping();
    watchPopup();
    QDateEdit::keyPressEvent(e);
    if (hasFocus() && e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab)
        selectPart(part_);
}

DateBox::Part DateBox::partAt(int cursor) const
{
    const QString text = lineEdit()->text();
    if (cursor <= partSpan(text, Year).second)
        return Year;
    if (cursor <= partSpan(text, Month).second)
        return Month;
    return Day;
}

void DateBox::watchPopup()
{
    if (!calendarPopup())
        return;
    QWidget* popup = calendarWidget()->window();
    if (popup == watchedPopup_ || popup == window())
        return;
    watchedPopup_ = popup;
    popup->installEventFilter(this);
}

void DateBox::mousePressEvent(QMouseEvent* e)
{
    dropTyping();
    watchPopup();
    QDateEdit::mousePressEvent(e);
}

void DateBox::focusInEvent(QFocusEvent* e)
{
    QDateEdit::focusInEvent(e);
    if (e->reason() != Qt::MouseFocusReason)
        selectPart(e->reason() == Qt::BacktabFocusReason ? Day : Year);
}

void DateBox::focusOutEvent(QFocusEvent* e)
{
    // An unfinished year is dropped before the spin box reads its text.
    dropTyping();
    QDateEdit::focusOutEvent(e);
}

bool DateBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == watchedPopup_ && event->type() == QEvent::Show)
        keepPopupInsideWindow(watchedPopup_);
    if (watched == lineEdit()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The edit places the caret; the part under it is then
            // selected whole.
            dropTyping();
            static_cast<QObject*>(lineEdit())->event(event);
            selectPart(partAt(lineEdit()->cursorPosition()));
            return true;
        case QEvent::MouseMove:
            // No dragging a selection across parts.
            return static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
        case QEvent::MouseButtonRelease:
            static_cast<QObject*>(lineEdit())->event(event);
            selectPart(part_);
            return true;
        default:
            break;
        }
    }
    return QDateEdit::eventFilter(watched, event);
}

void DateBox::keepPopupInsideWindow(QWidget* popup)
{
    const QWidget* host = window();
    const QRect area(host->mapToGlobal(QPoint(0, 0)), host->size());
    QRect r = popup->frameGeometry();
    if (r.right() > area.right())
        r.moveRight(area.right());
    if (r.left() < area.left())
        r.moveLeft(area.left());
    if (r.bottom() > area.bottom()) {
        // Above the box when there is no room below it.
        const QPoint boxTop = mapToGlobal(QPoint(0, 0));
        r.moveBottom(boxTop.y() - 1);
    }
    if (r.top() < area.top())
        r.moveTop(area.top());
    popup->move(r.topLeft());
}

} // namespace numpick
