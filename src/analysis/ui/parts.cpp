/*
 * Supplies shared outcome colours and window captions, and fills a combo box whose items carry
 * each window as data.
 */
#include "analysis/ui/parts.h"

#include "analysis/analysis.h"

#include <QComboBox>

namespace numpick::analysis {

QColor outcomeColour(bool hit)
{
    return hit ? QColor(0, 160, 64) : QColor(220, 32, 32);
}

QString windowCaption(int window)
{
    return window == kAllDraws ? QStringLiteral("全部") : QStringLiteral("最近%1期").arg(window);
}

void offerWindows(QComboBox* box)
{
    // A position in kWindows, so reordering that list changes the default.
    constexpr int kDefaultWindowIndex = 3; // the last 100 draws
    for (int w : kWindows)
        box->addItem(windowCaption(w), w);
    box->setCurrentIndex(kDefaultWindowIndex);
}

} // namespace numpick::analysis
