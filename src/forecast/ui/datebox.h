#pragma once
// A date box that edits like the platform's date pickers: a click or an
// arrow key selects a whole part (year, month, day), digits typed replace
// that part, and ← / → move between the parts. Every date it takes stays
// inside its range; a day past the end of a new month becomes the month's
// last day. Its calendar popup opens inside the window that holds the box.
#include <QDateEdit>

namespace numpick {

class DateBox : public QDateEdit {
    Q_OBJECT
public:
    enum Part { Year, Month, Day };

    explicit DateBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QString textFromDateTime(const QDateTime& dateTime) const override;

private:
    void selectPart(Part part);
    void typeDigit(int digit);
    void dropTyping();
    void showText();
    bool startsYearInRange(const QString& digits) const;
    void watchPopup();
    void keepPopupInsideWindow(QWidget* popup);
    Part partAt(int cursor) const;

    Part part_ = Year;
    QString typed_;
    QWidget* watchedPopup_ = nullptr;
};

} // namespace numpick
