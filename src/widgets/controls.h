#pragma once
// The one way a page makes a placed control: a widget with a caption, the
// object name tests and style sheets find it by, and its place on the
// parent. Any widget class whose constructor takes (caption, parent) fits;
// a control without a caption (an input box, a spin box, a web panel) takes
// the form without one, for a class whose constructor takes (parent). A
// control nothing looks for by name passes an empty name.
#include <QRect>
#include <QString>
#include <QWidget>

namespace numpick {

template <class Control> Control* placed(QWidget* parent, const QString& caption, const QString& name, QRect where)
{
    auto* c = new Control(caption, parent);
    c->setObjectName(name);
    c->setGeometry(where);
    return c;
}

template <class Control> Control* placed(QWidget* parent, const QString& name, QRect where)
{
    auto* c = new Control(parent);
    c->setObjectName(name);
    c->setGeometry(where);
    return c;
}

// Controls made on a parent that already shows stay hidden until they are
// shown: this shows its children that were not hidden on purpose, as the
// parent's own show() would have.
inline void showMadeControls(QWidget* parent)
{
    if (!parent->isVisible())
        return;
    for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide) && !w->isWindow())
            w->show();
}

} // namespace numpick
