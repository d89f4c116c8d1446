#include "bets/draws.h"
#include "bets/probability.h"
#include "bets/ui/betspage.h"
#include "history/ui/historypage.h"
#include "memo/ui/memopage.h"
#include "picking/ui/pickingpage.h"
#include "platform/files.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/navigation.h"
#include "shell/ui/pagetable.h"
#include "support/bet_dialog.h"
#include "support/fake_shell.h"
#include "support/history_fixtures.h"
#include "support/overlap.h"
#include "support/temp_dir.h"
#include "widgets/hintlabel.h"
#include "widgets/prompt.h"
#include "widgets/qtext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

using namespace numpick;

namespace {

// The draws of bets/draws.h; the bets worked out by hand on them:
//   2019015 特码 08,20 10          08 is the special: 中 at 47, 20 未中
//   2019016 特码 单 5              the special is 49: 和, the stake back
//   2019015 三中二 01,03,05,20 2   01 03 05 中三 at 100, the other three 中二 at 20
//   2020002 平码 02,04 10          not drawn
const char16_t* const kBets = u"# 我的投注\r\n"
                              u"2019015 特码 08,20 10\r\n"
                              u"2019016 特码 单 5\r\n"
                              u"2019015 三中二 01,03,05,20 2\r\n"
                              u"2020002 平码 02,04 10\r\n";
const char16_t* const kOdds = u"[赔率]\r\n特码=47\r\n三中二.中三=100\r\n三中二.中二=20\r\n平码=8\r\n";

const QString kSettledRows[] = {
    QStringLiteral("2019015|特码|08 20|10.00|2|中1 未中1|470.00|450.00"),
    QStringLiteral("2019016|特码|单|5.00|1|和|5.00|0.00"),
    QStringLiteral("2019015|三中二|01 03 05 20|2.00|4|中三1 中二3|320.00|312.00"),
    QStringLiteral("2020002|平码|02 04|10.00|2|未开奖|-|-"),
};

QStringList rowsOf(const QTableView* table)
{
    const QAbstractItemModel* m = table->model();
    QStringList rows;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c)
            cells << m->data(m->index(r, c)).toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The odds table's cell of a play and result, or of a family (no
// result), in a family or on its own.
QModelIndex oddsCell(const QAbstractItemView* view, const QString& play, const QString& outcome, int column = 0,
                     const QModelIndex& under = {})
{
    const QAbstractItemModel* m = view->model();
    for (int r = 0; r < m->rowCount(under); ++r) {
        const QModelIndex at = m->index(r, 0, under);
        if (m->data(at).toString() == play && m->data(m->index(r, 1, under)).toString() == outcome)
            return m->index(r, column, under);
        if (const QModelIndex inside = oddsCell(view, play, outcome, column, at); inside.isValid())
            return inside;
    }
    return {};
}

// "特码|中|2.0408%|47|95.92%": the cells of the index's row.
QString rowText(const QModelIndex& index)
{
    QStringList cells;
    for (int c = 0; c < index.model()->columnCount(index.parent()); ++c)
        cells << index.siblingAtColumn(c).data().toString();
    return cells.join(QLatin1Char('|'));
}

// What the next 粘贴投注单 dialog showed once the slip was pasted into it
// (the issue offered, the preview's rows, the lines that do not read,
// whether 确定 could be pressed), then 确定 or 取消.
struct SlipSeen {
    bool opened = false;
    bool previewed = false;
    QString issue;
    QStringList rows;
    QString errors;
    QString totals;
    bool okEnabled = false;
};

std::shared_ptr<SlipSeen> answerSlipDialog(const QString& slip, bool accept, const QString& issue = QString())
{
    auto seen = std::make_shared<SlipSeen>();
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != QLatin1String("SlipDialog"))
            return;
        seen->opened = true;
        auto* issueBox = dialog->findChild<QLineEdit*>(QStringLiteral("G编辑框_投注单期数"));
        seen->issue = issueBox->text();
        if (!issue.isNull())
            issueBox->setText(issue);
        auto* totals = dialog->findChild<QLabel*>(QStringLiteral("G标签_投注单合计"));
        const QString empty = totals->text();
        dialog->findChild<QPlainTextEdit*>(QStringLiteral("G编辑框_投注单"))->setPlainText(slip);
        auto* errors = dialog->findChild<QLabel*>(QStringLiteral("G标签_投注单读不懂"));
        // The preview follows once the typing pauses.
        seen->previewed = QTest::qWaitFor([&] { return totals->text() != empty || !errors->text().isEmpty(); });
        seen->rows = rowsOf(dialog->findChild<QTableView*>(QStringLiteral("G表格_投注单预览")));
        seen->errors = errors->text();
        seen->totals = totals->text();
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("G按钮_投注单确定"));
        seen->okEnabled = ok->isEnabled();
        if (accept)
            ok->click();
        if (dialog->isVisible())
            dialog->reject();
    });
    return seen;
}

// Stands in for the desktop's file manager.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

} // namespace

class BetsPageTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void viewSettlesTheSavedBets();
    void aNewDrawSettlesOpenBetsAtOnce();
    void addAndDeleteChangeOnlyTheirLines();
    void failedSaveKeepsTheBetsForTheCloseQuestion();
    void aBadLineHidesNoBetAndTheFileWaitsForIt();
    void deleteThisLineRemovesItAloneAndSavesWhatWaited();
    void closeQuestionNamesTheLineThatStopsTheSave();
    void manyUnitsSettleInTheBackground();
    void oddsThatCannotBeWrittenStayInTheView();
    void oddsEditedInPlaceAreSavedAndSettleAgain();
    void theOddsTableGroupsTheKeysByFamily();
    void pickingPageHandsItsNumbersThroughTheWindow();
    void aZodiacBetFollowsTheNewYearSetting();
    void aLineIsReadAsPlayersWriteIt();
    void aPastedSlipIsPreviewedAndAddedWhole();

private:
    FixedClock clock_{DateTime{2020, 1, 5, 9, 0, 0}};
    QWidget* control(const char* name) const
    {
        auto* w = page_->findChild<QWidget*>(QString::fromUtf8(name));
        Q_ASSERT(w);
        return w;
    }
    template <class T> T* control(const char* name) const { return qobject_cast<T*>(control(name)); }
    QTableView* bets() const { return control<QTableView>("G表格_投注"); }
    QString hint() const { return control<HintLabel>("G标签_我的投注提示")->text(); }
    QString totals() const { return control<QLabel>("G标签_投注合计")->text(); }
    std::string betsFile() const { return test::readBytes(shell_->dir_.betsFile()); }
    // The files of the fixture, then the page opened as the button of the
    // 开奖记录 page opens it.
    void open(const char16_t* betsText = kBets) { openBytes(toGbk(betsText)); }
    void openBytes(const std::string& betsBytes)
    {
        test::writeBytes(shell_->dir_.historyFile(), test::encrypted(test::plaintext(test::betDrawLines())));
        test::writeBytes(shell_->dir_.betsFile(), betsBytes);
        test::writeBytes(shell_->dir_.oddsFile(), toGbk(kOdds));
        page_->receive(HandOff::ShowBets, {});
    }
    void selectBet(int row) { bets()->setCurrentIndex(bets()->model()->index(row, 0)); }

    std::unique_ptr<test::TempDir> dir_;
    std::unique_ptr<test::FakeShell> shell_;
    std::unique_ptr<bets::BetsPage> page_;
};

void BetsPageTest::init()
{
    // The fixture's draws are of 2020: so is "today", where the next issue
    // follows the newest draw.
    setAppClock(&clock_);
    dir_ = std::make_unique<test::TempDir>();
    shell_ = std::make_unique<test::FakeShell>(dir_->path());
    page_ = std::make_unique<bets::BetsPage>(*shell_);
    setQuestionHookForTesting(
        [](const QString&, const QString&, QMessageBox::StandardButtons) { return QMessageBox::Yes; });
}

void BetsPageTest::cleanup()
{
    page_.reset();
    shell_.reset();
    dir_.reset();
    setQuestionHookForTesting(nullptr);
    setAppClock(nullptr);
}

void BetsPageTest::viewSettlesTheSavedBets()
{
    // Nothing is made or read before the page is asked for.
    test::writeBytes(shell_->dir_.betsFile(), toGbk(kBets));
    QVERIFY(!page_->findChild<QTableView*>(QStringLiteral("G表格_投注")));
    QVERIFY(!shell_->bets().isLoaded());
    QVERIFY(!page_->hasUnsavedChanges());
    QVERIFY(page_->saveChanges());
    open();
    const QStringList overlaps = test::overlappingControls(page_.get());
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QStringLiteral("; "))));
    QCOMPARE(rowsOf(bets()), QStringList(std::begin(kSettledRows), std::end(kSettledRows)));
    // 金额 is every stake; what is not known yet is named beside it.
    QCOMPARE(totals(), QStringLiteral("投注 4 条　注数 9　已开奖 7　金额 53.00（未开奖 20.00）　返还 795.00　"
                                      "盈亏 762.00（只计结果已知的 33.00）"));

    // The newest bet is chosen; another one shows its own units.
    auto* units = control<QTableView>("G表格_投注明细");
    QCOMPARE(rowsOf(units), (QStringList{QStringLiteral("2020002|平码|02|10.00|未开奖|-|-"),
                                         QStringLiteral("2020002|平码|04|10.00|未开奖|-|-")}));
    selectBet(2);
    QCOMPARE(rowsOf(units), (QStringList{QStringLiteral("2019015|三中二|01 03 05|2.00|中三|200.00|198.00"),
                                         QStringLiteral("2019015|三中二|01 03 20|2.00|中二|40.00|38.00"),
                                         QStringLiteral("2019015|三中二|01 05 20|2.00|中二|40.00|38.00"),
                                         QStringLiteral("2019015|三中二|03 05 20|2.00|中二|40.00|38.00")}));

    // Filters: newest issue first; the totals are those of the rows shown.
    auto* issues = control<QComboBox>("G下拉框_投注期数");
    QCOMPARE(issues->count(), 4);
    QCOMPARE(issues->itemText(1), QStringLiteral("2020002"));
    issues->setCurrentText(QStringLiteral("2019015"));
    QCOMPARE(rowsOf(bets()), (QStringList{kSettledRows[0], kSettledRows[2]}));
    QCOMPARE(totals(), QStringLiteral("投注 2 条　注数 6　已开奖 6　金额 28.00　返还 790.00　盈亏 762.00"));
    issues->setCurrentIndex(0);
    control<QComboBox>("G下拉框_投注玩法")->setCurrentText(QStringLiteral("特码"));
    QCOMPARE(rowsOf(bets()), (QStringList{kSettledRows[0], kSettledRows[1]}));
    QCOMPARE(totals(), QStringLiteral("投注 2 条　注数 3　已开奖 3　金额 25.00　返还 475.00　盈亏 450.00"));

    // The odds with the chance and the expected return of each play, and
    // the plain sentence beside them: 47/49 and (20 × 100 + 645 × 20)/18424.
    auto* odds = control<QAbstractItemView>("G表格_赔率");
    QStringList seen;
    for (const auto& [play, outcome] : {std::pair{"特码", "中"}, {"三中二", "中三"}, {"三中二", "中二"}}) {
        const QModelIndex r = oddsCell(odds, QString::fromUtf8(play), QString::fromUtf8(outcome));
        QVERIFY2(r.isValid(), play);
        seen << rowText(r);
    }
    QCOMPARE(seen,
             (QStringList{QStringLiteral("特码|中|2.0408%|47|95.92%"), QStringLiteral("三中二|中三|0.1086%|100|80.87%"),
                          QStringLiteral("三中二|中二|3.5009%|20|80.87%")}));
    auto* note = control<QLabel>("G标签_长期亏损");
    QCOMPARE(note->text(), qs(bets::kLongRunNote));
    QVERIFY(note->isVisibleTo(page_.get()));

    // "返回开奖记录" hands back to the 开奖记录 page.
    test::HandOffRecorder handed(page_.get());
    control<QPushButton>("G按钮_投注返回开奖记录")->click();
    QCOMPARE(handed.all, (QList<std::pair<HandOff, QString>>{{HandOff::ShowHistory, QString()}}));
}

void BetsPageTest::aNewDrawSettlesOpenBetsAtOnce()
{
    open();
    QCOMPARE(rowsOf(bets())[3], kSettledRows[3]);
    // A draw added through the store, as the draw entry or a refresh adds
    // one: 02 is a regular number, 04 the special.
    std::vector<std::string> lines = test::betDrawLines();
    lines.push_back(test::line({"2020002", "20200104", "02 07 08 09 10 11", "04"}));
    QVERIFY(shell_->history().replaceLines(lines, history::HistoryChangeKind::Edited).ok());
    QCOMPARE(rowsOf(bets())[3], QStringLiteral("2020002|平码|02 04|10.00|2|中1 未中1|80.00|60.00"));
    QCOMPARE(rowsOf(control<QTableView>("G表格_投注明细")),
             (QStringList{QStringLiteral("2020002|平码|02|10.00|中|80.00|70.00"),
                          QStringLiteral("2020002|平码|04|10.00|未中|0.00|-10.00")}));
    QCOMPARE(totals(), QStringLiteral("投注 4 条　注数 9　已开奖 9　金额 53.00　返还 875.00　盈亏 822.00"));
    // The placeholder offers the issue after it.
    QVERIFY(control<QLineEdit>("G编辑框_投注")->placeholderText().contains(QStringLiteral("2020003")));
}

void BetsPageTest::addAndDeleteChangeOnlyTheirLines()
{
    open();
    auto* input = control<QLineEdit>("G编辑框_投注");
    const std::string before = betsFile();

    // A malformed line says what is wrong and stays in the box.
    input->setText(QStringLiteral("2020002 特码 99 3"));
    control<QPushButton>("G按钮_添加投注")->click();
    QCOMPARE(hint(), QStringLiteral("“99”不是 01 到 49 的号码"));
    QCOMPARE(input->text(), QStringLiteral("2020002 特码 99 3"));
    QCOMPARE(betsFile(), before);

    // Comments and hand-written lines stay as they were.
    input->setText(QStringLiteral("2020002  特码 红波 3"));
    QTest::keyClick(input, Qt::Key_Return);
    QCOMPARE(betsFile(), before + toGbk(u"2020002 特码 红 3\r\n"));
    QCOMPARE(hint(), QStringLiteral("已加入 1 条投注（1 注），保存在投注记录.txt。"));
    QVERIFY(input->text().isEmpty());
    QCOMPARE(rowsOf(bets()).size(), 5);
    QCOMPARE(bets()->currentIndex().row(), 4);

    // 否 keeps the bet; 是 deletes its line alone.
    selectBet(1);
    setQuestionHookForTesting([](const QString&, const QString& text, QMessageBox::StandardButtons) {
        return text == QStringLiteral("删除这条投注？\n2019016 特码 单 5") ? QMessageBox::No : QMessageBox::Yes;
    });
    control<QPushButton>("G按钮_删除投注")->click();
    QCOMPARE(rowsOf(bets()).size(), 5);
    setQuestionHookForTesting(
        [](const QString&, const QString&, QMessageBox::StandardButtons) { return QMessageBox::Yes; });
    control<QPushButton>("G按钮_删除投注")->click();
    QCOMPARE(betsFile(), toGbk(u"# 我的投注\r\n2019015 特码 08,20 10\r\n2019015 三中二 01,03,05,20 2\r\n"
                               u"2020002 平码 02,04 10\r\n2020002 特码 红 3\r\n"));
    QCOMPARE(hint(), QStringLiteral("已删除投注：2019016 特码 单 5"));

    // The file changed elsewhere since it was read: the row may now stand
    // for another line, so nothing is deleted.
    const std::string elsewhere = toGbk(u"2019015 平码 01 1\r\n2019015 平码 03 1\r\n");
    test::writeBytes(shell_->dir_.betsFile(), elsewhere);
    selectBet(0);
    control<QPushButton>("G按钮_删除投注")->click();
    QCOMPARE(betsFile(), elsewhere);
    QCOMPARE(hint(), QStringLiteral("投注记录.txt 已在别处修改，已重新读入，请再选择要删除的投注。"));
    QCOMPARE(rowsOf(bets()).size(), 2);
}

void BetsPageTest::failedSaveKeepsTheBetsForTheCloseQuestion()
{
    open();
    const std::string before = betsFile();
    const auto names = test::namesIn(dir_->path());
    {
        // Files may grow to a few bytes only: the save fails part way.
        test::FileSizeLimit small(16);
        page_->receive(HandOff::AddBets, QStringLiteral("2020002 平码 05 1\n"));
    }
    QVERIFY2(hint().endsWith(QStringLiteral("\n投注没有保存，留在这里，下次修改时再保存。")), qPrintable(hint()));
    QCOMPARE(betsFile(), before);
    QCOMPARE(test::namesIn(dir_->path()), names);
    // Shown, marked as not saved, and asked about on closing.
    QCOMPARE(rowsOf(bets()).last(), QStringLiteral("2020002|平码|05|1.00|1|未开奖|-|-"));
    QCOMPARE(bets()->model()->data(bets()->model()->index(4, 0), Qt::ForegroundRole).value<QColor>(),
             QColor(160, 96, 0));
    QVERIFY(totals().endsWith(QStringLiteral("　未保存 1 条")));
    QVERIFY(page_->hasUnsavedChanges());

    QVERIFY(page_->saveChanges());
    QCOMPARE(betsFile(), before + "2020002 " + toGbk(u"平码") + " 05 1\r\n");
    QVERIFY(!page_->hasUnsavedChanges());
    QCOMPARE(hint(), QStringLiteral("投注已保存在投注记录.txt。"));
}

void BetsPageTest::aBadLineHidesNoBetAndTheFileWaitsForIt()
{
    open(u"2019015 特码 08 10\r\n这一行不是投注\r\n2019016 特码 单 5\r\n");
    // The other bets are shown and settled; the line is named, and the file
    // is read only.
    QCOMPARE(rowsOf(bets()), (QStringList{QStringLiteral("2019015|特码|08|10.00|1|中|470.00|460.00"),
                                          QStringLiteral("2019016|特码|单|5.00|1|和|5.00|0.00")}));
    QCOMPARE(hint(), QStringLiteral("投注记录.txt 第 2 行：应有期数、玩法、选择、金额四项，这一行有 1 项\n"
                                    "这一行改正或删除之前，投注记录只读，不会写入。"));
    auto* bar = control<QLabel>("G标签_投注坏行");
    QVERIFY(bar->isVisibleTo(page_.get()));
    QCOMPARE(bar->text(), QStringLiteral("投注记录.txt 第 2 行读不懂，改正或删除之前只读。"));
    QVERIFY(!control("G编辑框_投注")->isVisibleTo(page_.get()));
    QVERIFY(!control("G按钮_删除投注")->isVisibleTo(page_.get()));
    const QStringList overlaps = test::overlappingControls(page_.get());
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QStringLiteral("; "))));
    const std::string before = betsFile();

    page_->receive(HandOff::AddBets, QStringLiteral("2020002 平码 05 1\n"));
    QCOMPARE(betsFile(), before);
    QVERIFY2(hint().endsWith(QStringLiteral("这一行改正或删除之前投注记录不会写入，新加的投注留在这里，没有丢失。")),
             qPrintable(hint()));
    QCOMPARE(rowsOf(bets()).last(), QStringLiteral("2020002|平码|05|1.00|1|未开奖|-|-"));
    QVERIFY(page_->hasUnsavedChanges());
    QCOMPARE(page_->unsavedNote(),
             QStringLiteral("投注记录.txt 第 2 行：应有期数、玩法、选择、金额四项，这一行有 1 项\n"
                            "这一行改正或删除之前，新加的 1 条投注不能保存。"));
    QVERIFY(!page_->saveChanges());
    QCOMPARE(betsFile(), before);

    // Once the file is mended the bet goes in after its lines.
    test::writeBytes(shell_->dir_.betsFile(), toGbk(u"2019015 特码 08 10\r\n"));
    QVERIFY(page_->saveChanges());
    QCOMPARE(betsFile(), toGbk(u"2019015 特码 08 10\r\n2020002 平码 05 1\r\n"));
    QVERIFY(page_->unsavedNote().isEmpty());
    QVERIFY(!bar->isVisibleTo(page_.get()));
    QVERIFY(control("G编辑框_投注")->isVisibleTo(page_.get()));
}

void BetsPageTest::deleteThisLineRemovesItAloneAndSavesWhatWaited()
{
    // The player's own UTF-8 file, with what GBK cannot hold.
    const std::string file = toUtf8(u"# 本周 \U0001F600\r\n2019015 特码 08 10\r\n2019015 特码 ０８ 10\r\n");
    openBytes(file);
    page_->receive(HandOff::AddBets, QStringLiteral("2020002 平码 05 1\n"));

    // 打开文件位置 shows the program directory in the file manager.
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    control<QPushButton>("G按钮_打开文件位置")->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(qs(pathToU16(dir_->path())))});

    // 否 changes nothing; 是 removes that line alone, and the bet that
    // waited for it goes in.
    QString asked;
    setQuestionHookForTesting([&asked](const QString&, const QString& text, QMessageBox::StandardButtons) {
        asked = text;
        return QMessageBox::No;
    });
    control<QPushButton>("G按钮_删除这一行")->click();
    QCOMPARE(asked, QStringLiteral("从投注记录.txt 删除第 3 行？\n2019015 特码 ０８ 10"));
    QCOMPARE(betsFile(), file);
    setQuestionHookForTesting(
        [](const QString&, const QString&, QMessageBox::StandardButtons) { return QMessageBox::Yes; });
    control<QPushButton>("G按钮_删除这一行")->click();
    QCOMPARE(betsFile(), toUtf8(u"# 本周 \U0001F600\r\n2019015 特码 08 10\r\n2020002 平码 05 1\r\n"));
    QCOMPARE(hint(), QStringLiteral("已从投注记录.txt 删除第 3 行。新加的 1 条投注已保存。"));
    QVERIFY(!page_->hasUnsavedChanges());
    QVERIFY(!control("G标签_投注坏行")->isVisibleTo(page_.get()));
    QCOMPARE(rowsOf(bets()).size(), 2);
}

void BetsPageTest::closeQuestionNamesTheLineThatStopsTheSave()
{
    MainWindow w{ProgramDir(dir_->path())};
    test::writeBytes(w.programDir().historyFile(), test::encrypted(test::plaintext(test::betDrawLines())));
    test::writeBytes(w.programDir().betsFile(), toGbk(u"坏行\r\n"));
    w.deliver(HandOff::AddBets, QStringLiteral("2020002 特码 05 1\n"));
    QString asked;
    setQuestionHookForTesting([&asked](const QString&, const QString& text, QMessageBox::StandardButtons) {
        asked = text;
        return QMessageBox::Cancel;
    });
    QVERIFY2(w.closeRequest(), "取消 keeps the window");
    QVERIFY2(asked.contains(QStringLiteral("投注记录.txt 第 1 行：应有期数、玩法、选择、金额四项，这一行有 1 项\n"
                                           "这一行改正或删除之前，新加的 1 条投注不能保存。")),
             qPrintable(asked));
}

void BetsPageTest::manyUnitsSettleInTheBackground()
{
    // 74,613 units a line: over the view's at-once share, so the settling
    // runs in the background. Against 2019015 (regulars 01 03 05 12 40 49,
    // special 08) the 22 numbers hold four regulars and the special: 四等
    // 1 × 17, 五等 C(17, 2), 六等 4 × C(17, 2), 七等 4 × C(17, 3), no odds
    // for any of them.
    const std::u16string line = u"2019015 官方六码 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22 1\r\n";
    open((line + line + line).c_str());
    auto* progress = control<QProgressBar>("G进度条_结算");
    QVERIFY(progress->isVisibleTo(page_.get()));
    QVERIFY(!control("G标签_投注合计")->isVisibleTo(page_.get()));
    QCOMPARE(progress->maximum(), 3 * 74613);
    const QString numbers = QStringLiteral("01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22");
    QCOMPARE(rowsOf(bets()).front(), QStringLiteral("2019015|官方六码|%1|1.00|74613|结算中|-|-").arg(numbers));

    // A bet added meanwhile: the settling starts again with it.
    page_->receive(HandOff::AddBets, QStringLiteral("2019015 特码 08 1\n"));
    QTRY_VERIFY_WITH_TIMEOUT(!progress->isVisibleTo(page_.get()), 20000);
    const QString settled =
        QStringLiteral("2019015|官方六码|%1|1.00|74613|四等17 五等136 六等544 七等2720 未中71196（缺少赔率）|-|-")
            .arg(numbers);
    QCOMPARE(rowsOf(bets()),
             (QStringList{settled, settled, settled, QStringLiteral("2019015|特码|08|1.00|1|中|47.00|46.00")}));
    QCOMPARE(totals(), QStringLiteral("投注 4 条　注数 223840　已开奖 223840　金额 223840.00（缺少赔率 10251.00）　"
                                      "返还 47.00　盈亏 -213542.00（只计结果已知的 213589.00）"));

    // The units of a bet are settled as the table shows them.
    selectBet(0);
    const QAbstractItemModel* units = control<QTableView>("G表格_投注明细")->model();
    QCOMPARE(units->rowCount(), 74613);
    const auto unitRow = [units](int r) {
        QStringList cells;
        for (int c = 0; c < units->columnCount(); ++c)
            cells << units->data(units->index(r, c)).toString();
        return cells.join(QLatin1Char('|'));
    };
    QCOMPARE(unitRow(0), QStringLiteral("2019015|官方六码|01 02 03 04 05 06|1.00|七等|-|-"));
    QCOMPARE(unitRow(74612), QStringLiteral("2019015|官方六码|17 18 19 20 21 22|1.00|未中|0.00|-1.00"));

    // All lines together may not pass ten million units: the bets are
    // listed, not settled.
    std::u16string many;
    for (int i = 0; i < 135; ++i)
        many += line;
    test::writeBytes(shell_->dir_.betsFile(), toGbk(many));
    page_->reload();
    const QString refused = QStringLiteral("投注共 10072755 注，超过了 10000000 注的上限，没有结算。");
    QCOMPARE(totals(), refused);
    QVERIFY(hint().contains(refused));
    QCOMPARE(rowsOf(bets()).size(), 135);
    QVERIFY(rowsOf(bets()).front().endsWith(QStringLiteral("|74613|-|-|-")));
    QVERIFY(!progress->isVisibleTo(page_.get()));
}

void BetsPageTest::oddsThatCannotBeWrittenStayInTheView()
{
    open();
    auto* odds = control<QAbstractItemView>("G表格_赔率");
    const auto oddsFile = [this] { return test::readBytes(shell_->dir_.oddsFile()); };
    const std::string before = oddsFile();
    const QModelIndex cell = oddsCell(odds, QStringLiteral("特码"), QStringLiteral("中"), 3);
    auto* wordOdds = control<QLineEdit>("G编辑框_特码属性赔率");
    {
        // The disk takes a few bytes only, as a read-only directory takes none.
        test::FileSizeLimit small(16);
        QVERIFY(odds->model()->setData(cell, QStringLiteral("40")));
        QTRY_VERIFY(hint().contains(QStringLiteral("赔率没有保存")));
        wordOdds->setText(QStringLiteral("1.98"));
        QTest::keyClick(wordOdds, Qt::Key_Return);
    }
    QCOMPARE(oddsFile(), before);
    // Kept, in brown, and in force.
    const auto special = [odds] { return oddsCell(odds, QStringLiteral("特码"), QStringLiteral("中"), 3); };
    QCOMPARE(rowText(special()), QStringLiteral("特码|中|2.0408%|40|81.63%"));
    QCOMPARE(special().data(Qt::ForegroundRole).value<QColor>(), QColor(160, 96, 0));
    QVERIFY(wordOdds->styleSheet().contains(QStringLiteral("160, 96, 0")));
    QCOMPARE(wordOdds->text(), QStringLiteral("1.98"));
    QCOMPARE(rowsOf(bets())[0], QStringLiteral("2019015|特码|08 20|10.00|2|中1 未中1|400.00|380.00"));
    QVERIFY(page_->hasUnsavedChanges());

    // Saved at close, both edits, the file's other lines as they were.
    QVERIFY(page_->saveChanges());
    QCOMPARE(oddsFile(),
             toGbk(u"[赔率]\r\n特码=40\r\n三中二.中三=100\r\n三中二.中二=20\r\n平码=8\r\n特码属性=1.98\r\n"));
    QVERIFY(!page_->hasUnsavedChanges());
    QVERIFY(!special().data(Qt::ForegroundRole).isValid());
    QVERIFY(wordOdds->styleSheet().isEmpty());
}

void BetsPageTest::oddsEditedInPlaceAreSavedAndSettleAgain()
{
    open();
    auto* odds = control<QAbstractItemView>("G表格_赔率");
    const auto oddsFile = [this] { return test::readBytes(shell_->dir_.oddsFile()); };
    const QModelIndex special = oddsCell(odds, QStringLiteral("特码"), QStringLiteral("中"), 3);
    QVERIFY(odds->model()->flags(special) & Qt::ItemIsEditable);

    QVERIFY(odds->model()->setData(special, QStringLiteral("40")));
    QTRY_VERIFY(oddsFile().find("\r\n" + toGbk(u"特码") + "=40\r\n") != std::string::npos);
    QCOMPARE(rowText(oddsCell(odds, QStringLiteral("特码"), QStringLiteral("中"))),
             QStringLiteral("特码|中|2.0408%|40|81.63%"));
    QCOMPARE(rowsOf(bets())[0], QStringLiteral("2019015|特码|08 20|10.00|2|中1 未中1|400.00|380.00"));

    // Not odds: said so, nothing written.
    const std::string before = oddsFile();
    odds->model()->setData(special, QStringLiteral("4O"));
    QTRY_VERIFY(hint().contains(QStringLiteral("不是赔率")));
    QCOMPARE(oddsFile(), before);
    QVERIFY(!page_->hasUnsavedChanges());

    // Without 和 on 49, 单 wins on it; its odds are not known until 特码属性
    // gives them.
    control<QCheckBox>("G选择框_49和局")->setChecked(false);
    QVERIFY(oddsFile().find(toGbk(u"49和局") + "=0") != std::string::npos);
    QCOMPARE(rowsOf(bets())[1], QStringLiteral("2019016|特码|单|5.00|1|中（缺少赔率）|-|-"));
    QCOMPARE(totals(), QStringLiteral("投注 4 条　注数 9　已开奖 7　金额 53.00（未开奖 20.00，缺少赔率 5.00）　"
                                      "返还 720.00　盈亏 692.00（只计结果已知的 28.00）"));
    auto* wordOdds = control<QLineEdit>("G编辑框_特码属性赔率");
    wordOdds->setText(QStringLiteral("1.98"));
    QTest::keyClick(wordOdds, Qt::Key_Return);
    QCOMPARE(rowsOf(bets())[1], QStringLiteral("2019016|特码|单|5.00|1|中|9.90|4.90"));
    QCOMPARE(oddsCell(odds, QStringLiteral("特码.单"), QStringLiteral("中"), 3).data(Qt::ToolTipRole),
             QStringLiteral("没有单独的赔率，用“特码属性”的赔率"));
}

// One row a family, unfolding to its words: one value prices the twelve
// zodiacs but the year's own (猪 in 2019, five numbers), which has a family
// of its own; a word's own key overrides its family's, and 特码属性 prices
// the 两面 words only.
void BetsPageTest::theOddsTableGroupsTheKeysByFamily()
{
    open(u"2019015 特码 龙,猪 10\r\n");
    auto* odds = control<QTreeView>("G表格_赔率");
    QAbstractItemModel* m = odds->model();
    const auto oddsFile = [this] { return test::readBytes(shell_->dir_.oddsFile()); };
    const auto family = [odds](const char* key, int column = 0) {
        return oddsCell(odds, QString::fromUtf8(key), QString(), column);
    };
    const auto word = [odds](const char* play) {
        return oddsCell(odds, QString::fromUtf8(play), QStringLiteral("中"));
    };
    QVERIFY(family("特码.生肖").isValid());
    QVERIFY(!family("特码.生肖").parent().isValid());
    QStringList zodiacs;
    for (int r = 0; r < m->rowCount(family("特码.生肖")); ++r)
        zodiacs << m->index(r, 0, family("特码.生肖")).data().toString();
    QCOMPARE(zodiacs, (QStringList{QStringLiteral("特码.鼠"), QStringLiteral("特码.牛"), QStringLiteral("特码.虎"),
                                   QStringLiteral("特码.兔"), QStringLiteral("特码.龙"), QStringLiteral("特码.蛇"),
                                   QStringLiteral("特码.马"), QStringLiteral("特码.羊"), QStringLiteral("特码.猴"),
                                   QStringLiteral("特码.鸡"), QStringLiteral("特码.狗")}));
    QCOMPARE(rowText(family("特码.生肖")), QStringLiteral("特码.生肖||8.1633%|-|-"));
    QCOMPARE(rowText(family("特码.生肖.本命")), QStringLiteral("特码.生肖.本命||10.2041%|-|-"));
    QCOMPARE(word("特码.猪").parent(), family("特码.生肖.本命"));
    // Words of different chances show the lowest and the highest.
    QCOMPARE(rowText(family("特码.波色")), QStringLiteral("特码.波色||32.7–34.7%|-|-"));
    QCOMPARE(family("特码.波色", 2).data(Qt::ToolTipRole), QStringLiteral("32.6531%（16/49）到 34.6939%（17/49）"));
    // 0尾 (four numbers) is priced by its own key alone.
    QCOMPARE(rowText(word("特码.0尾")), QStringLiteral("特码.0尾|中|8.1633%|-|-"));
    QVERIFY(!word("特码.0尾").parent().isValid());

    // One value for the family: every word without a key of its own takes
    // it, and the bets settle again at once.
    odds->setExpanded(family("特码.生肖"), true);
    QVERIFY(m->setData(family("特码.生肖", 3), QStringLiteral("11.8")));
    QTRY_VERIFY(oddsFile().find("\r\n" + toGbk(u"特码.生肖") + "=11.8\r\n") != std::string::npos);
    QVERIFY(odds->isExpanded(family("特码.生肖")));
    QCOMPARE(rowText(family("特码.生肖")), QStringLiteral("特码.生肖||8.1633%|11.8|96.33%"));
    QCOMPARE(rowText(word("特码.龙")), QStringLiteral("特码.龙|中|8.1633%|11.8|96.33%"));
    QCOMPARE(oddsCell(odds, QStringLiteral("特码.龙"), QStringLiteral("中"), 3).data(Qt::ToolTipRole),
             QStringLiteral("没有单独的赔率，用“特码.生肖”的赔率"));
    QCOMPARE(
        oddsCell(odds, QStringLiteral("特码.龙"), QStringLiteral("中"), 3).data(Qt::ForegroundRole).value<QColor>(),
        QColor(Qt::gray));
    QCOMPARE(rowText(word("特码.猪")), QStringLiteral("特码.猪|中|10.2041%|-|-"));
    QCOMPARE(rowsOf(bets())[0], QStringLiteral("2019015|特码|龙 猪|10.00|2|中1 未中1|118.00|98.00"));

    // A word's own key goes before its family's.
    QVERIFY(m->setData(oddsCell(odds, QStringLiteral("特码.鼠"), QStringLiteral("中"), 3), QStringLiteral("12")));
    QTRY_COMPARE(rowText(word("特码.鼠")), QStringLiteral("特码.鼠|中|8.1633%|12|97.96%"));
    QCOMPARE(rowText(family("特码.生肖")), QStringLiteral("特码.生肖||8.1633%|11.8|96.3–98.0%"));
    QCOMPARE(family("特码.生肖", 4).data(Qt::ToolTipRole), QStringLiteral("96.33% 到 97.96%"));

    // 特码属性 prices 两面, shown grey in its family's row, and nothing else.
    auto* wordOdds = control<QLineEdit>("G编辑框_特码属性赔率");
    wordOdds->setText(QStringLiteral("1.98"));
    QTest::keyClick(wordOdds, Qt::Key_Return);
    QCOMPARE(family("特码.两面", 3).data().toString(), QStringLiteral("1.98"));
    QCOMPARE(family("特码.两面", 3).data(Qt::ToolTipRole), QStringLiteral("没有“特码.两面”的赔率，用“特码属性”的赔率"));
    QCOMPARE(family("特码.两面", 3).data(Qt::EditRole).toString(), QString());
    QCOMPARE(family("特码.波色", 3).data().toString(), QStringLiteral("-"));
    QCOMPARE(family("特码.家畜野兽", 3).data().toString(), QStringLiteral("-"));

    // A line typed with the name players use is saved as the play it is,
    // each zodiac a bet of its own.
    auto* input = control<QLineEdit>("G编辑框_投注");
    input->setText(QStringLiteral("2019015 特肖 马，龙 10"));
    QTest::keyClick(input, Qt::Key_Return);
    QCOMPARE(betsFile(), toGbk(u"2019015 特码 龙,猪 10\r\n2019015 特码 马 10\r\n2019015 特码 龙 10\r\n"));
    QCOMPARE(rowsOf(bets())[1], QStringLiteral("2019015|特码|马|10.00|1|未中|0.00|-10.00"));
    QCOMPARE(rowsOf(bets())[2], QStringLiteral("2019015|特码|龙|10.00|1|中|118.00|108.00"));
}

void BetsPageTest::pickingPageHandsItsNumbersThroughTheWindow()
{
    MainWindow w{ProgramDir(dir_->path())};
    test::writeBytes(w.programDir().historyFile(), test::encrypted(test::plaintext(test::betDrawLines())));
    auto* picking = w.pageOf<PickingPage>();
    picking->showInPanel(QStringLiteral("01 02"));

    // The issue after the newest draw is offered; an empty stake is named
    // and the dialog stays until a good one is given.
    const auto seen = test::answerBetDialog({}, QStringLiteral("平码"), {QString(), QStringLiteral("2")});
    picking->findChild<QPushButton*>(QStringLiteral("AddToBetsButton"))->click();
    QVERIFY(seen->opened);
    QCOMPARE(seen->issue, QStringLiteral("2020002"));
    QCOMPARE(seen->plays, (QStringList{QStringLiteral("特码"), QStringLiteral("平码")}));
    QCOMPARE(seen->messages,
             QStringList{QStringLiteral("金额“”应为正数，最多两位小数，不超过 9999999.99，如 10 或 2.5")});

    // The window routes the lines to the 我的投注 page, shown under the
    // button of 开奖记录.
    QCOMPARE(test::readBytes(w.programDir().betsFile()), toGbk(u"2020002 平码 01,02 2\r\n"));
    QCOMPARE(w.pageArea()->currentIndex(), pageIndex<bets::BetsPage>());
    QCOMPARE(w.navigation().pressed(), pageIndex<history::HistoryPage>());
    QCOMPARE(w.pageOf<bets::BetsPage>()->findChild<HintLabel*>(QStringLiteral("G标签_我的投注提示"))->text(),
             QStringLiteral("已加入 1 条投注（2 注），保存在投注记录.txt。"));

    // Away and back by the button: the view is still in front; its own
    // button returns to the grid, loaded as on a visit.
    w.selectPage(pageIndex<MemoPage>());
    w.selectPage(pageIndex<history::HistoryPage>());
    QCOMPARE(w.pageArea()->currentIndex(), pageIndex<bets::BetsPage>());
    w.pageOf<bets::BetsPage>()->findChild<QPushButton*>(QStringLiteral("G按钮_投注返回开奖记录"))->click();
    QCOMPARE(w.pageArea()->currentIndex(), pageIndex<history::HistoryPage>());
    QCOMPARE(w.pageOf<history::HistoryPage>()->findChild<QTableView*>(QStringLiteral("G高级表格"))->model()->rowCount(),
             int(test::betDrawLines().size()));
    w.selectPage(pageIndex<MemoPage>());
    w.selectPage(pageIndex<history::HistoryPage>());
    QCOMPARE(w.pageArea()->currentIndex(), pageIndex<history::HistoryPage>());

    // 是 in the close question saves every page with edits: the memo and
    // the bets a failed save left behind.
    {
        test::FileSizeLimit small(16);
        w.deliver(HandOff::AddBets, QStringLiteral("2020002 特码 05 1\n"));
    }
    QTest::keyClicks(w.pageOf<MemoPage>()->findChild<QPlainTextEdit*>(QStringLiteral("MemoBox")), QStringLiteral("x"));
    QVERIFY(w.pageOf<MemoPage>()->hasUnsavedChanges());
    QVERIFY(!w.closeRequest());
    QCOMPARE(test::readBytes(w.programDir().betsFile()), toGbk(u"2020002 平码 01,02 2\r\n2020002 特码 05 1\r\n"));
    QVERIFY(!w.pageOf<MemoPage>()->hasUnsavedChanges());
}

// 2020001 was drawn on 2020-01-02, before 正月初一: its special 13 is
// 2019's 猪 under 春节 and 2020's 鼠 under 元旦. Switching the setting
// settles the bet again.
void BetsPageTest::aZodiacBetFollowsTheNewYearSetting()
{
    open(u"2020001 特码 鼠 10\r\n");
    const auto result = [this] { return bets()->model()->index(0, 5).data().toString(); };
    QCOMPARE(result(), QStringLiteral("未中"));
    shell_->mutableSettings().newYear = NewYear::Calendar;
    page_->settingChanged(SettingId::NewYear);
    QCOMPARE(result(), QStringLiteral("中（缺少赔率）"));
}

QTEST_MAIN(BetsPageTest)
#include "bets_page_test.moc"

// The input line takes a bet as players write it: the issue after the
// newest draw (2020001) when none is written, a bet for each word; what is
// saved is the program's own line.
void BetsPageTest::aLineIsReadAsPlayersWriteIt()
{
    open();
    auto* input = control<QLineEdit>("G编辑框_投注");
    const std::string before = betsFile();
    input->setText(QStringLiteral("鼠羊各20（老王）"));
    QTest::keyClick(input, Qt::Key_Return);
    QCOMPARE(betsFile(), before + toGbk(u"2020002 特码 鼠 20\r\n2020002 特码 羊 20\r\n"));
    QCOMPARE(hint(), QStringLiteral("已加入 2 条投注（2 注），保存在投注记录.txt。"));
    input->setText(QStringLiteral("016 二全中 08拖18.28.13 5元"));
    control<QPushButton>("G按钮_添加投注")->click();
    QVERIFY(betsFile().ends_with(toGbk(u"\r\n2020016 二全中 08拖13,18,28 5\r\n")));
    QVERIFY(input->text().isEmpty());
    // A line that does not read says why and stays in the box.
    const std::string added = betsFile();
    input->setText(QStringLiteral("08拖09 5"));
    QTest::keyClick(input, Qt::Key_Return);
    QCOMPARE(betsFile(), added);
    QCOMPARE(hint(),
             QStringLiteral("拖头要先写玩法（二全中 三全中 四全中 三中二 二中特 特串），如 二全中 08拖18.28 5"));
    QCOMPARE(input->text(), QStringLiteral("08拖09 5"));
}

void BetsPageTest::aPastedSlipIsPreviewedAndAddedWhole()
{
    open();
    const std::string before = betsFile();
    auto* paste = control<QPushButton>("G按钮_粘贴投注单");

    // A line that does not read keeps 确定 from adding any of them.
    auto refused = answerSlipDialog(QStringLiteral("鼠羊各20\n08拖09 5\n"), true);
    paste->click();
    QVERIFY(refused->opened && refused->previewed);
    QCOMPARE(refused->issue, QStringLiteral("2020002"));
    QCOMPARE(refused->rows, QStringList{QStringLiteral("1|2020002 特码 鼠 20|1|20.00")}
                                << QStringLiteral("1|2020002 特码 羊 20|1|20.00"));
    QVERIFY(refused->errors.startsWith(QStringLiteral("第 2 行“08拖09 5”：拖头要先写玩法")));
    QVERIFY(!refused->okEnabled);
    QCOMPARE(betsFile(), before);

    // 取消 adds nothing either.
    auto cancelled = answerSlipDialog(QStringLiteral("鼠羊各20\n"), false);
    paste->click();
    QVERIFY(cancelled->opened && cancelled->okEnabled);
    QCOMPARE(betsFile(), before);

    // 确定 adds what the preview showed, in its order: the lines saved are
    // the preview's, the issue box the issue of the lines without one.
    const QString slip = QStringLiteral("鼠羊各20\n\n016期\n03 15 27 39 各10\n鸡猪各数5\n"
                                        "2020009 三连肖 鼠虎马猴 5\n6不中 02.04.06.08.10.12 10\n");
    auto added = answerSlipDialog(slip, true, QStringLiteral("2020003"));
    paste->click();
    QVERIFY(added->opened && added->previewed);
    QVERIFY2(added->errors.isEmpty(), qPrintable(added->errors));
    QVERIFY(added->okEnabled);
    const QStringList expected = {
        QStringLiteral("1|2020003 特码 鼠 20|1|20.00"),
        QStringLiteral("1|2020003 特码 羊 20|1|20.00"),
        QStringLiteral("4|2020016 特码 03,15,27,39 10|4|40.00"),
        QStringLiteral("5|2020016 特码 01,03,13,15,25,27,37,39,49 5|9|45.00"),
        QStringLiteral("6|2020009 三连肖 鼠,虎,马,猴 5|4|20.00"),
        QStringLiteral("7|2020016 六不中 02,04,06,08,10,12 10|1|10.00"),
    };
    QCOMPARE(added->rows, expected);
    QCOMPARE(added->totals, QStringLiteral("共 6 条投注，20 注，金额 155.00"));
    std::u16string saved;
    for (const QString& row : expected)
        saved += u16(row.section(QLatin1Char('|'), 1, 1)) + u"\r\n";
    QCOMPARE(betsFile(), before + toGbk(saved));
    QCOMPARE(hint(), QStringLiteral("已加入 6 条投注（20 注），保存在投注记录.txt。"));
    QCOMPARE(rowsOf(bets()).size(), 4 + 6);
}
