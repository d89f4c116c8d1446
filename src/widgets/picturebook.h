#pragma once
// Pictures drawn by the build (bin/render_pictures runs the same drawing
// code), so that the first paint copies pixels instead of loading fonts and
// drawing. A picture the book lacks is drawn as before.
#include <QPixmap>
#include <QtGlobal>

#include <optional>
#include <span>

namespace numpick {

enum class PictureKind { Ball, Killed, Nav, TitleButton, TitleText, CountText };

// One picture: premultiplied ARGB32 pixels, row after row.
struct BookPicture {
    PictureKind kind;
    // Ball: the Number; Nav: the button; TitleButton: 1 for close; TitleText:
    // the title bar's top colour (QRgb); CountText: the text colour.
    int a;
    // Ball, Killed: the size; Nav: the look; TitleButton: 1 when hovered;
    // TitleText: the bottom colour; CountText: the background colour.
    int b;
    // Text in a point size: the resolution (dots per inch) it was drawn at;
    // 0 for the others.
    int dpi;
    int width;
    int height;
    const quint32* pixels;
};

// The book stays in use for the rest of the process; its pixels are not copied.
void installPictureBook(std::span<const BookPicture> book);
std::optional<QPixmap> bookPixmap(PictureKind kind, int a, int b, int dpi = 0);
// The book the build drew (library numpick_picture_book, made by
// bin/render_pictures).
std::span<const BookPicture> builtPictureBook();

} // namespace numpick
