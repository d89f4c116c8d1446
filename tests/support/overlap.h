#pragma once
// Whether controls of a page lie over one another: every pair of shown
// controls side by side in the page, or in one of its group boxes. A hint,
// which shows over everything for a moment, and the page's background
// picture, which lies under everything, are no such controls. And whether a
// group's controls stay inside its frame.
#include "widgets/hintlabel.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionGroupBox>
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

// "Group / Control" for each shown control of a group box that is not
// wholly inside the box's frame: one lying on the frame's line breaks it.
inline QStringList controlsOverGroupFrames(const QWidget* root)
{
    QStringList out;
    for (const QGroupBox* group : root->findChildren<QGroupBox*>()) {
        if (!group->isVisibleTo(root))
            continue;
        // As QGroupBox itself sets it up for its style.
        QStyleOptionGroupBox opt;
        opt.initFrom(group);
        opt.text = group->title();
        opt.lineWidth = 1;
        opt.midLineWidth = 0;
        opt.textAlignment = group->alignment();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (group->isFlat())
            opt.features |= QStyleOptionFrame::Flat;
        const QRect frame = group->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, group);
        const QRect inside = frame.adjusted(1, 1, -1, -1);
        for (const QWidget* w : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->isHidden() && !inside.contains(w->geometry()))
                out << group->title() + QStringLiteral(" / ") + controlName(w);
    }
    return out;
}

} // namespace numpick::test
