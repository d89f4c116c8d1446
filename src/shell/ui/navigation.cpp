/*
 * Builds the row of picture buttons from the page table and keeps one shared caption label under
 * one of them. A click is only passed on as a signal with the button's index; the pressed look
 * changes when press() is called. Hovering moves the label, and refreshCaption() returns it to the
 * pressed button.
 */
#include "shell/ui/navigation.h"

#include "shell/ui/navbutton.h"
#include "shell/ui/pagetable.h"
#include "widgets/qtext.h"

#include <QLabel>

namespace numpick {

Navigation::Navigation(QWidget* window) : QObject(window)
{
    for (int i = 0; i < navigationCount(); ++i) {
        const PageRow& row = pageTable()[size_t(i)];
        auto* b = new NavButton(row.icon, qs(row.caption), window);
        // Button 2 stands at x = 46 + 50 * 2 = 146; 48-pixel buttons leave gaps of 2.
        b->move(navButtonX(i), 34);
        connect(b, &NavButton::clicked, this, [this, i] { emit clicked(i); });
        connect(b, &NavButton::hovered, this, [this, i] { hover(i); });
        buttons_.push_back(b);
    }
    caption_ = new QLabel(window);
    caption_->setObjectName(QStringLiteral("NavCaption"));
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setGeometry(navButtonX(0), 82, 48, 14);
    QFont f = caption_->font();
    f.setPixelSize(12);
    caption_->setFont(f);
}

void Navigation::press(int index)
{
    // An index that matches no button, such as -1, releases them all.
    for (size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setSelected(int(i) == index);
}

int Navigation::pressed() const
{
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isSelected())
            return int(i);
    return -1;
}

void Navigation::hover(int index)
{
    caption_->setText(buttons_[size_t(index)]->caption());
    caption_->move(navButtonX(index), 82);
}

void Navigation::refreshCaption()
{
    if (const int i = pressed(); i >= 0)
        hover(i);
}

void Navigation::setEnabled(bool on)
{
    for (NavButton* b : buttons_)
        b->setEnabled(on);
}

} // namespace numpick
