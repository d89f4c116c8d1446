/*
 * Builds the program's fonts from ordered family lists, of which Qt uses the first family it
 * finds. One helper makes them all, and the application font is the default for widgets that set
 * none of their own.
 */
#include "widgets/fonts.h"

#include <QApplication>
#include <QStringList>

namespace numpick {
namespace {

QFont withFamilies(const QStringList& families, double pointSize)
{
    QFont f;
    f.setFamilies(families);
    // Zero or a negative size is not valid for Qt, so the default font's size stays.
    if (pointSize > 0)
        f.setPointSizeF(pointSize);
    return f;
}

} // namespace

QFont songFont(double pointSize)
{
    // The same font may be registered under its English or its Chinese name, so both are listed.
    return withFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("Noto Serif CJK SC"),
                         QStringLiteral("Noto Sans CJK SC")},
                        pointSize);
}

QFont songMonoFont(double pointSize)
{
    return withFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("Noto Sans Mono CJK SC")},
                        pointSize);
}

QFont heiFont(double pointSize)
{
    return withFamilies({QStringLiteral("SimHei"), QStringLiteral("黑体"), QStringLiteral("Noto Sans CJK SC")},
                        pointSize);
}

void installApplicationFont(QApplication& app)
{
    app.setFont(withFamilies(
        {QStringLiteral("Microsoft YaHei"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("SimSun")}, 9));
}

} // namespace numpick
