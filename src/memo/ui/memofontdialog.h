#pragma once
// "设置字体": one dialog for the memo's face, size, styles and text colour.
#include <QColor>
#include <QDialog>
#include <QFont>

class QFontDialog;
class QPushButton;

namespace numpick {

class MemoFontDialog : public QDialog {
    Q_OBJECT
public:
    MemoFontDialog(const QFont& font, const QColor& colour, QWidget* parent = nullptr);

    QFont selectedFont() const;
    QColor selectedColour() const { return colour_; }
    void setSelectedFont(const QFont& font);
    void setSelectedColour(const QColor& colour);

private:
    void pickColour();

    QFontDialog* fonts_ = nullptr;
    QPushButton* colourButton_ = nullptr;
    QColor colour_;
};

} // namespace numpick
