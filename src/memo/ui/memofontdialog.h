#pragma once
// "设置字体": one dialog for the memo's face, size, styles and text colour,
// in Chinese to the last word (the toolkit's own font chooser names styles
// Bold and Regular and shows AaBbYyZz).
#include <QColor>
#include <QDialog>
#include <QFont>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace numpick {

// A face's style as the style list names it: 常规, 粗体, 斜体, 粗斜体, else
// the face's own name ("Light", "SemiBold").
QString memoStyleCaption(const QString& style);

class MemoFontDialog : public QDialog {
    Q_OBJECT
public:
    MemoFontDialog(const QFont& font, const QColor& colour, QWidget* parent = nullptr);

    QFont selectedFont() const;
    QColor selectedColour() const { return colour_; }
    void setSelectedFont(const QFont& font);
    void setSelectedColour(const QColor& colour);

private:
    QString currentFamily() const;
    void selectSizeRow(int points);
    void showStyles(bool bold, bool italic, const QString& styleName);
    void familyChosen();
    void updateSample();
    void pickColour();

    QListWidget* families_ = nullptr;
    QListWidget* styles_ = nullptr;
    QSpinBox* size_ = nullptr;
    QListWidget* sizes_ = nullptr;
    QCheckBox* strikeOut_ = nullptr;
    QCheckBox* underline_ = nullptr;
    QLineEdit* sample_ = nullptr;
    QPushButton* colourButton_ = nullptr;
    QColor colour_;
};

} // namespace numpick
