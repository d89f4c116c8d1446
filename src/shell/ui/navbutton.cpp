/*
 * Draws a picture button whose look follows from three states: selected by the program, held down
 * by the mouse, or under the pointer. Changes of state only ask for a repaint, and the paint
 * handler then works out the look and fetches its picture.
 */
#include "shell/ui/navbutton.h"

#include <QPainter>

namespace numpick {

NavButton::NavButton(NavIcon icon, const QString& caption, QWidget* parent)
    : QAbstractButton(parent),
      icon_(icon),
      caption_(caption)
{
    setObjectName(QStringLiteral("NavButton_") + caption);
    setFixedSize(48, 48);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(caption);
}

void NavButton::setSelected(bool on)
{
    if (selected_ == on)
        return;
    selected_ = on;
    update();
}

ButtonLook NavButton::look() const
{
    // Pressed wins over hot and ignores the enabled state, so a disabled button can still look
    // pressed but not hot.
    if (selected_ || isDown())
        return ButtonLook::Pressed;
    return hot_ && isEnabled() ? ButtonLook::Hot : ButtonLook::Normal;
}

void NavButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!isEnabled())
        p.setOpacity(0.45);
    // Each picture is drawn the first time it is shown, not at start-up.
    QPixmap& picture = pictures_[int(look())];
    if (picture.isNull())
        picture = navPixmap(icon_, look());
    p.drawPixmap(0, 0, picture);
}

void NavButton::enterEvent(QEnterEvent*)
{
    hot_ = true;
    update();
    emit hovered();
}

void NavButton::leaveEvent(QEvent*)
{
    hot_ = false;
    update();
}

void NavButton::mouseMoveEvent(QMouseEvent* e)
{
    // Mouse tracking makes these moves arrive with no button held.
    emit hovered();
    QAbstractButton::mouseMoveEvent(e);
}

} // namespace numpick
