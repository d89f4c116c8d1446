/*
 * Supplies the window's pictures: navigation icons, title-bar buttons, the window background with
 * its title, and the application icon. navPixmap, titleButtonPixmap and the title text ask the
 * picture book first and draw with QPainter only when it has nothing. The draw helpers work in the
 * 48 × 48 space navPixmap sets up and rely on its pen and antialiasing. drawnTitleText runs
 * paintWindowBackground on an image and cuts the title out, so both use the same text rectangle
 * and flags.
 */
#include "shell/ui/artwork.h"

#include "platform/appinfo.h"
#include "widgets/balls.h"
#include "widgets/fonts.h"
#include "widgets/picturebook.h"

#include <QFontMetrics>
#include <QIconEngine>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <optional>

namespace numpick {
namespace {

const QColor kInk(48, 72, 112);
// Shared by the painting and the cutting out of the title; a picture from the book is placed at
// its top left corner, so moving it affects all three.
const QRect kTitleTextRect(32, 0, 600, 26);
constexpr int kTitleTextFlags = Qt::AlignVCenter | Qt::AlignLeft;

QString titleBarText()
{
    return QString::fromUtf16(kTitleBarText.data(), qsizetype(kTitleBarText.size()));
}

// Sets brushes but no pen, so the shapes are outlined with the pen navPixmap chose.
void drawHome(QPainter& p)
{
    QPainterPath roof;
    roof.moveTo(24, 8);
    roof.lineTo(40, 22);
    roof.lineTo(8, 22);
    roof.closeSubpath();
    p.setBrush(QColor(214, 64, 52));
    p.drawPath(roof);
    p.setBrush(QColor(250, 236, 200));
    p.drawRect(12, 22, 24, 17);
    p.setBrush(QColor(140, 90, 50));
    p.drawRect(21, 28, 7, 11);
}

void drawStats(QPainter& p)
{
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(8, 8, 32, 32);
    const int heights[4] = {10, 18, 14, 24};
    const QColor colours[4] = {QColor(222, 40, 40), QColor(30, 96, 214), QColor(20, 150, 60), QColor(240, 160, 30)};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(colours[i]);
        // Bars stand on a common baseline at y = 37 and step 7 pixels: i = 2 gives x = 25 and a
        // top at 37 - 14 = 23.
        p.drawRect(11 + i * 7, 37 - heights[i], 5, heights[i]);
    }
}

void drawForecast(QPainter& p)
{
    p.setBrush(QColor(255, 255, 255));
    p.drawRoundedRect(9, 11, 30, 27, 3, 3);
    p.setBrush(QColor(214, 64, 52));
    p.drawRect(9, 11, 30, 8);
    p.setPen(QPen(kInk, 2));
    p.drawLine(16, 8, 16, 14);
    p.drawLine(32, 8, 32, 14);
    p.setPen(QPen(kInk, 1.5));
    // Two rows of four dots, at x = 14, 20.5, 27 and 33.5, on y = 25 and 32.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            p.drawPoint(QPointF(14 + c * 6.5, 25 + r * 7));
}

void drawLive(QPainter& p)
{
    p.setBrush(QColor(40, 40, 48));
    p.drawRoundedRect(7, 11, 34, 24, 3, 3);
    p.setBrush(QColor(110, 190, 250));
    p.drawRect(10, 14, 28, 18);
    p.setBrush(QColor(214, 64, 52));
    p.drawEllipse(QPointF(24, 23), 5, 5);
    p.setPen(QPen(kInk, 2));
    p.drawLine(18, 40, 30, 40);
    p.drawLine(24, 35, 24, 40);
}

void drawMemo(QPainter& p)
{
    p.setBrush(QColor(255, 246, 170));
    p.drawRect(11, 7, 26, 34);
    p.setPen(QPen(kInk, 1.5));
    for (int y = 15; y <= 33; y += 6)
        p.drawLine(15, y, 33, y);
    p.setPen(QPen(QColor(214, 64, 52), 3));
    p.drawLine(30, 38, 40, 24);
}

void drawHistory(QPainter& p)
{
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(7, 9, 34, 30);
    p.setBrush(QColor(120, 160, 220));
    p.drawRect(7, 9, 34, 7);
    p.setPen(QPen(kInk, 1));
    // Gives rows at y = 22, 28 and 34; the loop below gives columns at x = 18, 29 and 40, inside
    // the frame that ends at 41.
    for (int y = 22; y < 39; y += 6)
        p.drawLine(7, y, 41, y);
    for (int x = 18; x < 41; x += 11)
        p.drawLine(x, 9, x, 39);
}

// Made of ready ball pictures, so pen and brush play no part; the balls overlap and the later ones
// cover the earlier.
void drawReference(QPainter& p)
{
    p.drawPixmap(6, 16, ballPixmap(1, 20));
    p.drawPixmap(22, 16, ballPixmap(3, 20));
    p.drawPixmap(14, 4, ballPixmap(5, 20));
    p.drawPixmap(14, 28, ballPixmap(8, 18));
}

void drawSettings(QPainter& p)
{
    QPainterPath gear;
    const QPointF c(24, 24);
    for (int i = 0; i < 8; ++i) {
        QPainterPath tooth;
        // A tooth is built around the origin, reaching from 9 to 17 units above it, so its inner
        // end lies within the hub of radius 12 added below.
        tooth.addRect(-4, -17, 8, 8);
        QTransform t;
        // QTransform applies the last call first: the tooth turns about the origin, then moves to
        // the centre. Swapping the calls would swing it around the pixmap's corner.
        t.translate(c.x(), c.y());
        t.rotate(i * 45);
        gear.addPath(t.map(tooth));
    }
    gear.addEllipse(c, 12, 12);
    p.setBrush(QColor(150, 160, 176));
    p.drawPath(gear.simplified());
    p.setBrush(QColor(240, 240, 244));
    p.drawEllipse(c, 5, 5);
}

void drawHelp(QPainter& p)
{
    p.setBrush(QColor(30, 120, 220));
    p.drawEllipse(QPointF(24, 24), 16, 16);
    QFont f = heiFont();
    // A pixel size keeps the glyph fitted to the circle whatever the screen's DPI.
    f.setPixelSize(24);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(8, 8, 32, 32), Qt::AlignCenter, QStringLiteral("?"));
}

} // namespace

QPixmap navPixmap(NavIcon icon, ButtonLook look)
{
    // The enum values are the book's lookup numbers, so reordering NavIcon or ButtonLook would
    // fetch the wrong pictures.
    if (auto built = bookPixmap(PictureKind::Nav, int(icon), int(look)))
        return *built;
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Only the hot and pressed looks get a plate; a normal icon keeps its transparent background.
    if (look != ButtonLook::Normal) {
        QLinearGradient g(0, 0, 0, 48);
        if (look == ButtonLook::Hot) {
            g.setColorAt(0, QColor(255, 255, 255, 230));
            g.setColorAt(1, QColor(200, 222, 250, 230));
        } else {
            g.setColorAt(0, QColor(160, 190, 230));
            g.setColorAt(1, QColor(110, 150, 210));
        }
        p.setPen(QPen(QColor(90, 120, 170), 1));
        p.setBrush(g);
        // The half-pixel inset puts the one-pixel outline on whole pixels, from 0 to 48, so it is
        // neither blurred nor cut off.
        p.drawRoundedRect(QRectF(0.5, 0.5, 47, 47), 6, 6);
    }
    // Shifted after the plate is drawn, so the picture alone moves down and right when pressed.
    if (look == ButtonLook::Pressed)
        p.translate(1, 1);
    // Replaces the plate's pen, which the helpers without a pen of their own would otherwise
    // inherit.
    p.setPen(QPen(kInk, 1.2));
    switch (icon) {
    case NavIcon::Home:
        drawHome(p);
        break;
    case NavIcon::Stats:
        drawStats(p);
        break;
    case NavIcon::Forecast:
        drawForecast(p);
        break;
    case NavIcon::Live:
        drawLive(p);
        break;
    case NavIcon::Memo:
        drawMemo(p);
        break;
    case NavIcon::History:
        drawHistory(p);
        break;
    case NavIcon::Reference:
        drawReference(p);
        break;
    case NavIcon::Settings:
        drawSettings(p);
        break;
    case NavIcon::Help:
        drawHelp(p);
        break;
    case NavIcon::None:
        break;
    }
    return pm;
}

QPixmap titleButtonPixmap(bool close, bool hover)
{
    if (auto built = bookPixmap(PictureKind::TitleButton, int(close), int(hover)))
        return *built;
    QPixmap pm(45, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Without hover the background stays transparent and just the glyph is drawn.
    if (hover)
        p.fillRect(pm.rect(), close ? QColor(220, 50, 40) : QColor(255, 255, 255, 70));
    p.setPen(QPen(hover && close ? Qt::white : QColor(250, 250, 250), 1.4));
    if (close) {
        p.drawLine(QPointF(18, 7), QPointF(27, 16));
        p.drawLine(QPointF(27, 7), QPointF(18, 16));
    } else {
        p.drawLine(QPointF(17, 12), QPointF(28, 12));
    }
    return pm;
}

void paintWindowBackground(QPainter& p, const QSize& size, const QString& title, const ThemeColours& colours)
{
    const QRect all(QPoint(0, 0), size);
    QLinearGradient bar(0, 0, 0, 26);
    bar.setColorAt(0, colours.titleTop);
    bar.setColorAt(1, colours.titleBottom);
    p.fillRect(QRect(0, 0, size.width(), 26), bar);
    // Leaves one pixel free at the left, right and bottom for the frame: at 1024 × 768 it fills x
    // 1 to 1022 and y 26 to 766.
    p.fillRect(QRect(1, 26, size.width() - 2, size.height() - 27), colours.window);
    p.drawPixmap(6, 3, ballPixmap(1, 20));
    // The program's own title comes from the book: its face and size would
    // otherwise be loaded for these few glyphs alone.
    std::optional<QPixmap> built;
    // A title with anything added, such as a lottery name, is drawn as text. The colours are part
    // of the key because the picture includes the bar's gradient, and the DPI because the font
    // size is in points.
    if (title == titleBarText())
        built = bookPixmap(PictureKind::TitleText, int(colours.titleTop.rgba()), int(colours.titleBottom.rgba()),
                           p.device()->logicalDpiY());
    if (built) {
        p.drawPixmap(kTitleTextRect.topLeft(), *built);
    } else {
        p.setFont(heiFont(10));
        p.setPen(Qt::white);
        p.drawText(kTitleTextRect, kTitleTextFlags, title);
    }
    // The minimise and close glyphs lie under their picture buttons; the
    // maximise glyph is greyed, the window has one size.
    p.setPen(QPen(QColor(250, 250, 250), 1.4));
    // 886, 932 and 978 are the left edges of three button cells 46 apart. The offsets within a
    // cell repeat those in titleButtonPixmap, one pixel lower, so a glyph changed there must
    // change here too.
    p.drawLine(QPointF(886 + 17, 13), QPointF(886 + 28, 13));
    p.setPen(QPen(QColor(140, 160, 196), 1.2));
    p.drawRect(QRectF(932 + 17, 7.5, 10, 9));
    p.setPen(QPen(QColor(250, 250, 250), 1.4));
    p.drawLine(QPointF(978 + 18, 8), QPointF(978 + 27, 17));
    p.drawLine(QPointF(978 + 27, 8), QPointF(978 + 18, 17));
    p.setPen(QPen(colours.titleBottom, 1));
    p.setBrush(Qt::NoBrush);
    // Drawn last so no fill covers it; a one-pixel outline extends one past the rectangle's size,
    // hence the reduction by 1 to stay inside the window.
    p.drawRect(all.adjusted(0, 0, -1, -1));
}

QImage drawnTitleText(const ThemeColours& colours)
{
    // Opaque like the window it stands for: text blends by the target's format.
    QImage bar(1024, kTitleTextRect.height(), QImage::Format_RGB32);
    bar.fill(Qt::black);
    QPainter p(&bar);
    // Passes the full window size although the image is only as high as the title bar; what falls
    // below is clipped. The book is asked here as well, so a picture it already holds for these
    // colours and DPI is reused.
    paintWindowBackground(p, QSize(1024, 768), titleBarText(), colours);
    p.end();
    // Two pixels beyond the text's advance take in what its last glyph overhangs.
    const int width =
        QFontMetrics(heiFont(10)).boundingRect(kTitleTextRect, kTitleTextFlags, titleBarText()).width() + 2;
    // The width is capped at the text rectangle: a title measuring 150 gives a 152 × 26 picture,
    // one measuring 620 gives 600 × 26.
    return bar
        .copy(QRect(kTitleTextRect.topLeft(), QSize(std::min(width, kTitleTextRect.width()), kTitleTextRect.height())))
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

namespace {

// Draws each size when the platform first asks for it.
class BallIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The pixmap may be larger or smaller than asked for; drawing into rect scales it to fit.
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // Takes the smallest listed size that covers the shorter side: 40 × 60 gives 48. Beyond
        // 128 no entry matches and the largest stays.
        int best = kSizes.back();
        for (int s : kSizes)
            if (s >= qMin(size.width(), size.height())) {
                best = s;
                break;
            }
        return ballPixmap(1, best);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int s : kSizes)
            sizes.append(QSize(s, s));
        return sizes;
    }
    // The engine holds no state, so a fresh one serves as a copy; the caller owns it.
    QIconEngine* clone() const override { return new BallIconEngine; }

private:
    // Must stay in ascending order: pixmap() stops at the first size that fits and falls back on
    // the last.
    static constexpr std::array<int, 6> kSizes = {16, 24, 32, 48, 64, 128};
};

} // namespace

QIcon applicationIcon()
{
    // QIcon takes ownership of the engine and deletes it.
    return QIcon(new BallIconEngine);
}

} // namespace numpick
