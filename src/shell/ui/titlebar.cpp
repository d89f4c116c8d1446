/*
 * Places the minimise and close buttons on the window and lets the user drag it by its top strip.
 * An event filter sees the window's mouse events first: a left press in the strip records the
 * pointer's offset from the window's corner, moves keep that offset, and a release ends the drag.
 * The filter does not swallow these events, so they go on to the window's own handlers.
 */
#include "shell/ui/titlebar.h"

#include "shell/ui/artwork.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace numpick {
namespace {

// A picture button of the title bar with a normal and a hover picture,
// painted by itself: a style sheet per button would load the style sheet
// machinery for the first paint.
class TitleButton : public QAbstractButton {
public:
    TitleButton(bool close, QWidget* parent) : QAbstractButton(parent)
    {
        normal_ = titleButtonPixmap(close, false);
        hover_ = titleButtonPixmap(close, true);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawPixmap(0, 0, underMouse() && isEnabled() ? hover_ : normal_);
    }
    void enterEvent(QEnterEvent* e) override
    {
        // The picture is chosen during painting from underMouse(), so entering needs only a
        // repaint.
        update();
        QAbstractButton::enterEvent(e);
    }
    void leaveEvent(QEvent* e) override
    {
        update();
        QAbstractButton::leaveEvent(e);
    }

private:
    QPixmap normal_, hover_;
};

} // namespace

TitleBar::TitleBar(QWidget* window) : QObject(window), window_(window)
{
    minimise_ = new TitleButton(false, window);
    minimise_->setObjectName(QStringLiteral("TitleMinimise"));
    minimise_->setGeometry(886, 1, 45, 24);
    minimise_->setToolTip(QStringLiteral("最小化"));
    connect(minimise_, &QAbstractButton::clicked, window, [window] { window->setWindowState(Qt::WindowMinimized); });

    close_ = new TitleButton(true, window);
    close_->setObjectName(QStringLiteral("TitleClose"));
    close_->setGeometry(978, 1, 45, 24);
    close_->setToolTip(QStringLiteral("关闭"));
    connect(close_, &QAbstractButton::clicked, window, &QWidget::close);
    window->installEventFilter(this);
}

bool TitleBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        // The title bar moves the frameless window.
        if (e->button() == Qt::LeftButton && e->position().y() < kHeight) {
            dragging_ = true;
            // With the window at (100, 100), a press at (300, 110) stores (200, 10); moving the
            // pointer to (350, 130) then puts the window at (150, 120). Both points are global,
            // since local ones would shift as the window moves.
            dragOffset_ = e->globalPosition().toPoint() - window_->frameGeometry().topLeft();
        }
        break;
    }
    case QEvent::MouseMove:
        if (dragging_)
            window_->move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - dragOffset_);
        break;
    case QEvent::MouseButtonRelease:
        // The release of whichever mouse button ends the drag, not just the left one.
        dragging_ = false;
        break;
    default:
        break;
    }
    return false;
}

} // namespace numpick
