/*
 * Paints the picking page's special widgets by hand where the stock Qt drawing is not wanted.
 * NumberButton shows a stored pixmap that changes with its killed state. CountLabel and PanelGroup
 * use their own drawing only while the window has no style sheet, and otherwise fall back to their
 * Qt base classes. KillKeepEdit adjusts its viewport margin so that no line is cut in half.
 */
#include "picking/ui/panelwidgets.h"

#include "picking/arrangement.h"
#include "widgets/balls.h"
#include "widgets/picturebook.h"
#include "widgets/themes.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <iterator>

namespace numpick {

NumberButton::NumberButton(int number, QWidget* parent) : QAbstractButton(parent), number_(number)
{
    // The number is padded to two digits, so number 7 is named H07.
    setObjectName(QStringLiteral("H%1").arg(number, 2, 10, QLatin1Char('0')));
    picture_ = ballPixmap(number, kPanelButtonSize);
    setCursor(Qt::PointingHandCursor);
}

void NumberButton::setKilled(bool killed)
{
    // The page calls this for every button after each change of the panel, so an unchanged state
    // must not fetch a pixmap or repaint.
    if (killed == killed_)
        return;
    killed_ = killed;
    picture_ = killed ? killedPixmap(kPanelButtonSize) : ballPixmap(number_, kPanelButtonSize);
    update();
}

QSize NumberButton::sizeHint() const
{
    return {kPanelButtonSize, kPanelButtonSize};
}

void NumberButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
    if (hasFocus()) {
        // A one-pixel pen draws one pixel beyond the rectangle's width and height, so the
        // rectangle is shrunk by one to keep the right and bottom dots inside the button.
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

CountLabel::CountLabel(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("CountLabel"));
    // The size is taken from the zodiac arrangement once; a change of arrangement only moves the
    // label. The prepared picture is used only when it matches this size.
    resize(countLabelRect(PanelLayout::Zodiac).width, countLabelRect(PanelLayout::Zodiac).height);
    QFont f = font();
    f.setPointSize(11);
    f.setBold(true);
    setFont(f);
}

QString CountLabel::textFor(int count)
{
    return QStringLiteral("号码数：%1码").arg(count);
}

QColor CountLabel::bookBackground()
{
    return themeColours(ThemeStyle::Standard).window;
}

void CountLabel::paintEvent(QPaintEvent* e)
{
    // The book's picture holds the window's own background in the standard
    // look; a colour look's style sheet paints background and text itself.
    if (isEnabled() && window() != this && window()->styleSheet().isEmpty() && styleSheet().isEmpty() &&
        text() == textFor(kNumberCount)) {
        // The picture is looked up by text colour, background and resolution. If there is none, or
        // its size differs from the label's, the label paints itself as usual.
        const auto built = bookPixmap(PictureKind::CountText, int(palette().color(QPalette::WindowText).rgba()),
                                      int(bookBackground().rgba()), logicalDpiY());
        if (built && built->size() == size()) {
            QPainter(this).drawPixmap(0, 0, *built);
            return;
        }
    }
    QLabel::paintEvent(e);
}

void PanelGroup::paintFrame(QPainter& p, const QSize& size, const QColor& colour)
{
    // A line of one pixel centred on a pixel row covers that row whole, so
    // the straight runs are plain fills; only the corners need the
    // antialiased stroke, and a small rounded rectangle with the same corner
    // leaves there exactly what the whole outline leaves.
    constexpr int kCorner = 4; // the radius and the pixel it spills into
    constexpr int kSmall = 8;
    constexpr int kTop = 7;
    const int w = size.width();
    const int h = size.height();
    // The half-pixel inset centres the line on pixels. A group of 100 by 50 gets an outline from
    // (0.5, 7.5) to (99.5, 49.5).
    const QRectF outline = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, kTop + 0.5, -0.5, -0.5);
    // Each small rectangle shares one corner with the outline, and the clip square of the same
    // index keeps only that corner's 4 by 4 pixels. At width 100 the top right one spans x 91.5 to
    // 99.5, of which pixels 96 to 99 are kept.
    const QRectF corners[] = {
        {outline.left(), outline.top(), kSmall, kSmall},
        {outline.right() - kSmall, outline.top(), kSmall, kSmall},
        {outline.left(), outline.bottom() - kSmall, kSmall, kSmall},
        {outline.right() - kSmall, outline.bottom() - kSmall, kSmall, kSmall},
    };
    const QRect squares[] = {
        {0, kTop, kCorner, kCorner},
        {w - kCorner, kTop, kCorner, kCorner},
        {0, h - kCorner, kCorner, kCorner},
        {w - kCorner, h - kCorner, kCorner, kCorner},
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colour);
    p.setBrush(Qt::NoBrush);
    for (size_t i = 0; i < std::size(corners); ++i) {
        p.save();
        // Intersecting keeps the clip the caller has set, such as the gap paintEvent() leaves for
        // the caption.
        p.setClipRect(squares[i], Qt::IntersectClip);
        p.drawRoundedRect(corners[i], 3, 3);
        p.restore();
    }
    p.restore();
    // The straight runs fill exactly what lies between the corner squares. For 100 by 50 the top
    // line covers x 4 to 95 and the sides cover y 11 to 45, so no pixel is painted twice.
    p.fillRect(QRect(kCorner, kTop, w - 2 * kCorner, 1), colour);
    p.fillRect(QRect(kCorner, h - 1, w - 2 * kCorner, 1), colour);
    p.fillRect(QRect(0, kTop + kCorner, 1, h - kTop - 2 * kCorner), colour);
    p.fillRect(QRect(w - 1, kTop + kCorner, 1, h - kTop - 2 * kCorner), colour);
}

void PanelGroup::paintEvent(QPaintEvent* e)
{
    if (!window()->styleSheet().isEmpty()) {
        QGroupBox::paintEvent(e);
        return;
    }
    QPainter p(this);
    const QFontMetrics fm = fontMetrics();
    // The rectangle is 4 pixels wider than the text, 2 on each side. Taking it out of the clip
    // interrupts the frame line behind the caption, and drawing the text needs the clip restored
    // first.
    const QRect caption(8, 0, fm.horizontalAdvance(title()) + 4, fm.height());
    p.save();
    p.setClipRegion(QRegion(rect()) - caption);
    paintFrame(p, size(), QColor(0xb8, 0xbc, 0xc4));
    p.restore();
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(caption.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, title());
}

void KillKeepEdit::showWholeLines(bool on)
{
    if (!on) {
        setViewportMargins(0, 0, 0, 0);
        return;
    }
    const QTextLayout* first = document()->firstBlock().layout();
    // Uses the height of the first line as laid out, and falls back to the font's line spacing
    // when there is no layout yet.
    const int line = first && first->lineCount() > 0 ? qCeil(first->lineAt(0).height()) : fontMetrics().lineSpacing();
    const int margin = qCeil(document()->documentMargin());
    const int inner = height() - 2 * frameWidth();
    // Lines follow one another from the top margin down.
    const int lines = std::max(1, (inner - margin) / line);
    setViewportMargins(0, 0, 0, std::max(0, inner - margin - lines * line));
}

} // namespace numpick
