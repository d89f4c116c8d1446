#pragma once
// A 48 × 48 navigation picture button with normal, hot and pressed pictures.
// "Pressed" is set by the program: exactly one button is pressed at a time.
#include "shell/ui/artwork.h"

#include <QAbstractButton>

namespace numpick {

class NavButton : public QAbstractButton {
    Q_OBJECT
public:
    NavButton(NavIcon icon, const QString& caption, QWidget* parent = nullptr);
    QString caption() const { return caption_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool on);
    QSize sizeHint() const override { return {48, 48}; }
    ButtonLook look() const;

signals:
    void hovered();

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    NavIcon icon_;
    QString caption_;
    bool selected_ = false;
    bool hot_ = false;
    QPixmap pictures_[3];
};

} // namespace numpick
