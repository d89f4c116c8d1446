#include "memo/ui/memopage.h"

#include "memo/ui/memofontdialog.h"
#include "platform/clock.h"
#include "widgets/appshell.h"
#include "widgets/controls.h"
#include "widgets/fonts.h"
#include "widgets/hintlabel.h"
#include "widgets/qtext.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace numpick {
namespace {

// The face the box really draws with: a missing face (宋体 on Linux) has
// been replaced by a fallback, and the font dialog must open on that one,
// not on whatever family comes first in its list.
QFont shownFont(const QFont& asked)
{
    const QFontInfo info(asked);
    QFont shown(info.family());
    shown.setPointSize(info.pointSize());
    shown.setBold(info.bold());
    shown.setItalic(info.italic());
    // The dialog picks its style row by name; without one it may land on
    // Oblique for a face whose plain style is called Book.
    shown.setStyleName(info.styleName());
    shown.setStrikeOut(asked.strikeOut());
    shown.setUnderline(asked.underline());
    return shown;
}

} // namespace

QFont memoQFont(const MemoFont& f)
{
    QFont q = QApplication::font();
    // Faces this machine lacks (宋体 on Linux), and an empty face left to
    // the program, fall back to a face that keeps the padded reports
    // aligned.
    QStringList families;
    if (!f.face.empty())
        families << qs(f.face);
    families += songMonoFont().families();
    q.setFamilies(families);
    if (f.size > 0)
        q.setPointSize(f.size);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setStrikeOut(f.strikeOut);
    q.setUnderline(f.underline);
    return q;
}

void setMemoFontFrom(MemoFont& record, const QFont& q)
{
    record.face = u16(q.family());
    const int size = qRound(q.pointSizeF());
    record.size = size > 0 ? size : 0;
    record.bold = q.bold();
    record.italic = q.italic();
    record.strikeOut = q.strikeOut();
    record.underline = q.underline();
}

QColor memoQColour(std::uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

std::uint32_t memoBgr(const QColor& c)
{
    return std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 | std::uint32_t(c.blue()) << 16;
}

MemoPage::MemoPage(AppShell& shell, QWidget* parent) : Page(shell, parent)
{
    setObjectName(QStringLiteral("Page_备忘录"));

    box_ = placed<QPlainTextEdit>(this, QStringLiteral("MemoBox"), {16, 16, 930, 546});
    box_->setLineWrapMode(QPlainTextEdit::NoWrap);
    box_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Our own menu replaces the toolkit's.
    box_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(box_, &QWidget::customContextMenuRequested, this, &MemoPage::showEditMenu);

    auto* font =
        placed<QPushButton>(this, QStringLiteral("设置字体"), QStringLiteral("MemoChooseFont"), {104, 579, 200, 48});
    auto* stamp = placed<QPushButton>(this, QStringLiteral("插入日期时间"), QStringLiteral("MemoInsertDateTime"),
                                      {334, 579, 200, 48});
    auto* save = placed<QPushButton>(this, QStringLiteral("保　存"), QStringLiteral("MemoSave"), {564, 579, 200, 48});
    autoBackup_ =
        placed<QCheckBox>(this, QStringLiteral("自动备份"), QStringLiteral("MemoAutoBackup"), {795, 587, 120, 32});

    hint_ = placed<HintLabel>(this, QStringLiteral("MemoHint"), {82, 278, 800, 88});

    QFont hintFont = heiFont(18);
    hintFont.setBold(true);
    hint_->setFont(hintFont);

    connect(font, &QPushButton::clicked, this, &MemoPage::chooseFont);
    connect(stamp, &QPushButton::clicked, this, &MemoPage::insertDateTime);
    connect(save, &QPushButton::clicked, this, &MemoPage::saveMemo);
    connect(autoBackup_, &QCheckBox::toggled, this, &MemoPage::toggleAutoBackup);
}

QWidget* MemoPage::focusTarget()
{
    return box_;
}

void MemoPage::loadMemo()
{
    const MemoSettings s = readMemoSettings(shell_.programDir().configFile());
    {
        // Ticking the box from the file is not a change to write back.
        const QSignalBlocker blocker(autoBackup_);
        autoBackup_->setChecked(s.autoBackup);
    }
    font_ = s.font;
    applyFont();
    box_->setPlainText(displayText(loadMemoText(shell_.programDir().memoFile())));
    box_->document()->setModified(false);
}

void MemoPage::applyFont()
{
    box_->setFont(memoQFont(font_));
    QPalette p = box_->palette();
    p.setColor(QPalette::Text, memoQColour(font_.colour));
    box_->setPalette(p);
}

bool MemoPage::saveMemo()
{
    const auto saved = numpick::saveMemo(shell_.programDir(), crlfText(box_->toPlainText()), autoBackup_->isChecked(),
                                         appClock().now());
    hint_->showHint(qs(saved ? saved->hint : saved.error().message));
    // Modified means "not yet in the file": the close question then asks
    // only about edits made since the last save that reached the disk.
    if (saved)
        box_->document()->setModified(false);
    return saved.ok();
}

QStringList MemoPage::unsavedChanges() const
{
    if (!memoModified())
        return {};
    return {QStringLiteral("备忘录")};
}

void MemoPage::appendToMemo(const QString& text)
{
    QTextCursor end = box_->textCursor();
    end.movePosition(QTextCursor::End);
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    end.insertText(t);
    box_->setTextCursor(end);
    box_->ensureCursorVisible();
}

void MemoPage::insertDateTime()
{
    appendToMemo(qs(memoDateTimeStamp(appClock().now())));
}

void MemoPage::chooseFont()
{
    MemoFontDialog dialog(shownFont(box_->font()), memoQColour(font_.colour), this);
    // What the dialog opened on, as it reports it: an OK without a change
    // then compares equal and leaves the face the user set (宋体) alone.
    MemoFont opened = font_;
    setMemoFontFrom(opened, dialog.selectedFont());
    // The colour picker opens from inside the dialog, under the same guard.
    if (ModalGuard modal(shell_); dialog.exec() != QDialog::Accepted)
        return;
    MemoFont chosen = font_;
    setMemoFontFrom(chosen, dialog.selectedFont());
    chosen.colour = memoBgr(dialog.selectedColour());
    if (chosen == opened)
        return;
    font_ = chosen;
    applyFont();
    // The font stays in the box for this run even when it cannot be kept.
    if (auto written = shell_.writeSettings(memoFontSettings(font_)); !written)
        hint_->showHint(QStringLiteral("保存字体设置失败！@_@ ") + qs(written.error().message));
}

void MemoPage::toggleAutoBackup(bool on)
{
    if (auto written = shell_.writeSettings({writeBool(setting<SettingId::MemoAutoBackup>, on)}); !written)
        hint_->showHint(QStringLiteral("保存“自动备份”设置失败！@_@ ") + qs(written.error().message));
}

bool MemoPage::memoModified() const
{
    return box_->document()->isModified();
}

QMenu* MemoPage::createEditMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("EditMenu"));
    const QTextCursor cursor = box_->textCursor();
    const bool selection = cursor.hasSelection();

    QAction* show = menu->addAction(QStringLiteral("★将所选号码在挑码面版上显示★"));
    connect(show, &QAction::triggered, this,
            [this] { emit handOff(HandOff::ShowInPanel, qs(crlfText(box_->textCursor().selection().toPlainText()))); });
    menu->addSeparator();
    QAction* undo = menu->addAction(QStringLiteral("撤消(&Z)"), box_, &QPlainTextEdit::undo);
    undo->setEnabled(box_->document()->isUndoAvailable());
    menu->addSeparator();
    menu->addAction(QStringLiteral("剪切(&X)"), box_, &QPlainTextEdit::cut)->setEnabled(selection);
    menu->addAction(QStringLiteral("复制(&C)"), box_, &QPlainTextEdit::copy)->setEnabled(selection);
    menu->addAction(QStringLiteral("粘贴(&V)"), box_, &QPlainTextEdit::paste)->setEnabled(box_->canPaste());
    QAction* remove = menu->addAction(QStringLiteral("删除(&D)"));
    remove->setEnabled(selection);
    connect(remove, &QAction::triggered, this, [this] {
        QTextCursor c = box_->textCursor();
        c.removeSelectedText();
        box_->setTextCursor(c);
    });
    menu->addSeparator();
    menu->addAction(QStringLiteral("全选(&A)"), box_, &QPlainTextEdit::selectAll)
        ->setEnabled(!box_->document()->isEmpty());
    return menu;
}

void MemoPage::showEditMenu(const QPoint& pos)
{
    QMenu* menu = createEditMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(box_->viewport()->mapToGlobal(pos));
}

void MemoPage::startUpStep(StartUpStep step)
{
    if (step == StartUpStep::LoadFiles)
        loadMemo();
}

void MemoPage::receive(HandOff kind, const QString& text)
{
    if (kind != HandOff::AppendToMemo)
        return;
    appendToMemo(text);
    saveMemo();
}

} // namespace numpick
