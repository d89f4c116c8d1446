#pragma once
// The four looks of the window: the platform's own and three colour schemes.
#include "settings/settings.h"

#include <QColor>
#include <QString>

class QWidget;

namespace numpick {

struct ThemeColours {
    QColor titleTop, titleBottom; // the painted title bar
    QColor window; // client area behind the pages
};

ThemeColours themeColours(ThemeStyle look);
// One style sheet for the whole window; empty for the standard look.
QString themeStyleSheet(ThemeStyle look);
void applyTheme(QWidget* window, ThemeStyle look);

} // namespace numpick
