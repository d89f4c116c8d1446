#include "memo/ui/memofontdialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace numpick {

MemoFontDialog::MemoFontDialog(const QFont& font, const QColor& colour, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MemoFontDialog"));
    setWindowTitle(QStringLiteral("设置字体"));

    // The toolkit's font chooser, embedded without its own buttons, with
    // the colour row under it: one dialog, one OK.
    fonts_ = new QFontDialog(this);
    fonts_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    fonts_->setWindowFlags(Qt::Widget);
    fonts_->setCurrentFont(font);

    auto* colourLabel = new QLabel(QStringLiteral("颜色："), this);
    colourButton_ = new QPushButton(this);
    colourButton_->setObjectName(QStringLiteral("MemoColourButton"));
    colourButton_->setText(QStringLiteral("选择颜色..."));
    connect(colourButton_, &QPushButton::clicked, this, &MemoFontDialog::pickColour);
    setSelectedColour(colour);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(colourLabel);
    colourRow->addWidget(colourButton_);
    colourRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fonts_);
    layout->addLayout(colourRow);
    layout->addWidget(buttons);
}

QFont MemoFontDialog::selectedFont() const
{
    return fonts_->currentFont();
}

void MemoFontDialog::setSelectedFont(const QFont& font)
{
    fonts_->setCurrentFont(font);
}

void MemoFontDialog::setSelectedColour(const QColor& colour)
{
    colour_ = colour;
    QPixmap swatch(28, 14);
    swatch.fill(colour);
    colourButton_->setIcon(QIcon(swatch));
    colourButton_->setIconSize(swatch.size());
}

void MemoFontDialog::pickColour()
{
    const QColor chosen = QColorDialog::getColor(colour_, this, QStringLiteral("字体颜色"));
    if (chosen.isValid())
        setSelectedColour(chosen);
}

} // namespace numpick
