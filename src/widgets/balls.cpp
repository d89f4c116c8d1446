/*
 * Draws the number balls and the grey killed ball, and keeps each finished picture in a cache. A
 * request looks in its cache first, then in the picture book, and is painted here only when both
 * lack it. Painting a number starts from a blank ball cached per colour and size, then adds the
 * digits. The caches are plain statics without a lock, and QPixmap belongs to the GUI thread, so
 * calls must come from there.
 */
#include "widgets/balls.h"

#include "widgets/picturebook.h"

#include <QHash>
#include <QPainter>
#include <QRadialGradient>

namespace numpick {

QColor waveColour(WaveColour wave)
{
    switch (wave) {
    case WaveColour::Red:
        return QColor(222, 40, 40);
    case WaveColour::Blue:
        return QColor(30, 96, 214);
    case WaveColour::Green:
        return QColor(20, 150, 60);
    }
    return Qt::gray;
}

namespace {

QRectF discRect(int size)
{
    // Centred in the square: size 36 gives a disc 20.16 wide with a margin of 7.92 on each side.
    const double d = size * 0.56;
    return {(size - d) / 2, (size - d) / 2, d, d};
}

// The shaded ball with its white disc, the same for every Number of a
// colour: drawn once per colour and size, the digits go on a copy.
QPixmap drawBall(const QColor& base, int size, bool killed)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // One pixel in from the edge, so the smoothed outline is not cut off.
    const QRectF outer(1, 1, size - 2, size - 2);
    // The gradient's centre sits up and to the left, which places the highlight there.
    QRadialGradient shade(outer.center() - QPointF(size * 0.18, size * 0.2), size * 0.62);
    shade.setColorAt(0, base.lighter(killed ? 110 : 165));
    shade.setColorAt(0.7, base);
    shade.setColorAt(1, base.darker(killed ? 115 : 150));
    p.setPen(QPen(base.darker(killed ? 120 : 170), 1));
    p.setBrush(shade);
    p.drawEllipse(outer);
    if (killed)
        return pm;
    // A white disc carries the digits so that they stay dark and readable
    // on every wave colour.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawEllipse(discRect(size));
    return pm;
}

QPixmap blankBall(const QColor& colour, int size)
{
    static QHash<QPair<QRgb, int>, QPixmap> cache;
    const QPair<QRgb, int> key(colour.rgb(), size);
    auto it = cache.constFind(key);
    if (it == cache.constEnd())
        it = cache.insert(key, drawBall(colour, size, false));
    return *it;
}

QPixmap numberedBall(const QColor& colour, const QString& label, int size)
{
    QPixmap pm = blankBall(colour, size);
    // The copy gets pixels of its own, so the digits never reach the cached blank ball.
    pm.detach();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Arial")});
    f.setBold(true);
    // Size 36 gives 12 pixel digits; below size 24 the minimum of 8 takes over.
    f.setPixelSize(std::max(8, int(size * 0.34)));
    p.setFont(f);
    p.setPen(QColor(30, 30, 30));
    p.drawText(discRect(size), Qt::AlignCenter, label);
    return pm;
}

} // namespace

QPixmap ballPixmap(int number, int size)
{
    static QHash<quint64, QPixmap> cache;
    // Number in the upper 32 bits, size in the lower, so no two pairs share a key.
    const quint64 key = quint64(number) << 32 | quint32(size);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    QPixmap pm;
    if (auto built = bookPixmap(PictureKind::Ball, number, size))
        pm = *built;
    else
        pm = numberedBall(isNumber(number) ? waveColour(waveOf(number)) : QColor(160, 160, 160),
                          QString::number(number), size);
    cache.insert(key, pm);
    return pm;
}

QPixmap killedPixmap(int size)
{
    static QHash<int, QPixmap> cache;
    auto it = cache.constFind(size);
    if (it != cache.constEnd())
        return *it;
    // The killed picture has no Number, so the book is asked with 0 in its place.
    auto built = bookPixmap(PictureKind::Killed, 0, size);
    const QPixmap pm = built ? *built : drawBall(QColor(222, 222, 222), size, true);
    cache.insert(size, pm);
    return pm;
}

} // namespace numpick
