#pragma once
// 备忘录: the memo pad with its font, date stamp, save, automatic
// backup and its own right-button menu.
#include "memo/memo.h"
#include "widgets/page.h"

#include <QColor>
#include <QFont>

class QCheckBox;
class QMenu;
class QPlainTextEdit;

namespace numpick {

class HintLabel;

QFont memoQFont(const MemoFont& font);
// Face, size and styles from a toolkit font; the colour is left as is.
void setMemoFontFrom(MemoFont& record, const QFont& font);
QColor memoQColour(std::uint32_t bgr);
std::uint32_t memoBgr(const QColor& colour);

class MemoPage : public Page {
    Q_OBJECT
public:
    explicit MemoPage(AppShell& shell, QWidget* parent = nullptr);
    void startUpStep(StartUpStep step) override;
    void receive(HandOff kind, const QString& text) override;

    QWidget* focusTarget() override;

    // Start-up: font, colour and auto-backup from the settings, then the
    // memo file. The box starts unmodified.
    void loadMemo();
    // "保　存": shows the result in MemoHint; true when the file was written.
    // A successful save clears the modified flag, a failed one keeps it.
    bool saveMemo();
    // Appends at the end of the memo (CR LF or LF line ends).
    void appendToMemo(const QString& text);
    void insertDateTime();
    void chooseFont();
    void toggleAutoBackup(bool on);

    // Edits since the last successful save (or since the start).
    bool memoModified() const;
    QStringList unsavedChanges() const override;
    bool saveChanges() override { return saveMemo(); }
    // The right-button menu for the current selection; the caller owns it.
    QMenu* createEditMenu(QWidget* parent);

    QPlainTextEdit* memoBox() const { return box_; }
    HintLabel* hint() const { return hint_; }
    QCheckBox* autoBackupBox() const { return autoBackup_; }
    const MemoFont& memoFont() const { return font_; }

private:
    void applyFont();
    void showEditMenu(const QPoint& pos);

    QPlainTextEdit* box_ = nullptr;
    HintLabel* hint_ = nullptr;
    QCheckBox* autoBackup_ = nullptr;
    MemoFont font_;
};

} // namespace numpick
