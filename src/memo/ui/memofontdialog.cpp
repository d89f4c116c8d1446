/*
 * Builds a dialog for choosing a font and a colour, with a sample line that follows the font. The
 * widgets themselves hold the font choice, and selectedFont() puts it together from them; the
 * colour is kept apart in colour_. A new family rebuilds the style list through showStyles(),
 * which carries the old weight, slant and style name over where it can. The spin box decides the
 * size and the size list follows it. Code that fills a widget blocks its signals and leaves one
 * updateSample() call for the end, so the sample is not drawn from a half-filled dialog.
 */
#include "memo/ui/memofontdialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace numpick {
namespace {

// What each row of the style list stands for: the face's style name (empty
// for a face the font database does not know, whose rows are the four
// standard looks) and its weight and slant.
constexpr int kStyleRole = Qt::UserRole;
constexpr int kBoldRole = Qt::UserRole + 1;
constexpr int kItalicRole = Qt::UserRole + 2;

// The four styles every face offers, by the names the dialog shows.
struct StandardStyle {
    const char16_t* caption;
    bool bold, italic;
};
constexpr StandardStyle kStandardStyles[] = {
    {u"常规", false, false}, {u"粗体", true, false}, {u"斜体", false, true}, {u"粗斜体", true, true}};

// Tells the four plain looks from a face's own style names, such as "Black", which can have the
// same weight and slant. showStyles() prefers the plain ones.
bool isStandardCaption(const QString& caption)
{
    for (const StandardStyle& s : kStandardStyles)
        if (caption == QString::fromUtf16(s.caption))
            return true;
    return false;
}

QListWidgetItem* styleRow(QListWidget* list, const QString& caption, const QString& style, bool bold, bool italic)
{
    // Giving the list as parent appends the row and makes the list its owner, so clearing the list
    // deletes it.
    auto* row = new QListWidgetItem(caption, list);
    row->setData(kStyleRole, style);
    row->setData(kBoldRole, bold);
    row->setData(kItalicRole, italic);
    return row;
}

} // namespace

// Case, spaces and hyphens are dropped before comparing, so "Bold Italic" and "bold-italic" both
// become 粗斜体. A name outside these groups, such as "Light", comes back with its own spelling.
QString memoStyleCaption(const QString& style)
{
    QString word = style.toLower();
    word.remove(QLatin1Char(' '));
    word.remove(QLatin1Char('-'));
    if (word == QLatin1String("regular") || word == QLatin1String("normal") || word == QLatin1String("book") ||
        word == QLatin1String("roman") || word == QLatin1String("plain"))
        return QStringLiteral("常规");
    if (word == QLatin1String("bold"))
        return QStringLiteral("粗体");
    if (word == QLatin1String("italic") || word == QLatin1String("oblique"))
        return QStringLiteral("斜体");
    if (word == QLatin1String("bolditalic") || word == QLatin1String("boldoblique"))
        return QStringLiteral("粗斜体");
    return style;
}

MemoFontDialog::MemoFontDialog(const QFont& font, const QColor& colour, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MemoFontDialog"));
    setWindowTitle(QStringLiteral("设置字体"));

    families_ = new QListWidget(this);
    families_->setObjectName(QStringLiteral("MemoFontFamilies"));
    families_->addItems(QFontDatabase::families());
    styles_ = new QListWidget(this);
    styles_->setObjectName(QStringLiteral("MemoFontStyles"));
    size_ = new QSpinBox(this);
    size_->setObjectName(QStringLiteral("MemoFontSize"));
    // The spin box clamps what it is given: a font of 500 points shows as 400.
    size_->setRange(1, 400);
    sizes_ = new QListWidget(this);
    sizes_->setObjectName(QStringLiteral("MemoFontSizes"));
    for (int points : QFontDatabase::standardSizes())
        sizes_->addItem(QString::number(points));

    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("字体："), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("字形："), this), 0, 1);
    lists->addWidget(new QLabel(QStringLiteral("大小："), this), 0, 2);
    lists->addWidget(families_, 1, 0, 2, 1);
    lists->addWidget(styles_, 1, 1, 2, 1);
    lists->addWidget(size_, 1, 2);
    lists->addWidget(sizes_, 2, 2);
    lists->setColumnStretch(0, 3);
    lists->setColumnStretch(1, 2);
    lists->setColumnStretch(2, 1);

    auto* effects = new QGroupBox(QStringLiteral("效果"), this);
    strikeOut_ = new QCheckBox(QStringLiteral("删除线"), effects);
    strikeOut_->setObjectName(QStringLiteral("MemoFontStrikeOut"));
    underline_ = new QCheckBox(QStringLiteral("下划线"), effects);
    underline_->setObjectName(QStringLiteral("MemoFontUnderline"));
    auto* effectsLayout = new QVBoxLayout(effects);
    effectsLayout->addWidget(strikeOut_);
    effectsLayout->addWidget(underline_);

    auto* sampleBox = new QGroupBox(QStringLiteral("示例"), this);
    sample_ = new QLineEdit(QStringLiteral("选号示例：特码 08 平码 01 12 25 36 49"), sampleBox);
    sample_->setObjectName(QStringLiteral("MemoFontSample"));
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setMinimumHeight(48);
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    sampleLayout->addWidget(sample_);

    auto* lower = new QHBoxLayout;
    lower->addWidget(effects);
    lower->addWidget(sampleBox, 1);

    auto* colourLabel = new QLabel(QStringLiteral("颜色："), this);
    colourButton_ = new QPushButton(this);
    colourButton_->setObjectName(QStringLiteral("MemoColourButton"));
    colourButton_->setText(QStringLiteral("选择颜色..."));
    connect(colourButton_, &QPushButton::clicked, this, &MemoFontDialog::pickColour);
    // Paints the swatch on colourButton_, so the button has to exist by now.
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
    layout->addLayout(lists, 1);
    layout->addLayout(lower);
    layout->addLayout(colourRow);
    layout->addWidget(buttons);
    resize(560, 420);

    // The first fill needs all the list, spin and check widgets above, and comes before the
    // connections so that it sets off none of the slots.
    setSelectedFont(font);
    connect(families_, &QListWidget::currentRowChanged, this, &MemoFontDialog::familyChosen);
    connect(styles_, &QListWidget::currentRowChanged, this, &MemoFontDialog::updateSample);
    // The text is empty when no row is current; toInt() would then give 0, which the spin box
    // would raise to 1.
    connect(sizes_, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        if (!text.isEmpty())
            size_->setValue(text.toInt());
    });
    // Choosing 12 in the list sets the spin box, whose signal lands here and marks row 12 again;
    // selectSizeRow() blocks the list's signals, so the round ends there.
    connect(size_, &QSpinBox::valueChanged, this, [this](int points) {
        selectSizeRow(points);
        updateSample();
    });
    connect(strikeOut_, &QCheckBox::toggled, this, &MemoFontDialog::updateSample);
    connect(underline_, &QCheckBox::toggled, this, &MemoFontDialog::updateSample);
}

// A row with a style name is looked up in the font database, which can give weights such as Light
// that a bold flag cannot express. A standard row has no style name and sets only bold and italic.
QFont MemoFontDialog::selectedFont() const
{
    const QString family = currentFamily();
    const QListWidgetItem* style = styles_->currentItem();
    QFont font;
    if (style && !style->data(kStyleRole).toString().isEmpty()) {
        font = QFontDatabase::font(family, style->data(kStyleRole).toString(), size_->value());
    } else {
        font = QFont(family, size_->value());
        font.setBold(style && style->data(kBoldRole).toBool());
        font.setItalic(style && style->data(kItalicRole).toBool());
    }
    // Set again because the database answers with the application's default font when it cannot
    // match the style; the chosen family and size hold even then.
    font.setFamily(family);
    font.setPointSize(size_->value());
    font.setStrikeOut(strikeOut_->isChecked());
    font.setUnderline(underline_->isChecked());
    return font;
}

QString MemoFontDialog::currentFamily() const
{
    return families_->currentItem() ? families_->currentItem()->text() : QString();
}

// The row of the size list for the spin box's size, none for a size the
// list lacks; quietly, as the spin box already holds it.
void MemoFontDialog::selectSizeRow(int points)
{
    const QList<QListWidgetItem*> rows = sizes_->findItems(QString::number(points), Qt::MatchExactly);
    const QSignalBlocker quiet(sizes_);
    sizes_->setCurrentItem(rows.isEmpty() ? nullptr : rows.first());
}

// The family goes first, since showStyles() lists the styles of the current family row. The size
// and effects do not depend on it.
void MemoFontDialog::setSelectedFont(const QFont& font)
{
    {
        const QSignalBlocker quiet(families_);
        // MatchFixedString ignores case, so "arial" finds the row "Arial" and no second row is
        // added.
        QList<QListWidgetItem*> rows = families_->findItems(font.family(), Qt::MatchFixedString);
        if (rows.isEmpty()) {
            // A face this machine lacks stays the one chosen.
            families_->insertItem(0, font.family());
            rows = {families_->item(0)};
        }
        families_->setCurrentItem(rows.first());
        families_->scrollToItem(rows.first());
    }
    // A font described only by weight and slant has no style name; the database then supplies one
    // for the search in showStyles().
    showStyles(font.bold(), font.italic(),
               font.styleName().isEmpty() ? QFontDatabase::styleString(font) : font.styleName());
    {
        const QSignalBlocker quiet(size_);
        // pointSize() is -1 for a font sized in pixels, and 12 is taken instead. The next line
        // reads the spin box rather than the font, so the row marked matches the clamped value.
        size_->setValue(font.pointSize() > 0 ? font.pointSize() : 12);
        selectSizeRow(size_->value());
    }
    {
        const QSignalBlocker quietStrike(strikeOut_);
        const QSignalBlocker quietUnder(underline_);
        strikeOut_->setChecked(font.strikeOut());
        underline_->setChecked(font.underline());
    }
    updateSample();
}

// Refills the style list for the current family, then picks a row in falling order of likeness:
// the same style name, a standard caption with the same weight and slant, any row with that weight
// and slant, and last the first row. Signals stay blocked throughout, so the caller refreshes the
// sample.
void MemoFontDialog::showStyles(bool bold, bool italic, const QString& styleName)
{
    const QSignalBlocker quiet(styles_);
    styles_->clear();
    const QString family = currentFamily();
    const QStringList styles = QFontDatabase::styles(family);
    // The database knows no styles for a face this machine lacks. The four rows added here have an
    // empty style name, which sends selectedFont() down its bold and italic branch.
    if (styles.isEmpty()) {
        for (const StandardStyle& s : kStandardStyles)
            styleRow(styles_, QString::fromUtf16(s.caption), QString(), s.bold, s.italic);
    }
    QStringList captions;
    for (const QString& style : styles) {
        // With "Italic" and then "Oblique", the first row reads 斜体 and the second "Oblique".
        QString caption = memoStyleCaption(style);
        // Two faces that would read alike (Italic and Oblique) keep their
        // own names after the first.
        if (captions.contains(caption))
            caption = style;
        captions << caption;
        // QFont's view of the look: an oblique face is slanted too, where
        // QFontDatabase::italic() says no.
        const QFont look = QFontDatabase::font(family, style, 12);
        // The row keeps the database's own style name beside the translated caption, because
        // selectedFont() hands that name back to the database.
        styleRow(styles_, caption, style, look.bold(), look.italic());
    }
    QListWidgetItem* chosen = nullptr;
    // An empty styleName is left out of this search: it would equal the empty name of the first
    // standard row and choose 常规 whatever the look.
    for (int i = 0; i < styles_->count() && !chosen; ++i)
        if (!styleName.isEmpty() && styles_->item(i)->data(kStyleRole).toString() == styleName)
            chosen = styles_->item(i);
    // Else the standard look of that weight and slant, else any such look.
    for (bool standardOnly : {true, false})
        for (int i = 0; i < styles_->count() && !chosen; ++i) {
            QListWidgetItem* row = styles_->item(i);
            // If a family lists "Black" before "Bold" and both count as bold, the first pass skips
            // "Black" and takes 粗体. Without a 粗体 row the second pass settles for "Black".
            if (row->data(kBoldRole).toBool() == bold && row->data(kItalicRole).toBool() == italic &&
                (!standardOnly || isStandardCaption(row->text())))
                chosen = row;
        }
    // Row 0 exists here, since a family without styles got the four standard rows.
    styles_->setCurrentItem(chosen ? chosen : styles_->item(0));
}

void MemoFontDialog::familyChosen()
{
    // Only the family row has changed so far, so the current style is still the old family's and
    // tells which look to carry over.
    const QListWidgetItem* style = styles_->currentItem();
    // The values are taken out of the row before the call, as showStyles() clears the list and
    // deletes the row this pointer leads to.
    showStyles(style && style->data(kBoldRole).toBool(), style && style->data(kItalicRole).toBool(),
               style ? style->data(kStyleRole).toString() : QString());
    updateSample();
}

void MemoFontDialog::updateSample()
{
    sample_->setFont(selectedFont());
}

// Keeps the colour and shows it as the button's icon; the sample line is not touched.
void MemoFontDialog::setSelectedColour(const QColor& colour)
{
    colour_ = colour;
    QPixmap swatch(28, 14);
    swatch.fill(colour);
    colourButton_->setIcon(QIcon(swatch));
    // Matches the icon size to the 28 by 14 swatch, as a smaller default of the style would shrink
    // it.
    colourButton_->setIconSize(swatch.size());
}

void MemoFontDialog::pickColour()
{
    const QColor chosen = QColorDialog::getColor(colour_, this, QStringLiteral("字体颜色"));
    // A cancelled colour dialog returns an invalid colour, and the earlier choice stays.
    if (chosen.isValid())
        setSelectedColour(chosen);
}

} // namespace numpick
