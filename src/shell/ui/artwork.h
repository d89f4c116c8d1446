#pragma once
// The window's own pictures, drawn in code: navigation icons in three
// states, the title-bar buttons and the window background.
#include "widgets/themes.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

class QPainter;

namespace numpick {

enum class ButtonLook { Normal, Hot, Pressed };

inline constexpr int kNavButtonCount = 9;
// 48 × 48, one icon per navigation button 0..8.
QPixmap navPixmap(int index, ButtonLook look);
// 45 × 24 minimise and close pictures, normal or hovered.
QPixmap titleButtonPixmap(bool close, bool hover);
// Title bar 26 high with icon, title and the three glyphs, a one-pixel frame
// around the client area.
void paintWindowBackground(QPainter& p, const QSize& size, const QString& title, const ThemeColours& colours);
// The program's title as paintWindowBackground draws it in these colours: the
// title bar from the title's left edge to its end.
QImage drawnTitleText(const ThemeColours& colours);
QIcon applicationIcon();

} // namespace numpick
