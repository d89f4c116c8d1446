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

// The navigation pictures; the picture book keeps them by this number.
enum class NavIcon { Home, Stats, Forecast, Live, Memo, History, Reference, Settings, Help, None };
// 48 × 48.
QPixmap navPixmap(NavIcon icon, ButtonLook look);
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
