#pragma once
// The window's navigation: one picture button per page table row that has
// a caption, exactly one of them pressed, and the caption label under the
// pressed (or hovered) one.
#include <QObject>

#include <vector>

class QLabel;
class QWidget;

namespace numpick {

class NavButton;

// Where navigation button i stands in the window.
inline constexpr int navButtonX(int i)
{
    return 46 + 50 * i;
}

class Navigation : public QObject {
    Q_OBJECT
public:
    // Makes the buttons and the caption on window, from the page table.
    explicit Navigation(QWidget* window);

    int count() const { return int(buttons_.size()); }
    NavButton* button(int index) const { return buttons_[size_t(index)]; }
    QLabel* caption() const { return caption_; }
    void press(int index);
    // -1 when none is pressed.
    int pressed() const;
    // The caption of a hovered button; refreshCaption puts back the pressed
    // one's.
    void hover(int index);
    void refreshCaption();
    void setEnabled(bool on);

signals:
    // A click on button index.
    void clicked(int index);

private:
    std::vector<NavButton*> buttons_;
    QLabel* caption_ = nullptr;
};

} // namespace numpick
