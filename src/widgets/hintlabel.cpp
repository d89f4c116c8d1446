/*
 * Shows a message above its sibling widgets until a timer hides it.
 */
#include "widgets/hintlabel.h"

namespace numpick {

HintLabel::HintLabel(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
    // Hidden explicitly, so the parent's show() does not bring up an empty label.
    hide();
}

void HintLabel::showHint(const QString& text, int milliseconds)
{
    setText(text);
    show();
    raise();
    timer_.start(milliseconds);
}

} // namespace numpick
