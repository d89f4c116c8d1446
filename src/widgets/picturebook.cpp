/*
 * Keeps a view of the installed pictures and finds one by an exact match of all four keys; nothing
 * is scaled.
 */
#include "widgets/picturebook.h"

#include <QImage>

namespace numpick {
namespace {

std::span<const BookPicture> installed;

} // namespace

void installPictureBook(std::span<const BookPicture> book)
{
    installed = book;
}

std::optional<QPixmap> bookPixmap(PictureKind kind, int a, int b, int dpi)
{
    for (const BookPicture& p : installed) {
        if (p.kind != kind || p.a != a || p.b != b || p.dpi != dpi)
            continue;
        // QImage only wraps the book's pixels, four bytes each; fromImage then makes the pixmap
        // from them.
        const QImage image(reinterpret_cast<const uchar*>(p.pixels), p.width, p.height, p.width * 4,
                           QImage::Format_ARGB32_Premultiplied);
        return QPixmap::fromImage(image);
    }
    return std::nullopt;
}

} // namespace numpick
