#pragma once
// The picking page's own widgets: the Number buttons, the count label, the
// groups of category boxes and the kill/keep box.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>

class QPainter;

namespace numpick {

// A Number's button: nothing but its picture, the wave-colour ball while the
// Number remains and the one grey picture once it is killed.
class NumberButton : public QAbstractButton {
    Q_OBJECT
public:
    NumberButton(int number, QWidget* parent = nullptr);
    int number() const { return number_; }
    void setKilled(bool killed);
    bool showsKilledPicture() const { return killed_; }
    const QPixmap& picture() const { return picture_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int number_;
    bool killed_ = false;
    QPixmap picture_;
};

// The count of remaining Numbers. Its text for a full panel, the one the
// first paint shows, comes from the picture book in the standard look where
// the book has it for this colour and resolution: the bold face would
// otherwise be loaded for these few glyphs alone.
class CountLabel : public QLabel {
    Q_OBJECT
public:
    explicit CountLabel(QWidget* parent = nullptr);
    static QString textFor(int count);
    // What the window paints under the label in the standard look.
    static QColor bookBackground();

protected:
    void paintEvent(QPaintEvent*) override;
};

// A group of the panel, its caption on the frame line so that the first
// row of boxes (top 16) stands inside the frame. Painted here rather than
// through a style sheet of its own: a style sheet on each group would put
// all 120 boxes under the style sheet machinery and cost the first paint
// about 8 ms. Under a coloured look the window's style sheet draws it, as
// it does every other group.
class PanelGroup : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;
    // The frame line of a group of `size`: the pixels an antialiased rounded
    // rectangle (radius 3, from y 7.5) leaves, drawn as its four corners and
    // four straight lines, which costs a fraction of stroking the whole
    // outline.
    static void paintFrame(QPainter& p, const QSize& size, const QColor& colour);

protected:
    void paintEvent(QPaintEvent* e) override;
};

// The kill/keep box, which while it is small shows only whole lines: the
// view ends under the last line that fits, white below it.
class KillKeepEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;
    void showWholeLines(bool on);
};

} // namespace numpick
