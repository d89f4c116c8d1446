#pragma once
// Whether controls of a page lie over one another: every pair of shown
// controls side by side in the page, or in one of its group boxes. A hint,
// which shows over everything for a moment, and the page's background
// picture, which lies under everything, are no such controls.
#include "widgets/hintlabel.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace numpick::test {

inline QString controlName(const QWidget* w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(w))
        text = label->text();
    else if (auto* button = qobject_cast<const QAbstractButton*>(w))
        text = button->text();
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + text;
}

// "A / B" for each pair that overlaps.
inline QStringList overlappingControls(const QWidget* root)
{
    QList<const QWidget*> containers{root};
    for (const QGroupBox* group : root->findChildren<QGroupBox*>())
        if (group->isVisibleTo(root))
            containers << group;
    QStringList out;
    for (const QWidget* container : containers) {
        QList<const QWidget*> shown;
        for (const QWidget* w : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->isHidden() && !qobject_cast<const HintLabel*>(w) &&
                w->objectName() != QLatin1String("PageBackground"))
                shown << w;
        for (qsizetype i = 0; i < shown.size(); ++i)
            for (qsizetype j = i + 1; j < shown.size(); ++j)
                if (shown[i]->geometry().intersects(shown[j]->geometry()))
                    out << controlName(shown[i]) + QStringLiteral(" / ") + controlName(shown[j]);
    }
    return out;
}

} // namespace numpick::test
