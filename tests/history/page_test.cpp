/*
 * Drives the history page through its controls and checks the grids, the hint line, the files
 * written and what is handed to other pages. The page runs on a FakeShell over a temporary
 * directory, except in one test that opens the real main window. Most tests write a history file
 * first and then call activated(), because the first successful visit is what reads it. Queries go
 * through query(), and their results are read from the query grid's model and the HandOffRecorder.
 * Questions are answered by a hook, which cleanup() removes.
 */
#include "history/historyfile.h"
#include "history/page_widgets.h"
#include "history/sample.h"
#include "history/ui/gridmodels.h"
#include "history/ui/historygroups.h"
#include "history/ui/historypage.h"
#include "shell/ui/mainwindow.h"
#include "support/fake_shell.h"
#include "support/history_file.h"
#include "support/overlap.h"
#include "support/temp_dir.h"
#include "support/twelve.h"
#include "widgets/appshell.h"
#include "widgets/hintlabel.h"
#include "widgets/prompt.h"
#include "widgets/qtext.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <cerrno>
#include <filesystem>

using namespace numpick;
using namespace numpick::history;
namespace fs = std::filesystem;

namespace {

using FakeShell = numpick::test::FakeShell;

// A role without data gives an invalid QVariant, which turns into an empty string. The tests for
// empty rows and for the picture column rely on that.
QString text(QAbstractItemModel* m, int row, int column, int role = Qt::DisplayRole)
{
    return m->data(m->index(row, column), role).toString();
}

} // namespace

class HistoryPageTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void missingFileShowsTheMessage();
    void firstVisitLoadsOnceAndShowsTheNewestDraw();
    void detailedColumnsAndTheirColours();
    void unrecognisedFileLeavesTheGridAsItWas();
    void shorterReloadKeepsTheExtraRows();
    void queryHandsTheNextDrawsToStatistics();
    void enterRunsTheQueryAndAYearUnticksBothBoxes();
    void issueQueryKeepsTheStatisticsInput();
    void addToStatisticsOnlyWithShowNext();
    void cancelKeepsTheResultsBehindTheMainGrid();
    void fontColourAndSize();
    void fontSizeBoxShowsTheSizeInEffect();
    void csvImportAndExport();
    void csvDialogsOpenInTheProgramDirectory();
    void failedCsvWriteKeepsTheOldFileAndSaysWhy();
    void exportNamesTheFileAsACsv();
    void mainWindowShowsThePage();
    void controlsLieSideBySide();
    void aHistoryOfTheOtherConventionIsSaidWithTheOffer();

private:
    // Writes the seven small draws without a trailing empty line and makes the first visit.
    // Settings that loading depends on have to be in place before the call.
    HistoryPage& loadedPage()
    {
        test::writeHistoryFile(shell_->dir_.historyFile(), test::smallHistory());
        page_->activated();
        return *page_;
    }
    // Finds the box by object name and gives null for an unknown one.
    QCheckBox* box(const char* name) { return page_->findChild<QCheckBox*>(QString::fromUtf8(name)); }
    QLineEdit* input() { return page_->findChild<QLineEdit*>(QStringLiteral("G编辑框_数据")); }
    // The order matters: the second box can be used only while the first is ticked, and unticking
    // the first clears it. The query is run directly, not through the button or the Enter key.
    void query(const QString& what, bool next, bool add)
    {
        box("G选择框_同时显示下一期开奖记录")->setChecked(next);
        box("G选择框_加入统计")->setChecked(add);
        input()->setText(what);
        page_->runQuery();
    }

    // Each member uses one declared above it: the shell the directory's path, the page the shell,
    // the recorder the page. Destruction runs the other way round, so nothing outlives what it
    // refers to.
    std::unique_ptr<test::TempDir> dir_;
    std::unique_ptr<FakeShell> shell_;
    std::unique_ptr<HistoryPage> page_;
    std::unique_ptr<test::HandOffRecorder> handOffs_;
};

// The page is neither shown nor activated here, so a test can still write the files that the first
// visit will read.
void HistoryPageTest::init()
{
    dir_ = std::make_unique<test::TempDir>();
    shell_ = std::make_unique<FakeShell>(dir_->path());
    page_ = std::make_unique<HistoryPage>(*shell_);
    handOffs_ = std::make_unique<test::HandOffRecorder>(page_.get());
}

void HistoryPageTest::cleanup()
{
    // Taken down in the reverse of the order in init(). The hook is cleared as well, since it may
    // refer to locals of the test that has just ended.
    handOffs_.reset();
    page_.reset();
    shell_.reset();
    dir_.reset();
    setQuestionHookForTesting(nullptr);
}

void HistoryPageTest::missingFileShowsTheMessage()
{
    page_->activated();
    HintLabel* hint = page_->findChild<HintLabel*>(QStringLiteral("G标签_开奖记录提示"));
    QVERIFY(hint);
    QCOMPARE(hint->text(), QStringLiteral("错误！找不到开奖记录，请更新数据。"));
    // isHidden() asks about the label itself. isVisible() would be false here in any case, because
    // the page has not been shown.
    QVERIFY(!hint->isHidden());
    QCOMPARE(hint->timer()->objectName(), QStringLiteral("G时钟1"));
    QVERIFY(hint->timer()->isActive());
    // The timer is already running and fires after five seconds.
    QCOMPARE(hint->timer()->interval(), 5000);
    QCOMPARE(hint->size(), QSize(800, 88));
    QCOMPARE(test::mainModel(page_.get())->rowCount(), 0);
}

void HistoryPageTest::firstVisitLoadsOnceAndShowsTheNewestDraw()
{
    test::writeHistoryFile(shell_->dir_.historyFile(), test::smallHistory(), true);
    page_->activated();
    QTableView* grid = page_->findChild<QTableView*>(QStringLiteral("G高级表格"));
    QVERIFY(grid);
    QCOMPARE(grid->size(), QSize(931, 523));
    auto* m = grid->model();
    // Seven draws and the empty line at the end of the file.
    QCOMPARE(m->rowCount(), 8);
    QCOMPARE(m->columnCount(), 8);
    QCOMPARE(test::hint(page_.get())->text(), QStringLiteral("导入开奖记录成功！^_^"));
    // The grid goes to its last row, which here is the empty one at 7 and not the newest draw at
    // 6.
    QCOMPARE(grid->currentIndex(), m->index(7, 0));
    QCOMPARE(m->headerData(4, Qt::Horizontal).toString(), QStringLiteral("落球序平码"));
    QCOMPARE(grid->columnWidth(3), 160);
    QCOMPARE(grid->columnWidth(5), 70);
    QCOMPARE(text(m, 0, 0), QStringLiteral("1"));
    QCOMPARE(text(m, 6, 1), QStringLiteral("2019002"));
    QCOMPARE(text(m, 6, 3), QStringLiteral("40 41 42 43 45 46 "));
    QCOMPARE(text(m, 6, 6), QStringLiteral("龙"));
    // Column 5 is the ball picture, not text.
    QCOMPARE(text(m, 6, 5), QString());
    const QPixmap ball = m->data(m->index(6, 5), Qt::DecorationRole).value<QPixmap>();
    // Measured in device-independent pixels, so a scaled screen gives the same size.
    QCOMPARE(ball.deviceIndependentSize().toSize(), QSize(36, 36));
    // The empty line after the trailing CR LF is an empty row.
    for (int c = 0; c < 8; ++c)
        QCOMPARE(text(m, 7, c), QString());

    // Later visits do not read the file again.
    test::writeHistoryFile(shell_->dir_.historyFile(), {test::line(test::smallHistory()[0])});
    // The file now holds one draw, yet the grid keeps eight rows: a visit after a successful load
    // does not read.
    page_->activated();
    QCOMPARE(m->rowCount(), 8);
    QCOMPARE(text(m, 6, 1), QStringLiteral("2019002"));
    // The code is taken from the last grid row, and that row is empty. Without the trailing line
    // it would be the newest draw's.
    QCOMPARE(page_->lastGridIssueCode(), QString());
}

void HistoryPageTest::detailedColumnsAndTheirColours()
{
    // Set before the history is loaded, as the column set is 19 with it and 8 without.
    shell_->settings_.detailedHistory = true;
    auto* m = test::mainModel(&loadedPage());
    QCOMPARE(m->columnCount(), 19);
    QCOMPARE(m->headerData(18, Qt::Horizontal).toString(), QStringLiteral("家野"));
    QCOMPARE(test::mainGrid(page_.get())->columnWidth(17), 70);
    // 2017150: special 15.
    QCOMPARE(text(m, 1, 8), QStringLiteral("154"));
    // The 154 above is the sum of the seven numbers: 6 + 12 + 19 + 25 + 33 + 44 + 15.
    QCOMPARE(text(m, 1, 14), QStringLiteral("蓝"));
    QCOMPARE(m->data(m->index(1, 14), Qt::BackgroundRole).value<QColor>(), QColor(0, 136, 255));
    QCOMPARE(m->data(m->index(1, 12), Qt::BackgroundRole).value<QColor>(), QColor(192, 192, 192));
    QCOMPARE(m->data(m->index(0, 12), Qt::BackgroundRole).value<QColor>(), QColor(236, 236, 236));
    // An invalid value means that the cell has no background colour of its own.
    QVERIFY(!m->data(m->index(1, 8), Qt::BackgroundRole).isValid());
}

void HistoryPageTest::unrecognisedFileLeavesTheGridAsItWas()
{
    // Encrypted with another password than the default, so decryption with the default key does
    // not give a history.
    test::writeHistoryFile(shell_->dir_.historyFile(), test::smallHistory(), false, toGbk(u"别的密码"));
    page_->activated();
    QCOMPARE(test::hint(page_.get())->text(), qs(kUnrecognisedHistory));
    QCOMPARE(test::mainModel(page_.get())->rowCount(), 0);

    // With the password setting the same file loads.
    test::writeBytes(shell_->dir_.configFile(), toGbk(u"[开奖记录参数]\r\n密码=别的密码\r\n"));
    // A failed load does not count as the first visit, so activating again tries once more and now
    // picks up the password from the settings file.
    page_->activated();
    QCOMPARE(test::mainModel(page_.get())->rowCount(), 7);

    // A bad file later on keeps what is shown and what is queried.
    test::writeHistoryFile(shell_->dir_.historyFile(), {"rubbish"});
    const SharedHistory before = shell_->history().draws();
    QVERIFY(!shell_->history().reload().ok());
    // A failed reload keeps the history that was loaded before it, so queries go on with the draws
    // the grid still shows.
    QCOMPARE(shell_->history().draws(), before);
    QCOMPARE(test::mainModel(page_.get())->rowCount(), 7);
}

// A reload writes over the grid from the top and does not shorten it. Two new draws fill rows 0
// and 1, while rows 2 to 6 keep the old ones.
void HistoryPageTest::shorterReloadKeepsTheExtraRows()
{
    auto* m = test::mainModel(&loadedPage());
    test::writeHistoryFile(shell_->dir_.historyFile(),
                           test::lines({{"2020001", "20200102", "01 02 03 04 05 06", "07", u"蛇", u"火"},
                                        {"2020002", "20200104", "11 12 13 14 15 16", "17", u"蛇", u"火"}}));
    QVERIFY(shell_->history().reload().ok());
    // The loaded history is what counts the draws; the grid's row count can be higher after a
    // reload.
    QCOMPARE(shell_->history().draws()->size(), size_t(2));
    QCOMPARE(m->rowCount(), 7);
    QCOMPARE(text(m, 1, 1), QStringLiteral("2020002"));
    QCOMPARE(text(m, 6, 1), QStringLiteral("2019002"));
    // Read from the grid's last row, so it names the old 2019002 and not 2020002, the newest draw
    // loaded.
    QCOMPARE(page_->lastGridIssueCode(), QStringLiteral("2019002"));
    // Emptying the grid first is what lets the next reload show two rows.
    page_->resetMainGrid();
    QVERIFY(shell_->history().reload().ok());
    QCOMPARE(m->rowCount(), 2);
}

void HistoryPageTest::queryHandsTheNextDrawsToStatistics()
{
    loadedPage();
    query(QStringLiteral("08"), true, true);
    QVERIFY(page_->queryInFront());
    auto* q = test::queryModel(page_.get());
    // The same query without next draws gives three rows; showing them brings it to four.
    QCOMPARE(q->rowCount(), 4);
    QCOMPARE(q->columnCount(), 8);
    QCOMPARE(text(q, 1, 0), QStringLiteral("2"));
    QCOMPARE(text(q, 1, 1), QStringLiteral("2017150"));
    QCOMPARE(text(q, 3, 1), QStringLiteral("2019002"));
    // Matches are banded green. Row 1 stays white, being there as the draw after a match.
    QCOMPARE(q->data(q->index(0, 3), Qt::BackgroundRole).value<QColor>(), QColor(0, 224, 128));
    QCOMPARE(q->data(q->index(1, 3), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    QCOMPARE(q->data(q->index(2, 6), Qt::BackgroundRole).value<QColor>(), QColor(0, 224, 128));
    QCOMPARE(test::queryGrid(page_.get())->currentIndex(), q->index(3, 0));
    QCOMPARE(handOffs_->all.size(), 1);
    // The hand-off describes the draw after a match, not the match: 15 is the special number of
    // 2017150 in row 1.
    QCOMPARE(handOffs_->texts(HandOff::CountInStatistics), QStringList{QStringLiteral("15 单 小 合双 合小 大尾 \n")});
    QCOMPARE(test::hint(page_.get())->text(), QStringLiteral("查询数据成功！^_^"));
    // The input can be used again once the query is done.
    QVERIFY(input()->isEnabled());

    // Without next draws: no banding and no hand-off.
    handOffs_->all.clear();
    query(QStringLiteral("p106"), false, false);
    QCOMPARE(q->rowCount(), 3);
    QCOMPARE(q->data(q->index(0, 3), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    QVERIFY(handOffs_->all.isEmpty());
    // A query that finds nothing still reports success and just empties the grid.
    query(QStringLiteral("p706"), false, false);
    QCOMPARE(q->rowCount(), 0);
    QCOMPARE(test::hint(page_.get())->text(), QStringLiteral("查询数据成功！^_^"));
}

// A year as the query unticks both boxes even though they were ticked beforehand, and hands
// nothing to the statistics. The second box ends up disabled because it depends on the first.
void HistoryPageTest::enterRunsTheQueryAndAYearUnticksBothBoxes()
{
    loadedPage();
    QCOMPARE(input()->text(), QStringLiteral("0118"));
    box("G选择框_同时显示下一期开奖记录")->setChecked(true);
    box("G选择框_加入统计")->setChecked(true);
    input()->setText(QStringLiteral("2018"));
    QTest::keyClick(input(), Qt::Key_Return);
    QCOMPARE(test::queryModel(page_.get())->rowCount(), 2);
    QVERIFY(!box("G选择框_同时显示下一期开奖记录")->isChecked());
    QVERIFY(!box("G选择框_加入统计")->isChecked());
    QVERIFY(!box("G选择框_加入统计")->isEnabled());
    QVERIFY(handOffs_->all.isEmpty());
}

// Unlike a year, an issue query leaves the first box ticked and clears only the second, which
// therefore stays enabled. Nothing is handed over although adding was asked for.
void HistoryPageTest::issueQueryKeepsTheStatisticsInput()
{
    loadedPage();
    query(QStringLiteral("150"), true, true);
    QCOMPARE(test::queryModel(page_.get())->rowCount(), 3);
    QVERIFY(box("G选择框_同时显示下一期开奖记录")->isChecked());
    QVERIFY(!box("G选择框_加入统计")->isChecked());
    QVERIFY(box("G选择框_加入统计")->isEnabled());
    QVERIFY(handOffs_->all.isEmpty());
}

void HistoryPageTest::addToStatisticsOnlyWithShowNext()
{
    QCheckBox* next = box("G选择框_同时显示下一期开奖记录");
    QCheckBox* add = box("G选择框_加入统计");
    QCOMPARE(next->text(), QStringLiteral("显示下一期"));
    QVERIFY(!add->isEnabled());
    // Ticking the first box enables the second without ticking it; unticking the first both clears
    // and disables the second.
    next->setChecked(true);
    QVERIFY(add->isEnabled());
    add->setChecked(true);
    next->setChecked(false);
    QVERIFY(!add->isChecked());
    QVERIFY(!add->isEnabled());
}

void HistoryPageTest::cancelKeepsTheResultsBehindTheMainGrid()
{
    loadedPage();
    query(QStringLiteral("08"), false, false);
    QVERIFY(page_->queryInFront());
    QTest::mouseClick(page_->findChild<QPushButton*>(QStringLiteral("G按钮_取消查询")), Qt::LeftButton);
    QVERIFY(!page_->queryInFront());
    // Cancelling brings the main grid to the front and leaves the three result rows in the query
    // model.
    QCOMPARE(test::queryModel(page_.get())->rowCount(), 3);
}

void HistoryPageTest::fontColourAndSize()
{
    test::writeBytes(shell_->dir_.configFile(), toGbk(u"[开奖记录参数]\r\n字体颜色=255\r\n字体大小=12\r\n"));
    auto* m = test::mainModel(&loadedPage());
    auto* size = page_->findChild<FontSizeBox*>(QStringLiteral("G编辑框_字体大小"));
    QVERIFY(size);
    QVERIFY(page_->findChild<QPushButton*>(QStringLiteral("G颜色选择器")));
    // The stored colour keeps red in its lowest byte, so 255 is pure red.
    QCOMPARE(m->data(m->index(0, 1), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    QCOMPARE(m->data(m->index(0, 1), Qt::FontRole).value<QFont>().pointSize(), 12);
    QCOMPARE(test::pickerColour(page_.get()), QColor(255, 0, 0));
    QCOMPARE(size->value(), 12);

    struct Step {
        int from, steps, to;
    };
    // A step past either end lands on the other end: 30 + 1 gives 8, 8 - 1 gives 30, and 9 - 2 = 7
    // is below 8 and gives 30 too.
    for (const Step& s : {Step{12, 1, 13}, Step{30, 1, 8}, Step{8, -1, 30}, Step{9, -2, 30}}) {
        size->setValue(s.from);
        page_->stepFontSize(s.steps);
        QCOMPARE(size->value(), s.to);
    }
    size->setValue(8);
    page_->stepFontSize(-1); // 8 → 30
    // The grid's font follows the step at once, before anything is saved.
    QCOMPARE(m->data(m->index(0, 1), Qt::FontRole).value<QFont>().pointSize(), 30);
    page_->pickColour(QColor(0, 0, 255));
    QCOMPARE(m->data(m->index(3, 2), Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));

    page_->saveDisplaySettings();
    QCOMPARE(test::hint(page_.get())->text(), QStringLiteral("设置开奖记录字体颜色、大小成功！"));
    const IniDocument saved = IniDocument::parse(test::readBytes(shell_->dir_.configFile()));
    QCOMPARE(qs(saved.get(u"开奖记录参数", u"字体大小")), QStringLiteral("30"));
    // Blue sits in the third byte: 255 * 65536 = 16711680.
    QCOMPARE(qs(saved.get(u"开奖记录参数", u"字体颜色")), QStringLiteral("16711680"));
}

// A missing file, a missing key and a size of 0 all leave the grid's own 9 points. Other sizes are
// brought into the range: 5 becomes 8 and 99 becomes 30, while 14 stays.
void HistoryPageTest::fontSizeBoxShowsTheSizeInEffect()
{
    struct Case {
        const char16_t* ini; // nullptr: no settings file
        int shown;
    };
    // The grid's own font is 9 points; the arrows wrap within 8..30, so the
    // box never holds a size outside it.
    for (const Case& c :
         {Case{nullptr, 9}, Case{u"[开奖记录参数]\r\n字体颜色=255\r\n", 9},
          Case{u"[开奖记录参数]\r\n字体大小=0\r\n", 9}, Case{u"[开奖记录参数]\r\n字体大小=5\r\n", 8},
          Case{u"[开奖记录参数]\r\n字体大小=99\r\n", 30}, Case{u"[开奖记录参数]\r\n字体大小=14\r\n", 14}}) {
        const QString name = c.ini ? qs(c.ini) : QStringLiteral("no file");
        (void)std::filesystem::remove(shell_->dir_.configFile());
        if (c.ini)
            test::writeBytes(shell_->dir_.configFile(), toGbk(c.ini));
        // The recorder was made for the page that the next line replaces, so it has to go first.
        handOffs_.reset();
        // A new page for each case, so that it starts from this case's settings and not from those
        // of the round before.
        page_ = std::make_unique<HistoryPage>(*shell_);
        auto* m = test::mainModel(&loadedPage());
        auto* size = page_->findChild<FontSizeBox*>(QStringLiteral("G编辑框_字体大小"));
        QVERIFY(size);
        QCOMPARE(size->minimum(), 8);
        QCOMPARE(size->maximum(), 30);
        QVERIFY2(size->value() == c.shown, qPrintable(name));
        // QFontInfo reports the font really used, which also covers the cases where the settings
        // name no size.
        QVERIFY2(QFontInfo(m->data(m->index(0, 1), Qt::FontRole).value<QFont>()).pointSize() == c.shown,
                 qPrintable(name));
        // One click on the up arrow is one point larger, not a dot.
        QTest::mouseClick(size, Qt::LeftButton, {}, QPoint(size->width() - 6, 6));
        // From 30 the click wraps to 8; otherwise it adds one to the size shown, so a stored 5 is
        // shown as 8 and becomes 9.
        QVERIFY2(size->value() == (c.shown == 30 ? 8 : c.shown + 1), qPrintable(name));
        QVERIFY2(m->data(m->index(0, 1), Qt::FontRole).value<QFont>().pointSize() == size->value(), qPrintable(name));
    }
}

void HistoryPageTest::csvImportAndExport()
{
    loadedPage();
    const auto csv = dir_->path() / "out.csv";
    test::csvPanel(page_.get())->exportCsvFile(QString::fromStdString(csv.string()));
    // rfind() with position 0 looks at the start of the text alone, so this tests how the file
    // begins.
    QVERIFY(test::readBytes(csv).rfind("issue,date,n1,n2,n3,n4,n5,n6,special,zodiac,element\r\n2017149,", 0) == 0);
    QCOMPARE(test::hint(page_.get())->text(), QStringLiteral("导出CSV成功！共 7 期开奖记录。"));

    const std::string before = test::readBytes(shell_->dir_.historyFile());
    // The import that replaces; it runs in the background.
    auto import = [&](const std::filesystem::path& file) {
        test::csvPanel(page_.get())->importCsvFile(QString::fromStdString(file.string()), ImportMode::Replace);
        // The import runs in the background; the macro keeps events going until it ends, and the
        // checks after each call see its result.
        QTRY_VERIFY(!test::csvPanel(page_.get())->isImporting());
    };
    const auto bad = dir_->path() / "bad.csv";
    // The first row is good and the second has 31 February. One bad row refuses the whole import,
    // so the good one is not taken either.
    test::writeBytes(bad, "issue,date,n1,n2,n3,n4,n5,n6,special,zodiac,element\n"
                          "2020001,20200102,01,02,03,04,05,06,07,蛇,火\n"
                          "2020002,20200231,01,02,03,04,05,06,07,蛇,火\n");
    import(bad);
    QVERIFY(test::hint(page_.get())->text().contains(QStringLiteral("第 3 行")));
    QCOMPARE(test::readBytes(shell_->dir_.historyFile()), before);

    const auto good = dir_->path() / "good.csv";
    test::writeBytes(good, "issue,date,n1,n2,n3,n4,n5,n6,special,zodiac,element\n"
                           "2020001,20200102,01,02,03,04,05,06,07,蛇,火\n");
    int asked = 0;
    setQuestionHookForTesting([&](const QString&, const QString&, QMessageBox::StandardButtons) {
        ++asked;
        return QMessageBox::No;
    });
    import(good);
    // Replacing asks once, and answering no leaves the history as it was.
    QCOMPARE(asked, 1);
    QCOMPARE(test::readBytes(shell_->dir_.historyFile()), before);

    setQuestionHookForTesting(
        [](const QString&, const QString&, QMessageBox::StandardButtons) { return QMessageBox::Yes; });
    import(good);
    // The backup is the history as it stood before the import.
    QCOMPARE(test::readBytes(shell_->dir_.historyBackup()), before);
    // One row is left, so a replacing import clears the grid's old rows, which a plain reload
    // would keep.
    QCOMPARE(test::mainModel(page_.get())->rowCount(), 1);
    QCOMPARE(text(test::mainModel(page_.get()), 0, 1), QStringLiteral("2020001"));
    QCOMPARE(test::hint(page_.get())->text(), QStringLiteral("导入CSV成功！共 1 期开奖记录。^_^"));
}

void HistoryPageTest::csvDialogsOpenInTheProgramDirectory()
{
    page_->show();
    for (const char* name : {"G按钮_导入CSV", "G按钮_导出CSV"}) {
        QString opened;
        // The click below does not return while the dialog is open. The zero timer fires in the
        // dialog's own event loop, notes the directory and closes it, which lets the test go on.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            opened = dialog->directory().absolutePath();
            dialog->reject();
        });
        QTest::mouseClick(page_->findChild<QPushButton*>(QString::fromUtf8(name)), Qt::LeftButton);
        // Both sides go through QDir, so they are compared in the same form.
        QCOMPARE(opened, QDir(QString::fromStdString(dir_->path().string())).absolutePath());
    }
}

// The limit is the old file's 31 bytes and 8 more, 39 in all. The export's header line alone takes
// 53, so the write fails before the first draw is complete.
void HistoryPageTest::failedCsvWriteKeepsTheOldFileAndSaysWhy()
{
    loadedPage();
    const fs::path out = dir_->path() / "out.csv";
    const std::string old = "issue,date\r\nan earlier export\r\n";
    test::writeBytes(out, old);
    {
        // A full disk: the export's write fails part way.
        test::FileSizeLimit full(old.size() + 8);
        // The block ends the limit right after the export, so it does not affect the rest of the
        // test.
        test::csvPanel(page_.get())->exportCsvFile(QString::fromStdString(out.string()));
    }
    const QString said = test::hint(page_.get())->text();
    QVERIFY2(said.startsWith(QStringLiteral("无法写入文件")), qPrintable(said));
    // The system's reason, in Chinese.
    QVERIFY2(said.endsWith(QStringLiteral("：文件太大")), qPrintable(said));
    // The old export is still whole, so a failed write does not cut the existing file short.
    QCOMPARE(test::readBytes(out), old);
    // The history and the old export are the two entries; a third would be a leftover of the
    // failed write.
    QCOMPARE(std::distance(fs::directory_iterator(dir_->path()), fs::directory_iterator()), 2);
}

// A name without an extension gets .csv, a trailing dot is taken up by it, and another extension
// is kept. Names with a wildcard are refused. Whether the file exists is asked about the completed
// name: typing kept brings up the question about kept.csv.
void HistoryPageTest::exportNamesTheFileAsACsv()
{
    loadedPage();
    test::writeBytes(dir_->path() / "kept.csv", "an earlier export");
    const std::string header = "issue,date,n1,";
    struct Case {
        const char* typed;
        QMessageBox::StandardButton answer; // to a question, if one is asked
        const char* written; // nullptr: nothing
        const char* said;
    };
    const Case cases[] = {
        {"plain", QMessageBox::NoButton, "plain.csv", "导出CSV成功！共 7 期开奖记录。"},
        {"dotted.", QMessageBox::NoButton, "dotted.csv", "导出CSV成功！共 7 期开奖记录。"},
        {"other.txt", QMessageBox::NoButton, "other.txt", "导出CSV成功！共 7 期开奖记录。"},
        {"*.csv", QMessageBox::NoButton, nullptr, "文件名“*.csv”含有通配符 * 或 ?，没有导出，请换一个文件名。"},
        {"draws?", QMessageBox::NoButton, nullptr, "文件名“draws?”含有通配符 * 或 ?，没有导出，请换一个文件名。"},
        {"kept", QMessageBox::No, nullptr, "没有导出。"},
        {"kept", QMessageBox::Yes, "kept.csv", "导出CSV成功！共 7 期开奖记录。"},
    };
    for (const Case& c : cases) {
        QStringList asked;
        setQuestionHookForTesting([&](const QString&, const QString& text, QMessageBox::StandardButtons) {
            asked << text;
            return c.answer;
        });
        // Taken anew for each case, because the files written by earlier cases stay in the
        // directory.
        const auto names = test::namesIn(dir_->path());
        const std::string kept = test::readBytes(dir_->path() / "kept.csv");
        test::csvPanel(page_.get())->exportCsvFile(QString::fromStdString((dir_->path() / c.typed).string()));
        QCOMPARE(test::hint(page_.get())->text(), QString::fromUtf8(c.said));
        // NoButton marks the cases in which no question may come up; for the others there must be
        // exactly one.
        QCOMPARE(asked, c.answer == QMessageBox::NoButton
                            ? QStringList()
                            : QStringList{QStringLiteral("“kept.csv”已存在，是否替换？")});
        if (c.written) {
            QVERIFY2(test::readBytes(dir_->path() / c.written).rfind(header, 0) == 0, c.written);
            // The name as typed must not exist next to the completed one: plain.csv is written and
            // plain is not. The second half lets other.txt through, where the two are the same.
            QVERIFY2(!fs::exists(dir_->path() / c.typed) || std::string(c.typed) == c.written, c.typed);
        } else {
            // A refused or declined export adds no file and leaves the earlier one as it was.
            QCOMPARE(test::namesIn(dir_->path()), names);
            QCOMPARE(test::readBytes(dir_->path() / "kept.csv"), kept);
        }
    }
}

void HistoryPageTest::mainWindowShowsThePage()
{
    // The window opens on the directory while it has no history file. The file is written
    // afterwards and is read when the page is selected.
    MainWindow w{ProgramDir(dir_->path())};
    auto* page = w.pageOf<HistoryPage>();
    QVERIFY(page);
    test::writeHistoryFile(shell_->dir_.historyFile(), test::smallHistory());
    w.selectPage(pageIndex<history::HistoryPage>());
    QCOMPARE(test::mainModel(page)->rowCount(), 7);
}

void HistoryPageTest::controlsLieSideBySide()
{
    // The page is not shown, so it is given its full size by hand before positions are checked.
    page_->resize(Page::kWidth, Page::kHeight);
    // The query group's own controls stay where they are; the two view
    // buttons share its second row.
    const std::pair<const char*, QRect> places[] = {
        {"G编辑框_数据", {92, 26, 96, 28}},       {"G按钮_查询", {198, 24, 110, 32}},
        {"G按钮_取消查询", {318, 24, 110, 32}},   {"G选择框_同时显示下一期开奖记录", {12, 64, 120, 24}},
        {"G选择框_加入统计", {140, 64, 120, 24}}, {"G按钮_走势分析", {262, 60, 82, 30}},
        {"G按钮_我的投注", {346, 60, 82, 30}},
    };
    // Positions are relative to each control's parent. On the second row the boxes end at 260, the
    // first button runs from 262 to 344 and the next starts at 346.
    for (const auto& [name, where] : places) {
        auto* control = page_->findChild<QWidget*>(QString::fromUtf8(name));
        QVERIFY2(control, name);
        QCOMPARE(control->geometry(), where);
    }
    // The check returns the names of what overlaps, so that a failure says which controls are at
    // fault.
    const QStringList overlaps = test::overlappingControls(page_.get());
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QStringLiteral("; "))));
    const QStringList onFrames = test::controlsOverGroupFrames(page_.get());
    QVERIFY2(onFrames.isEmpty(), qPrintable(onFrames.join(QStringLiteral("; "))));
}

// The twelve draws' six of January 2019 store 2019's animals: under 春节
// the page says so in one line under the grid and offers 元旦; nothing
// changes until the offer is taken.
void HistoryPageTest::aHistoryOfTheOtherConventionIsSaidWithTheOffer()
{
    page_->resize(Page::kWidth, Page::kHeight);
    // The page has to be shown, since isVisible() is false for a child of a hidden window.
    page_->show();
    auto* line = page_->findChild<QLabel*>(QStringLiteral("G标签_生肖换年提示"));
    QVERIFY(line);
    test::writeHistoryFile(shell_->dir_.historyFile(), test::twelveLines(), true);
    const std::string original = test::readBytes(shell_->dir_.historyFile());
    page_->activated();
    QVERIFY(line->isVisible());
    QCOMPARE(line->text(), QStringLiteral("开奖记录所存的生肖按元旦换年（1 月 1 日至春节之间的 6 期都是），与“生肖换年”"
                                          "设置（春节）不同。 <a href=\"元旦\">改为按元旦换年</a>"));
    // One line, below the grid, inside the page.
    auto* grid = page_->findChild<QTableView*>(QStringLiteral("G高级表格"));
    // The grid is not placed directly in the page's coordinates, so its lower edge is mapped to
    // the page before it is compared with the line.
    QVERIFY(grid->mapTo(page_.get(), QPoint(0, grid->height())).y() <= line->y());
    QVERIFY(page_->rect().contains(line->geometry()));
    // Only the words in front of the link are measured; counting the tag's characters, which are
    // not drawn, would make the text too wide.
    QVERIFY(line->fontMetrics().horizontalAdvance(line->text().section(QLatin1Char('<'), 0, 0)) < line->width());
    QCOMPARE(shell_->settings().newYear, NewYear::Spring);

    // Stands for a click on the link; its target is the name of the convention to change to.
    emit line->linkActivated(QStringLiteral("元旦"));
    QCOMPARE(shell_->settings().newYear, NewYear::Calendar);
    // Taking the offer writes this one setting and no other.
    QCOMPARE(shell_->writtenSettings, QList<SettingId>{SettingId::NewYear});
    QCOMPARE(QString::fromStdU16String(iniRead(shell_->dir_.configFile(), u"软件设置参数", u"生肖换年")),
             QStringLiteral("元旦"));
    // The shell tells every page of the written key.
    QVERIFY(line->isHidden());
    // Accepting changes how the zodiacs are judged, not the stored draws.
    QCOMPARE(test::readBytes(shell_->dir_.historyFile()), original);

    // Made under 春节, a history of many Januaries says nothing.
    shell_->mutableSettings().newYear = NewYear::Spring;
    test::writeBytes(shell_->dir_.historyFile(), encryptHistory(sampleHistoryLines(300, 3), test::defaultKey()));
    // The reload is what makes the page judge the line again, as the setting above was changed
    // directly and not announced.
    QVERIFY(shell_->history().reload());
    QVERIFY(line->isHidden());
    // Under 元旦 the same draws are said the other way round.
    shell_->mutableSettings().newYear = NewYear::Calendar;
    // The setting was again changed behind the page's back, so the page is told here; no reload is
    // needed for the line to appear.
    page_->settingChanged(SettingId::NewYear);
    QVERIFY(line->isVisible());
    QVERIFY(line->text().startsWith(QStringLiteral("开奖记录所存的生肖按春节换年")));
}

QTEST_MAIN(HistoryPageTest)
#include "page_test.moc"
