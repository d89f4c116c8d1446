/*
 * Holds the colours of the looks and puts a look on a window. themeColours gives the colours for
 * parts painted by hand, themeStyleSheet the rules for the widgets, and applyTheme sets those
 * rules and has the window repainted. Both take the page background from the same scheme row, so
 * painted and styled areas match.
 */
#include "widgets/themes.h"

#include <QWidget>

namespace numpick {
namespace {

// The rows below are filled by position, so the order of these fields must stay that of the
// strings in kSchemes.
struct Scheme {
    const char* window; // page background
    const char* panel; // group box fill
    const char* border; // frames
    const char* accent; // titles, selection
    const char* buttonTop;
    const char* buttonBottom;
    const char* buttonHover;
    const char* buttonDown;
    const char* header;
    const char* text;
};

// themeStyleSheet indexes this with the look's number, and themeColours takes rows 1, 2 and 3 for
// Blue, Green and Silver, so the enum's values and the rows must agree. Row 0 holds null pointers
// and is not read.
constexpr Scheme kSchemes[4] = {
    {},
    {"#e6eefa", "#f3f7fd", "#7d9fd3", "#2456a6", "#fbfdff", "#cfdff6", "#e2edfc", "#b7cdee", "#d3e2f6", "#102440"},
    {"#e7f4e6", "#f3faf2", "#78b878", "#24702f", "#fcfffb", "#cfeacd", "#e1f3df", "#b8deb5", "#d3ecd1", "#123218"},
    {"#ededf0", "#f7f7f9", "#9c9ca8", "#4a4a5c", "#ffffff", "#dcdce2", "#ececf0", "#c8c8d0", "#dedee4", "#202028"},
};

} // namespace

// In Blue and Green the lower title colour is the scheme's accent written out: #2456a6 is 36, 86,
// 166. A change to one needs the other changed by hand.
ThemeColours themeColours(ThemeStyle look)
{
    switch (look) {
    case ThemeStyle::Blue:
        return {QColor(74, 122, 196), QColor(36, 86, 166), QColor(kSchemes[1].window)};
    case ThemeStyle::Green:
        return {QColor(84, 160, 92), QColor(36, 112, 47), QColor(kSchemes[2].window)};
    case ThemeStyle::Silver:
        return {QColor(150, 150, 162), QColor(96, 96, 110), QColor(kSchemes[3].window)};
    case ThemeStyle::Standard:
        break;
    }
    // Reached by Standard and by a value outside the enum.
    return {QColor(70, 112, 180), QColor(38, 78, 146), QColor(236, 240, 246)};
}

QString themeStyleSheet(ThemeStyle look)
{
    if (look == ThemeStyle::Standard)
        return {};
    const Scheme& s = kSchemes[int(look)];
    // The first arg call fills %1 to %9 in one pass and leaves %10 for the second. The # selectors
    // match object names, so renaming those widgets loses their background. The pressed rule
    // stands after the hover rule because the later one wins when both match, as they do for a
    // button held down under the mouse.
    return QStringLiteral(
               "QLabel#PageBackground { background: %1; }"
               "QStackedWidget#PageArea { background: %1; }"
               "QGroupBox { background: %2; border: 1px solid %3; border-radius: 4px; margin-top: 10px; color: %10; }"
               "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; color: %4; }"
               "QPushButton { color: %10; border: 1px solid %3; border-radius: 3px; padding: 2px 6px;"
               " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %5, stop:1 %6); }"
               "QPushButton:hover { background: %7; }"
               "QPushButton:pressed, QPushButton:checked { background: %8; }"
               "QPushButton:disabled { color: #9098a0; }"
               "QLineEdit, QPlainTextEdit, QTextEdit {"
               " background: white; color: %10; border: 1px solid %3; selection-background-color: %4;"
               " selection-color: white; }"
               "QTableView { background: white; gridline-color: %3; selection-background-color: %4;"
               " border: 1px solid %3; }"
               "QHeaderView::section { background: %9; color: %10; border: 1px solid %3; padding: 2px; }"
               "QCheckBox, QRadioButton, QLabel { color: %10; }"
               "QProgressBar { border: 1px solid %3; border-radius: 3px; background: white; text-align: center; }"
               "QProgressBar::chunk { background: %4; }"
               "QToolTip { color: black; background: #ffffe1; border: 1px solid %3; }")
        .arg(QLatin1String(s.window), QLatin1String(s.panel), QLatin1String(s.border), QLatin1String(s.accent),
             QLatin1String(s.buttonTop), QLatin1String(s.buttonBottom), QLatin1String(s.buttonHover),
             QLatin1String(s.buttonDown), QLatin1String(s.header))
        .arg(QLatin1String(s.text));
}

void applyTheme(QWidget* window, ThemeStyle look)
{
    // The standard look gives an empty sheet, which takes off the rules of an earlier scheme.
    window->setStyleSheet(themeStyleSheet(look));
    window->setProperty("numpickLook", int(look));
    // Only schedules a repaint, so the sheet and the property are both in place when painting
    // happens.
    window->update();
}

} // namespace numpick
