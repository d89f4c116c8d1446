/*
 * Drives the memo page through its buttons, menu and font dialog and checks the memo file, its
 * backups and the settings file byte for byte. Most tests put a MemoPage on a FakeShell, which
 * records what the page asks of its window; those about start-up, handed-over text and closing use
 * a real MainWindow. Each works in its own temporary directory, where text in the box has bare
 * line feeds and the file has CRLF in GBK. The fixed clock and the question hook are global, so a
 * test that sets one must take it away before the objects behind it go out of scope.
 */
#include "memo/ui/memofontdialog.h"
#include "memo/ui/memopage.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/navbutton.h"
#include "shell/ui/navigation.h"
#include "stats/ui/statspage.h"
#include "support/fake_shell.h"
#include "support/temp_dir.h"
#include "widgets/hintlabel.h"
#include "widgets/prompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QtTest>

using namespace numpick;
using numpick::test::readBytes;
using numpick::test::TempDir;
using numpick::test::writeBytes;

namespace {

using FakeShell = numpick::test::FakeShell;

// Separators become "-", so a comparison covers the grouping and order of the entries as well as
// their captions.
QStringList menuLayout(QMenu* menu)
{
    QStringList items;
    for (QAction* a : menu->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return items;
}

// The text must match in full, including the & of the shortcut letter. A missing entry ends the
// whole run, so callers can use the result without a null check.
QAction* menuItem(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions())
        if (a->text() == text)
            return a;
    qFatal("no menu item");
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs each as a test, in the order
// declared. A function left out of this list compiles but is not run as a test.
class MemoPageTest : public QObject {
    Q_OBJECT
private slots:
    void controls();
    void startUpLoadsSettingsAndText();
    void saveButtonWritesCrLfAndClearsTheModifiedFlag();
    void saveFailureShowsTheFailureHint();
    void autoBackupIsWrittenAtOnce();
    void insertDateTimeAppendsTheStamp();
    void chooseFontWritesTheSettings();
    void chooseFontOpensOnTheShownFontAndOkAloneChangesNothing();
    void styleCaptions();
    void fontDialogSpeaksChinese();
    void editMenuReplacesTheToolkitsMenu();
    void editMenuCommands();
    void appendToMemoAndSaveShowsTheMemoPage();
    void closeRequestAsksOnlyWhenModified();
};

void MemoPageTest::controls()
{
    TempDir dir;
    FakeShell shell(dir.path());
    // The page is not shown in most tests. Clicks, key presses and geometry work on it all the
    // same, but isVisible() would be false for its children.
    MemoPage page(shell);
    QCOMPARE(page.memoBox()->objectName(), QStringLiteral("MemoBox"));
    QCOMPARE(page.memoBox()->geometry(), QRect(16, 16, 930, 546));
    QCOMPARE(page.focusTarget(), page.memoBox());
    struct Button {
        const char* name;
        const char16_t* text;
        QRect where;
    };
    // The buttons are 200 wide and start 230 apart, at 104, 334 and 564, which leaves gaps of 30.
    for (const Button& b : {Button{"MemoChooseFont", u"设置字体", {104, 579, 200, 48}},
                            Button{"MemoInsertDateTime", u"插入日期时间", {334, 579, 200, 48}},
                            Button{"MemoSave", u"保　存", {564, 579, 200, 48}}}) {
        // Children are looked up by object name, so renaming a control in the page breaks these
        // tests even when its caption is unchanged.
        auto* button = page.findChild<QPushButton*>(QString::fromLatin1(b.name));
        QVERIFY(button);
        QCOMPARE(button->text(), QString::fromUtf16(b.text));
        QCOMPARE(button->geometry(), b.where);
    }
    QCOMPARE(page.autoBackupBox()->text(), QStringLiteral("自动备份"));
    QCOMPARE(page.autoBackupBox()->geometry(), QRect(795, 587, 120, 32));
    QCOMPARE(page.hint()->objectName(), QStringLiteral("MemoHint"));
    QCOMPARE(page.hint()->geometry(), QRect(82, 278, 800, 88));
    // isHidden() tells the hint's own state. isVisible() would be false here in any case, because
    // the page itself is not on screen.
    QVERIFY(page.hint()->isHidden());
}

void MemoPageTest::startUpLoadsSettingsAndText()
{
    TempDir dir;
    // Each switch has its own key with 真 or 假. The colour is one number with red in the lowest
    // byte, so 255 is pure red.
    const std::string ini = toGbk(u"[备忘录参数]\r\n加粗=真\r\n倾斜=真\r\n删除线=假\r\n下划线=真\r\n字体名称=宋体\r\n"
                                  u"字体大小=14\r\n字体颜色=255\r\n自动备份=真\r\n");
    writeBytes(dir / "NumPick.ini", ini);
    // The length of 1 keeps just the zero byte of that literal. The file goes on with "tail" after
    // it, and the box must show only what comes before the zero.
    writeBytes(dir / "备忘录.txt", toGbk(u"第一行\r\n第二行") + std::string("\0尾巴", 1) + "tail");
    MainWindow w{ProgramDir(dir.path())};
    w.startUp();
    MemoPage* page = w.pageOf<MemoPage>();
    QCOMPARE(page->memoBox()->toPlainText(), QStringLiteral("第一行\n第二行"));
    // Putting the loaded text in the box must not count as an edit, or closing an untouched memo
    // would ask to save it.
    QVERIFY(!page->memoModified());
    QVERIFY(page->autoBackupBox()->isChecked());
    const QFont f = page->memoBox()->font();
    QCOMPARE(f.family(), QStringLiteral("宋体"));
    QCOMPARE(f.pointSize(), 14);
    QVERIFY(f.bold() && f.italic() && f.underline() && !f.strikeOut());
    QCOMPARE(page->memoBox()->palette().color(QPalette::Text), QColor(255, 0, 0));
    // Loading ticks the box without writing the key back.
    QCOMPARE(readBytes(dir / "NumPick.ini"), ini);
}

void MemoPageTest::saveButtonWritesCrLfAndClearsTheModifiedFlag()
{
    TempDir dir;
    FakeShell shell(dir.path());
    MemoPage page(shell);
    // Neither file exists yet, so loading starts from an empty memo.
    page.loadMemo();
    QTest::keyClicks(page.memoBox(), QStringLiteral("01 02"));
    // One break comes from the Return key and the later text from an insertion, so both ways of
    // editing set the modified flag and end up in the file.
    QTest::keyClick(page.memoBox(), Qt::Key_Return);
    page.memoBox()->insertPlainText(QStringLiteral("松竹"));
    QVERIFY(page.memoModified());
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("MemoSave")), Qt::LeftButton);
    // The line feed in the box becomes CRLF in the file, and nothing is added after the last line.
    QCOMPARE(readBytes(dir / "备忘录.txt"), toGbk(u"01 02\r\n松竹"));
    QVERIFY(!page.hint()->isHidden());
    QCOMPARE(page.hint()->text(), QStringLiteral("保存备忘录内容到文件成功！＾_＾"));
    // The timer runs for 5000 ms; the test checks that it is started and does not wait for it.
    QCOMPARE(page.hint()->timer()->interval(), 5000);
    QVERIFY(page.hint()->timer()->isActive());
    QVERIFY(!page.memoModified());
    // One more edit after the save must set the flag again, so the save marks a new starting point
    // and does not switch tracking off.
    QTest::keyClicks(page.memoBox(), QStringLiteral("03"));
    QVERIFY(page.memoModified());
}

void MemoPageTest::saveFailureShowsTheFailureHint()
{
    TempDir dir;
    writeBytes(dir / "plain-file", "x");
    // The program directory is itself a plain file, so no file can be opened beneath it. This
    // fails whatever rights the user running the test has.
    FakeShell shell(dir / "plain-file");
    MemoPage page(shell);
    page.memoBox()->insertPlainText(QStringLiteral("文字"));
    // The result tells the caller about the failure as well as the hint, which closing depends on
    // to keep the window open.
    QVERIFY(!page.saveMemo());
    QVERIFY(!page.hint()->isHidden());
    QCOMPARE(page.hint()->text(), QStringLiteral("保存备忘录内容到文件失败！@_@ 请重新进行保存！\n原因：不是目录"));
    // The text is still not in the file.
    QVERIFY(page.memoModified());
}

void MemoPageTest::autoBackupIsWrittenAtOnce()
{
    TempDir dir;
    FakeShell shell(dir.path());
    MemoPage page(shell);
    page.loadMemo();
    // One click writes the setting straight away, with no save of the memo in between. The file
    // then holds that section and key and nothing else.
    QTest::mouseClick(page.autoBackupBox(), Qt::LeftButton);
    QCOMPARE(readBytes(dir / "NumPick.ini"), toGbk(u"[备忘录参数]\r\n自动备份=真\r\n"));
    // Written after the memo was loaded: the backup is of what the file holds at the time of the
    // save, not of what the page read earlier.
    writeBytes(dir / "备忘录.txt", "old");
    FixedClock clock({2019, 2, 5, 8, 30, 5});
    setAppClock(&clock);
    page.memoBox()->setPlainText(QStringLiteral("new"));
    QVERIFY(page.saveMemo());
    // The clock is a local object and the application keeps a pointer to it, so the pointer is
    // cleared before the test returns.
    setAppClock(nullptr);
    // The stamp in the name pads each part with zeros: 2019, 02, 05, 08, 30 and 05 give
    // 20190205083005.
    QCOMPARE(readBytes(dir / "备忘录(20190205083005备份).txt"), std::string("old"));
    QTest::mouseClick(page.autoBackupBox(), Qt::LeftButton);
    QCOMPARE(readBytes(dir / "NumPick.ini"), toGbk(u"[备忘录参数]\r\n自动备份=假\r\n"));
    QCOMPARE(shell.writtenSettings, (QList<SettingId>{SettingId::MemoAutoBackup, SettingId::MemoAutoBackup}));

    // A settings file that cannot be written: the page says so.
    std::filesystem::remove(dir / "NumPick.ini");
    // A directory with a file in it stands where the settings file belongs, so the new contents
    // can neither be written to it nor renamed over it.
    std::filesystem::create_directory(dir / "NumPick.ini");
    writeBytes(dir / "NumPick.ini" / "keep", "x");
    QTest::mouseClick(page.autoBackupBox(), Qt::LeftButton);
    auto* hint = page.findChild<HintLabel*>(QStringLiteral("MemoHint"));
    QVERIFY(hint && !hint->isHidden());
    QVERIFY2(hint->text().startsWith(QStringLiteral("保存“自动备份”设置失败！@_@ ")), qPrintable(hint->text()));
    // The list still has the two earlier writes. A write that failed must not be announced to the
    // shell as a changed setting.
    QCOMPARE(shell.writtenSettings.size(), 2);
}

void MemoPageTest::insertDateTimeAppendsTheStamp()
{
    TempDir dir;
    FakeShell shell(dir.path());
    MemoPage page(shell);
    page.memoBox()->setPlainText(QStringLiteral("笔记"));
    FixedClock clock({2019, 2, 5, 8, 30, 5});
    setAppClock(&clock);
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("MemoInsertDateTime")), Qt::LeftButton);
    // At midnight the time is left out but the space after the date stays, hence 【2019-2-5 】.
    clock.set({2019, 2, 5, 0, 0, 0});
    page.insertDateTime();
    setAppClock(nullptr);
    // Each stamp brings a line break before and after it. The first therefore starts a new line
    // after 笔记, and the second leaves an empty line between the two. Parts of the date and time
    // are not padded: 8:30:5.
    QCOMPARE(page.memoBox()->toPlainText(), QStringLiteral("笔记\n【2019-2-5 8:30:5】\n\n【2019-2-5 】\n"));
}

void MemoPageTest::chooseFontWritesTheSettings()
{
    TempDir dir;
    FakeShell shell(dir.path());
    MemoPage page(shell);
    page.loadMemo();
    // A family with a bold face, so the dialog can keep the bold choice.
    QString family;
    // Takes the first family on the machine that has a style named Bold, so the test does not
    // depend on one particular font being installed.
    for (const QString& f : QFontDatabase::families())
        if (family.isEmpty() && QFontDatabase::styles(f).contains(QStringLiteral("Bold")))
            family = f;
    QVERIFY(!family.isEmpty());

    // Cancel changes nothing; always-on-top is off while the dialog is up.
    QTimer::singleShot(0, [&shell] {
        auto* dialog = qobject_cast<MemoFontDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(shell.suspends, 1);
        QCOMPARE(shell.restores, 0);
        dialog->reject();
    });
    page.chooseFont();
    // Each suspend of always-on-top needs its restore, after a cancel too, or the window would
    // stay below the others.
    QCOMPARE(shell.restores, 1);
    QVERIFY(!std::filesystem::exists(dir / "NumPick.ini"));

    QTimer::singleShot(0, [family] {
        auto* dialog = qobject_cast<MemoFontDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QFont f(family);
        f.setPointSize(14);
        f.setBold(true);
        f.setUnderline(true);
        dialog->setSelectedFont(f);
        dialog->setSelectedColour(QColor(0x12, 0x34, 0x56));
        dialog->accept();
    });
    page.chooseFont();
    // The colour is stored with blue in the highest byte: red 0x12, green 0x34 and blue 0x56 make
    // 0x563412, which is 5649426.
    const std::string ini = readBytes(dir / "NumPick.ini");
    const std::u16string text = fromGbk(ini);
    for (const char16_t* line : {u"加粗=真\r\n", u"倾斜=假\r\n", u"删除线=假\r\n", u"下划线=真\r\n", u"字体大小=14\r\n",
                                 u"字体颜色=5649426\r\n"})
        QVERIFY2(text.find(line) != std::u16string::npos, toUtf8(line).c_str());
    QVERIFY(text.find(u"字体名称=" + family.toStdU16String() + u"\r\n") != std::u16string::npos);
    QCOMPARE(page.memoBox()->font().family(), family);
    QCOMPARE(page.memoBox()->font().pointSize(), 14);
    QVERIFY(page.memoBox()->font().bold());
    QCOMPARE(page.memoBox()->palette().color(QPalette::Text), QColor(0x12, 0x34, 0x56));
    // The next start reads what was written.
    MemoPage again(shell);
    again.loadMemo();
    // Comparing the whole font record checks that every value survives the trip through the file,
    // not just the ones looked at above.
    QCOMPARE(again.memoFont(), page.memoFont());
}

void MemoPageTest::chooseFontOpensOnTheShownFontAndOkAloneChangesNothing()
{
    struct Case {
        const char* name;
        const char16_t* ini; // nullptr: no settings file
        bool bold;
    };
    // 宋体 is not on this machine: the box shows a fallback face.
    for (const Case& c :
         {Case{"宋体 bold", u"[备忘录参数]\r\n字体名称=宋体\r\n字体大小=12\r\n加粗=真\r\n字体颜色=255\r\n", true},
          Case{"no settings", nullptr, false}}) {
        TempDir dir;
        if (c.ini)
            writeBytes(dir / "NumPick.ini", toGbk(c.ini));
        FakeShell shell(dir.path());
        MemoPage page(shell);
        page.loadMemo();
        // The stored choice and the face on screen are kept apart: memoFont() still names 宋体 while
        // QFontInfo gives the face that was really used for it.
        const MemoFont before = page.memoFont();
        const QFontInfo shown(page.memoBox()->font());
        QFont opened;
        QTimer::singleShot(0, [&opened] {
            auto* dialog = qobject_cast<MemoFontDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // Read before accept(), so this is the font the dialog opened on, with nothing chosen
            // by the user.
            opened = dialog->selectedFont();
            dialog->accept();
        });
        page.chooseFont();
        // The dialog opens on the face the user sees, not on a name that the machine cannot show.
        QCOMPARE(opened.family(), shown.family());
        QCOMPARE(opened.pointSize(), shown.pointSize());
        QVERIFY2(opened.bold() == c.bold && !opened.italic(), c.name);
        // Pressing OK without a choice must not replace the stored 宋体 with the fallback face, or
        // the setting would be lost for a machine that has the font.
        QVERIFY2(page.memoFont() == before, c.name);
        QCOMPARE(QFontInfo(page.memoBox()->font()).family(), shown.family());
        // The bytes stay as they were, and with no settings file at the start none may be created.
        if (c.ini)
            QCOMPARE(readBytes(dir / "NumPick.ini"), toGbk(c.ini));
        else
            QVERIFY(!std::filesystem::exists(dir / "NumPick.ini"));
    }
}

void MemoPageTest::styleCaptions()
{
    // A style is translated when its whole name is known. Light and SemiBold pass through, and so
    // does Condensed Bold: finding Bold inside the name is not enough to call it 粗体.
    const std::pair<const char*, const char16_t*> cases[] = {{"Regular", u"常规"},
                                                             {"Book", u"常规"},
                                                             {"Normal", u"常规"},
                                                             {"Roman", u"常规"},
                                                             {"Bold", u"粗体"},
                                                             {"Italic", u"斜体"},
                                                             {"Oblique", u"斜体"},
                                                             {"Bold Italic", u"粗斜体"},
                                                             {"Bold Oblique", u"粗斜体"},
                                                             {"BoldItalic", u"粗斜体"},
                                                             {"Light", u"Light"},
                                                             {"SemiBold", u"SemiBold"},
                                                             {"Condensed Bold", u"Condensed Bold"}};
    for (const auto& [style, caption] : cases)
        QCOMPARE(memoStyleCaption(QString::fromLatin1(style)), QString::fromUtf16(caption));
}

void MemoPageTest::fontDialogSpeaksChinese()
{
    // A face with a plain and a bold look under their usual English names.
    QString family;
    for (const QString& f : QFontDatabase::families()) {
        const QStringList styles = QFontDatabase::styles(f);
        // Regular and Book are both shown as 常规, so either will do for the plain look.
        if (family.isEmpty() && styles.contains(QStringLiteral("Bold")) &&
            (styles.contains(QStringLiteral("Regular")) || styles.contains(QStringLiteral("Book"))))
            family = f;
    }
    QVERIFY(!family.isEmpty());
    // The font passed in is the plain face at 13 points; the checks below expect the dialog to
    // keep the family and size when the style changes.
    MemoFontDialog dialog(QFont(family, 13), Qt::black);
    dialog.show();

    // Every caption is Chinese; only faces and their rarer styles keep the
    // names they were given.
    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    // The search goes through all levels below the dialog, so captions that Qt itself supplies,
    // such as those of standard buttons, are covered too. Rows of a list are not widgets and are
    // checked separately below.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        QVERIFY2(!label->text().contains(latin), qPrintable(label->text()));
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        QVERIFY2(!button->text().contains(latin), qPrintable(button->text()));
    for (QGroupBox* box : dialog.findChildren<QGroupBox*>())
        QVERIFY2(!box->title().contains(latin), qPrintable(box->title()));

    auto* styles = dialog.findChild<QListWidget*>(QStringLiteral("MemoFontStyles"));
    QVERIFY(styles);
    QStringList captions;
    for (int i = 0; i < styles->count(); ++i)
        captions << styles->item(i)->text();
    QVERIFY2(captions.contains(QStringLiteral("常规")) && captions.contains(QStringLiteral("粗体")),
             qPrintable(captions.join(QLatin1Char(','))));
    for (const char* english : {"Regular", "Book", "Bold", "Italic", "Oblique", "Bold Italic", "Bold Oblique"})
        QVERIFY2(!captions.contains(QLatin1String(english)), english);
    // The row selected at the start has to match the font the dialog was given, which is neither
    // bold nor italic.
    QCOMPARE(styles->currentItem()->text(), QStringLiteral("常规"));

    // A row chosen by its Chinese name is that look.
    styles->setCurrentItem(styles->findItems(QStringLiteral("粗体"), Qt::MatchExactly).first());
    // Choosing the Chinese caption must lead back to the real style behind it; a lookup by the
    // caption itself would find no such style in the font.
    QVERIFY(dialog.selectedFont().bold());
    QVERIFY(!dialog.selectedFont().italic());
    QCOMPARE(dialog.selectedFont().family(), family);
    QCOMPARE(dialog.selectedFont().pointSize(), 13);

    auto* sample = dialog.findChild<QLineEdit*>(QStringLiteral("MemoFontSample"));
    QVERIFY(sample);
    // The sample needs at least one Chinese character, from 4E00 to 9FFF, and one digit, and no
    // Latin letter.
    QVERIFY2(sample->text().contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]"))) &&
                 sample->text().contains(QRegularExpression(QStringLiteral("[0-9]"))) &&
                 !sample->text().contains(latin),
             qPrintable(sample->text()));
    // The sample has followed the row chosen above, so it shows the selected style and not the one
    // the dialog opened with.
    QVERIFY(sample->font().bold());
}

void MemoPageTest::editMenuReplacesTheToolkitsMenu()
{
    TempDir dir;
    FakeShell shell(dir.path());
    MemoPage page(shell);
    page.show();
    // The page is really shown here, since a popup menu needs a window on screen to belong to.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.memoBox()->setPlainText(QStringLiteral("18 30"));
    // A text edit gets its mouse and context menu events at the viewport, so sending the event to
    // the box itself would take another path.
    QWidget* viewport = page.memoBox()->viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 10), viewport->mapToGlobal(QPoint(20, 10)));
    QApplication::sendEvent(viewport, &event);
    // The menu is already open when sendEvent() returns, so it is shown without blocking and can
    // be read as the active popup.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QStringLiteral("EditMenu"));
    // The & marks the shortcut letter and is part of the action's text, so it belongs in the
    // comparison.
    const QStringList expected{QStringLiteral("★将所选号码在挑码面版上显示★"),
                               QStringLiteral("-"),
                               QStringLiteral("撤消(&Z)"),
                               QStringLiteral("-"),
                               QStringLiteral("剪切(&X)"),
                               QStringLiteral("复制(&C)"),
                               QStringLiteral("粘贴(&V)"),
                               QStringLiteral("删除(&D)"),
                               QStringLiteral("-"),
                               QStringLiteral("全选(&A)")};
    QCOMPARE(menuLayout(menu), expected);
    menu->close();
}

void MemoPageTest::editMenuCommands()
{
    TempDir dir;
    FakeShell shell(dir.path());
    MemoPage page(shell);
    page.memoBox()->setPlainText(QStringLiteral("号码 18\n30 完"));
    QTextCursor c = page.memoBox()->textCursor();
    // 号码 and a space fill positions 0 to 2. Positions 3 up to 8 are "18", the line break and "30",
    // five characters over two lines.
    c.setPosition(3);
    c.setPosition(8, QTextCursor::KeepAnchor);
    page.memoBox()->setTextCursor(c);
    test::HandOffRecorder handOffs(&page);

    // The caller owns the menu. Deleting it also takes it off its parent page, so the page does
    // not delete it again.
    std::unique_ptr<QMenu> menu(page.createEditMenu(&page));
    menuItem(menu.get(), QStringLiteral("★将所选号码在挑码面版上显示★"))->trigger();
    // The selection is handed over with CRLF, though the box holds a single line feed there.
    QCOMPARE(handOffs.texts(HandOff::ShowInPanel), QStringList{QStringLiteral("18\r\n30")});

    // Setting the whole text clears the undo history, so there is nothing to undo yet. The
    // deletion below is the first step that can be taken back.
    QVERIFY(!menuItem(menu.get(), QStringLiteral("撤消(&Z)"))->isEnabled());
    menuItem(menu.get(), QStringLiteral("删除(&D)"))->trigger();
    QCOMPARE(page.memoBox()->toPlainText(), QStringLiteral("号码  完"));

    // Entries are enabled or greyed when the menu is built, so it is built again to reflect the
    // text after the deletion.
    menu.reset(page.createEditMenu(&page));
    QVERIFY(!menuItem(menu.get(), QStringLiteral("删除(&D)"))->isEnabled());
    menuItem(menu.get(), QStringLiteral("撤消(&Z)"))->trigger();
    QCOMPARE(page.memoBox()->toPlainText(), QStringLiteral("号码 18\n30 完"));
    menuItem(menu.get(), QStringLiteral("全选(&A)"))->trigger();
    // The selected text uses a paragraph separator in place of each line feed. That is one
    // character as well, so the two sizes can be compared.
    QCOMPARE(page.memoBox()->textCursor().selectedText().size(), page.memoBox()->toPlainText().size());
    // An empty selection hands on the empty text.
    page.memoBox()->moveCursor(QTextCursor::End);
    menuItem(menu.get(), QStringLiteral("★将所选号码在挑码面版上显示★"))->trigger();
    // The default "none" tells a missing second hand-off from an empty one, since an absent entry
    // would otherwise also read as an empty string.
    QCOMPARE(handOffs.texts(HandOff::ShowInPanel).value(1, QStringLiteral("none")), QString());
}

void MemoPageTest::appendToMemoAndSaveShowsTheMemoPage()
{
    TempDir dir;
    writeBytes(dir / "NumPick.ini", toGbk(u"[备忘录参数]\r\n自动备份=真\r\n"));
    writeBytes(dir / "备忘录.txt", toGbk(u"旧\r\n"));
    // The clock is set before the window starts and stays until the hand-over is done, because the
    // backup's name is formed during the save inside deliver().
    FixedClock clock({2019, 2, 5, 8, 30, 5});
    setAppClock(&clock);
    MainWindow w{ProgramDir(dir.path())};
    w.startUp();
    w.show();
    // Another page is brought to the front first, so that the memo page being in front afterwards
    // is the work of the hand-over.
    w.selectPage(pageIndex<StatsPage>());
    w.deliver(HandOff::AppendToMemo, QStringLiteral("剩余号码：01 02\r\n共2码\r\n"));
    setAppClock(nullptr);
    QCOMPARE(w.pageArea()->currentIndex(), int(pageIndex<MemoPage>()));
    // Walks all the buttons, so it fails if the one of the page left behind stays selected.
    for (int i = 0; i < w.navigation().count(); ++i)
        QCOMPARE(w.navigation().button(i)->isSelected(), i == pageIndex<MemoPage>());
    // The memo already ends in a line break, so the text follows directly. Its CRLFs become line
    // feeds in the box and CRLF again in the file, not doubled.
    QCOMPARE(w.pageOf<MemoPage>()->memoBox()->toPlainText(), QStringLiteral("旧\n剩余号码：01 02\n共2码\n"));
    QCOMPARE(readBytes(dir / "备忘录.txt"), toGbk(u"旧\r\n剩余号码：01 02\r\n共2码\r\n"));
    // The automatic backup has the memo as it was before the text was added.
    QCOMPARE(readBytes(dir / "备忘录(20190205083005备份).txt"), toGbk(u"旧\r\n"));
    QCOMPARE(w.pageOf<MemoPage>()->hint()->text(), QStringLiteral("保存备忘录内容到文件成功！＾_＾"));
    QVERIFY(w.pageOf<MemoPage>()->hint()->isVisible());
    // Everything is in the file, so closing has nothing to ask.
    int asked = 0;
    setQuestionHookForTesting([&](const QString&, const QString&, QMessageBox::StandardButtons) {
        ++asked;
        return QMessageBox::Cancel;
    });
    // closeRequest() returns true when closing is refused, so false means the window may close.
    QVERIFY(!w.closeRequest());
    setQuestionHookForTesting(nullptr);
    QCOMPARE(asked, 0);
}

void MemoPageTest::closeRequestAsksOnlyWhenModified()
{
    // refused is the expected result of closeRequest(), saved tells whether the new text must be
    // in the file, and onTopAfter is the state of the window flag once the request is over.
    struct Case {
        const char* name;
        QMessageBox::StandardButton answer;
        bool alwaysOnTopSetting;
        bool breakTheSave;
        bool refused;
        bool saved;
        bool onTopAfter;
    };
    // When closing is refused, always-on-top goes back to what the setting says. When closing goes
    // ahead the flag stays off, even with the setting ticked, as in the plain "yes" and "no"
    // cases.
    const Case cases[] = {
        {"cancel, 置顶 ticked", QMessageBox::Cancel, true, false, true, false, true},
        {"cancel, 置顶 unticked", QMessageBox::Cancel, false, false, true, false, false},
        {"yes", QMessageBox::Yes, true, false, false, true, false},
        {"no", QMessageBox::No, true, false, false, false, false},
        {"yes, save fails", QMessageBox::Yes, true, true, true, false, true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        writeBytes(dir / "备忘录.txt", "old");
        MainWindow w{ProgramDir(dir.path())};
        w.startUp();
        (void)w.changeSettings({.edited = {SettingId::AlwaysOnTop},
                                .edit = [&c](SettingsState& s) { s.alwaysOnTop = c.alwaysOnTopSetting; }});
        // The flag is forced on whatever the setting is. In the unticked case it must end up off,
        // which shows that it is restored from the setting and not from its earlier state.
        w.setAlwaysOnTop(true);

        // Unchanged memo: no question at all.
        int asked = 0;
        // Starts as true so that the check below fails unless the hook has run and seen the flag
        // off.
        bool onTopWhileAsking = true;
        setQuestionHookForTesting([&](const QString& title, const QString& text, QMessageBox::StandardButtons buttons) {
            ++asked;
            onTopWhileAsking = w.windowFlags() & Qt::WindowStaysOnTopHint;
            // A question with another title, text or set of buttons gets NoButton and not the
            // answer of the case, so a change in its wording shows up as a wrong outcome.
            if (title != QStringLiteral("提醒") || text != QStringLiteral("备忘录 尚未保存，是否保存？") ||
                buttons != (QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel))
                return QMessageBox::NoButton;
            return c.answer;
        });
        QVERIFY2(!w.closeRequest(), c.name);
        QCOMPARE(asked, 0);

        // The cursor is at the start of the loaded text, so typing "new " in front of "old" gives
        // "new old".
        QTest::keyClicks(w.pageOf<MemoPage>()->memoBox(), QStringLiteral("new "));
        if (c.breakTheSave) {
            // A non-empty directory in the memo file's place: the new text
            // cannot be renamed into place.
            std::filesystem::remove(dir / "备忘录.txt");
            std::filesystem::create_directory(dir / "备忘录.txt");
            writeBytes(dir / "备忘录.txt" / "keep", "x");
        }
        // Closing has to find the unsaved memo while another page is in front.
        w.selectPage(pageIndex<StatsPage>());
        QCOMPARE(w.closeRequest(), c.refused);
        QCOMPARE(asked, 1);
        QVERIFY2(!onTopWhileAsking, c.name);
        QCOMPARE(bool(w.windowFlags() & Qt::WindowStaysOnTopHint), c.onTopAfter);
        if (!c.breakTheSave) {
            QCOMPARE(readBytes(dir / "备忘录.txt"), std::string(c.saved ? "new old" : "old"));
            // A save that works, or none at all, leaves the user on the page they were on. Only a
            // failed save brings the memo page forward.
            QCOMPARE(w.pageArea()->currentIndex(), int(pageIndex<StatsPage>()));
        } else {
            // The memo page is in front, saying why.
            QCOMPARE(w.pageArea()->currentIndex(), int(pageIndex<MemoPage>()));
            QCOMPARE(w.navigation().pressed(), int(pageIndex<MemoPage>()));
            QCOMPARE(w.pageOf<MemoPage>()->hint()->text(),
                     QStringLiteral("保存备忘录内容到文件失败！@_@ 请重新进行保存！\n原因：是目录"));
        }
        // The hook refers to variables of this round of the loop, so it is removed before they go
        // out of scope.
        setQuestionHookForTesting(nullptr);
    }
}

// Supplies main() with a QApplication, which widgets need. The include after it brings in the
// meta-object code of the class, which has to be compiled here because the class is declared in a
// source file.
QTEST_MAIN(MemoPageTest)
#include "memo_page_test.moc"
