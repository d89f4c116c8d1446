/*
 * Drives the ledger page over a fake shell in a temporary folder and compares what its widgets
 * show with fixed figures and with the core's own results. init() makes a new folder, shell and
 * page for each test, and cleanup() takes them down in reverse. open() writes draws, bets and odds
 * and then hands ShowLedger to the page, which makes its controls only then, so control() has
 * nothing to find earlier. From there a test clicks named controls and reads tables, labels or
 * saved files. Background work reports through the event loop, so its results are awaited with the
 * QTRY macros.
 */
#include "bets/draws.h"
#include "bets/ledger.h"
#include "bets/luck.h"
#include "bets/ui/betspage.h"
#include "bets/ui/ledgerchart.h"
#include "bets/ui/ledgerpage.h"
#include "support/fake_shell.h"
#include "support/history_fixtures.h"
#include "support/overlap.h"
#include "support/temp_dir.h"
#include "widgets/hintlabel.h"
#include "widgets/qtext.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>

using namespace numpick;

namespace {

// As in the command line's test: on the draws of draws.h under 元旦 08 wins
// at 47.5, 单 on 49 is 和, 01 and 03 of 三中二 are regular, 鼠 is drawn in
// 2020001, 2019099 is not drawn.
const char16_t* const kBets = u"# 我的投注\r\n"
                              u"2019015 特码 08,20 10\r\n"
                              u"2019016 特码 单 5\r\n"
                              u"2019015 三中二 01,03,08,20 2\r\n"
                              u"2020001 平特 鼠 10\r\n"
                              u"2019099 平码 01 3\r\n";
// 平码 has no entry, which is what makes the 2019099 bet a unit without odds as soon as that issue
// is drawn.
const char16_t* const kOdds =
    u"[赔率]\r\n特码=47.5\r\n特码属性=1.98\r\n三中二.中三=100\r\n三中二.中二=20\r\n平特=1.8\r\n";

// Joins the display text of each model row with '|', so that a whole table compares with a list of
// strings and a failure names the row. The header is not included, and rows come in the model's
// order.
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

} // namespace

class LedgerPageTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void theLedgerByPeriodFollowsTheStores();
    void theLuckCheckRunsInTheBackgroundAndStopsOnCancel();
    void exportsReplaceTheirFilesInOneStep();
    void manyUnitsMakeTheLedgerInTheBackground();
    void theBetsPageOpensItAndItHandsBack();

private:
    // Finds a control by both object name and type, so renaming a control in the page or changing
    // its class breaks the lookup. The names are Chinese, hence the conversion from UTF-8.
    template <class T> T* control(const char* name) const
    {
        auto* w = page_->findChild<T*>(QString::fromUtf8(name));
        Q_ASSERT(w);
        return w;
    }
    QTableView* lines() const { return control<QTableView>("G表格_账本"); }
    QString luckResult() const { return control<QLabel>("G标签_运气结果")->text(); }
    // The files must be written before receive(), as the page fills itself from them when it is
    // asked for. The history is stored encrypted, and bets and odds as GBK text.
    void open(const char16_t* bets = kBets)
    {
        test::writeBytes(shell_->dir_.historyFile(), test::encrypted(test::plaintext(test::betDrawLines())));
        test::writeBytes(shell_->dir_.betsFile(), toGbk(bets));
        test::writeBytes(shell_->dir_.oddsFile(), toGbk(kOdds));
        page_->receive(HandOff::ShowLedger, {});
    }
    // The core's ledger of the files, as the page should show it.
    bets::LedgerReport coreLedger(bets::PeriodKind by) const
    {
        const bets::DrawLookup draws(test::betDraws(), NewYear::Calendar);
        return *bets::buildLedger(shell_->bets().bets(), draws, shell_->bets().odds(), by);
    }

    // Declared in the order they depend on each other: the shell works in the folder and the page
    // is built on the shell. Members are destroyed in reverse, which keeps that order too.
    std::unique_ptr<test::TempDir> dir_;
    std::unique_ptr<test::FakeShell> shell_;
    std::unique_ptr<bets::LedgerPage> page_;
};

// Qt Test calls this before each test slot and cleanup() after it, so no file, setting or widget
// passes from one test to the next.
void LedgerPageTest::init()
{
    dir_ = std::make_unique<test::TempDir>();
    shell_ = std::make_unique<test::FakeShell>(dir_->path());
    // The draws of draws.h were worked out under 元旦.
    shell_->mutableSettings().newYear = NewYear::Calendar;
    page_ = std::make_unique<bets::LedgerPage>(*shell_);
    page_->resize(964, 644);
}

// The page goes first because it was built on the shell, and the folder last because the shell was
// given its path.
void LedgerPageTest::cleanup()
{
    page_.reset();
    shell_.reset();
    dir_.reset();
}

void LedgerPageTest::theLedgerByPeriodFollowsTheStores()
{
    // Nothing is made before the page is asked for.
    QVERIFY(!page_->findChild<QTableView*>(QStringLiteral("G表格_账本")));
    // The check above uses findChild directly because control() asserts that the control exists.
    open();
    page_->show();
    const QStringList overlaps = test::overlappingControls(page_.get());
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QStringLiteral("; "))));
    const QStringList overFrames = test::controlsOverGroupFrames(page_.get());
    QVERIFY2(overFrames.isEmpty(), qPrintable(overFrames.join(QStringLiteral("; "))));

    // For 2019015, 08 returns 10 × 47.5 = 475, and the two 三中二 units holding both 01 and 03 return
    // 2 × 20 = 40 each: 555.00 on a stake of 28.00. For 2019016 the 和 gives the 5.00 back. The
    // stake of an issue not drawn is left out of 盈亏, so the total is 578.00 − (46.00 − 3.00) =
    // 535.00.
    QCOMPARE(rowsOf(lines()), (QStringList{QStringLiteral("2019015|6|28.00|0.00|555.00|527.00|25.86"),
                                           QStringLiteral("2019016|1|5.00|0.00|5.00|0.00|4.95"),
                                           QStringLiteral("2020001|1|10.00|0.00|18.00|8.00|9.97"),
                                           QStringLiteral("2019099|1|3.00|3.00|0.00|0.00|0.00"),
                                           QStringLiteral("合计|9|46.00|3.00|578.00|535.00|40.78")}));
    // The 和 of 单 counts as drawn but not as a win, so 特码 has 1 of 3. Its expected rate is the mean
    // over the units, (1 + 1 + 24) / (3 × 49) = 17.69%. The one 平码 bet is not drawn yet, which
    // leaves nothing to divide by and shows dashes.
    QCOMPARE(rowsOf(control<QTableView>("G表格_玩法命中率")),
             (QStringList{QStringLiteral("特码|3|1|33.33%|17.69%"), QStringLiteral("平码|0|0|-|-"),
                          QStringLiteral("平特|1|1|100.00%|55.39%"), QStringLiteral("三中二|4|2|50.00%|3.61%")}));
    auto* chart = control<bets::LedgerChart>("G图_账本盈亏");
    const std::vector<bets::LedgerPoint> points = bets::cumulativeNet(coreLedger(bets::PeriodKind::Issue));
    // Four issues have bets, but the one not drawn gives no point.
    QCOMPARE(chart->points().size(), size_t(3));
    // Of the priced units: 578.00 − 43.00, and 40.78 − 43.00.
    QCOMPARE(chart->points().back().netCents, 53500);
    QCOMPARE(chart->points().back().expectedNetCents, -222);
    QCOMPARE(points.back().expectedNetCents, -222);

    control<QComboBox>("G下拉框_账本期间")->setCurrentText(QStringLiteral("按月"));
    // Both February issues fall into one line: 28.00 + 5.00 = 33.00 staked and 25.86 + 4.95 =
    // 30.81 expected. Without a draw there is no date to group by, so 2019099 keeps its issue as
    // the period.
    QCOMPARE(rowsOf(lines()), (QStringList{QStringLiteral("2019-02|7|33.00|0.00|560.00|527.00|30.81"),
                                           QStringLiteral("2020-01|1|10.00|0.00|18.00|8.00|9.97"),
                                           QStringLiteral("2019099|1|3.00|3.00|0.00|0.00|0.00"),
                                           QStringLiteral("合计|9|46.00|3.00|578.00|535.00|40.78")}));

    // A draw of the open issue arrives: 01 is a regular number. A luck
    // check shown was of other draws.
    control<QPushButton>("G按钮_运气检验")->click();
    QTRY_VERIFY(luckResult().startsWith(QStringLiteral("运气：")));
    std::vector<std::string> draws = test::betDrawLines();
    draws.push_back(test::line({"2019099", "20191231", "01 02 03 04 05 06", "07"}));
    QVERIFY(shell_->history().replaceLines(draws, history::HistoryChangeKind::Edited).ok());
    // Dated 2019-12-31, the new draw moves the bet between the two months. Its 3.00 is no longer
    // undrawn, yet 01 won without odds, so neither 返还 nor 盈亏 can count it and both stay 0.00.
    QCOMPARE(rowsOf(lines())[1], QStringLiteral("2019-12|1|3.00|0.00|0.00|0.00|0.00"));
    QCOMPARE(luckResult(), QStringLiteral("投注或开奖记录变了，请重新检验。"));
    // 平码 has no odds: not priced, and said.
    QVERIFY(control<QLabel>("G标签_账本说明")->text().contains(QStringLiteral("另有 1 注已开奖而赔率不全")));
}

void LedgerPageTest::theLuckCheckRunsInTheBackgroundAndStopsOnCancel()
{
    open();
    page_->show();
    auto* start = control<QPushButton>("G按钮_运气检验");
    auto* progress = control<QProgressBar>("G进度条_运气检验");
    auto* cancel = control<QPushButton>("G按钮_取消运气检验");
    QVERIFY(!progress->isVisibleTo(page_.get()));
    // click() runs the handler before it returns, so the checks that follow see the busy state it
    // set.
    start->click();
    QVERIFY(progress->isVisibleTo(page_.get()));
    QVERIFY(cancel->isVisibleTo(page_.get()));
    QVERIFY(!start->isEnabled());
    // Checked again while the check runs, since the progress bar and the cancel button are visible
    // only then.
    const QStringList overlaps = test::overlappingControls(page_.get());
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QStringLiteral("; "))));
    QTRY_VERIFY_WITH_TIMEOUT(start->isEnabled(), 20000);
    QVERIFY(!progress->isVisibleTo(page_.get()));
    // The figures of the command line's test, of the same bets and seed.
    QCOMPARE(luckResult(), QStringLiteral("运气：99.98%（± 0.01%）\n"
                                          "在 10000 次随机开奖中，同样的 8 注返还少于实际返还 578.00 的占 99.98%"
                                          "（一样多的算一半）。\n"
                                          "庄家优势：2.22（金额 43.00 − 期望返还 40.78）\n"
                                          "结论：好于随机结果"));

    // A million runs, stopped.
    control<QSpinBox>("G数字框_运气次数")->setValue(1000000);
    start->click();
    // Cancelled straight after the start, before the event loop gets a turn. The start button must
    // come back all the same, with the cancelled text in place of a result.
    cancel->click();
    QTRY_VERIFY_WITH_TIMEOUT(start->isEnabled(), 20000);
    QCOMPARE(luckResult(), qs(bets::kLuckCancelled));

    // Without priced units there is nothing to check.
    test::writeBytes(shell_->dir_.oddsFile(), "[赔率]\r\n");
    // Rewriting the file is not enough for the test: the store is told to read it again, so that
    // the click works with odds that price no unit.
    shell_->bets().reload();
    start->click();
    QTRY_VERIFY_WITH_TIMEOUT(start->isEnabled(), 20000);
    QCOMPARE(luckResult(), qs(bets::kNothingToCheck) + QStringLiteral("。"));
}

void LedgerPageTest::exportsReplaceTheirFilesInOneStep()
{
    open();
    const QString programDir = QString::fromStdString(dir_->path().string());
    QCOMPARE(QFileInfo(page_->csvStartPath()).absoluteDir(), QDir(programDir));
    QCOMPARE(QFileInfo(page_->csvStartPath()).fileName(), QStringLiteral("投注账本.csv"));
    QCOMPARE(QFileInfo(page_->pictureStartPath()).fileName(), QStringLiteral("投注账本.png"));

    // The table as the core writes it, in GBK with CR LF.
    const std::filesystem::path csv = *dir_ / "账本.csv";
    QVERIFY(page_->exportCsv(QString::fromStdString(csv.string())));
    QCOMPARE(test::readBytes(csv), toGbk(*bets::ledgerCsv(coreLedger(bets::PeriodKind::Issue))));
    // The comparison above would also pass if the core wrote bare LF, so the line ends are checked
    // on their own.
    QVERIFY(test::readBytes(csv).find("\r\n") != std::string::npos);
    auto* hint = control<HintLabel>("G标签_账本提示");
    QVERIFY2(hint->text().startsWith(QStringLiteral("账本已保存到")), qPrintable(hint->text()));

    const std::filesystem::path png = *dir_ / "账本.png";
    QVERIFY(page_->exportPicture(QString::fromStdString(png.string())));
    // Naming the format makes Qt read the data as PNG whatever the suffix says. An image that
    // fails to load has size 0 × 0, so the size check covers that as well.
    const QImage picture(QString::fromStdString(png.string()), "PNG");
    QCOMPARE(picture.size(), QSize(960, 600));

    // A full disk leaves both as they were, and nothing beside them.
    const std::string csvBefore = test::readBytes(csv), pngBefore = test::readBytes(png);
    // By year the table differs from the one saved by issue, so unchanged bytes below prove that
    // the failed export wrote nothing into the old file.
    control<QComboBox>("G下拉框_账本期间")->setCurrentText(QStringLiteral("按年"));
    {
        // The limit belongs to this block: the export through the link further down has to succeed
        // again.
        test::FileSizeLimit full(16);
        QVERIFY(!page_->exportCsv(QString::fromStdString(csv.string())));
        QVERIFY(!page_->exportPicture(QString::fromStdString(png.string())));
    }
    QVERIFY2(hint->text().startsWith(QStringLiteral("无法写入文件")), qPrintable(hint->text()));
    QVERIFY(test::readBytes(csv) == csvBefore);
    QVERIFY(test::readBytes(png) == pngBefore);
    // The whole set of names is compared, so a temporary file left behind by a failed export would
    // show up here.
    QCOMPARE(test::namesIn(dir_->path()),
             (std::set<std::string>{"开奖记录.Hst", "投注记录.txt", "赔率.ini", "账本.csv", "账本.png"}));
    // Behind a link the file it leads to is replaced; the link stays.
    std::filesystem::create_directories(*dir_ / "同步");
    test::writeBytes(*dir_ / "同步" / "账本.csv", "old");
    std::filesystem::create_symlink(*dir_ / "同步" / "账本.csv", *dir_ / "链接.csv");
    QVERIFY(page_->exportCsv(QString::fromStdString((*dir_ / "链接.csv").string())));
    // is_symlink() looks at the link itself and not at its target, so it fails if the export put a
    // plain file in the link's place.
    QVERIFY(std::filesystem::is_symlink(*dir_ / "链接.csv"));
    QCOMPARE(test::readBytes(*dir_ / "同步" / "账本.csv"), toGbk(*bets::ledgerCsv(coreLedger(bets::PeriodKind::Year))));
    // A folder that is not there is said, not made.
    QVERIFY(!page_->exportCsv(QString::fromStdString((*dir_ / "没有" / "x.csv").string())));
    QVERIFY(!std::filesystem::exists(*dir_ / "没有"));
}

void LedgerPageTest::manyUnitsMakeTheLedgerInTheBackground()
{
    // 74,613 units a line, three lines: over the at-once share.
    const std::u16string line = u"2019015 官方六码 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22 1\r\n";
    // The joined string is a temporary that lives until the end of this statement, long enough for
    // open() to convert and write it.
    open((line + line + line).c_str());
    page_->show();
    auto* progress = control<QProgressBar>("G进度条_账本");
    QVERIFY(progress->isVisibleTo(page_.get()));
    // Six of 22 numbers make C(22,6) = 74,613 units, and the bar counts units over all three
    // lines.
    QCOMPARE(progress->maximum(), 3 * 74613);
    QTRY_VERIFY_WITH_TIMEOUT(!progress->isVisibleTo(page_.get()), 20000);
    // 官方六码 has no odds here. The 213,588 units that lost count as −1.00 each, while the other
    // 10,251 won something that cannot be priced and stay out of 盈亏. With nothing priced, the
    // expected return is 0.00.
    QCOMPARE(rowsOf(lines()), (QStringList{QStringLiteral("2019015|223839|223839.00|0.00|0.00|-213588.00|0.00"),
                                           QStringLiteral("合计|223839|223839.00|0.00|0.00|-213588.00|0.00")}));
}

void LedgerPageTest::theBetsPageOpensItAndItHandsBack()
{
    bets::BetsPage betsPage(*shell_);
    test::writeBytes(shell_->dir_.betsFile(), toGbk(kBets));
    betsPage.receive(HandOff::ShowBets, {});
    betsPage.resize(964, 644);
    const QStringList overlaps = test::overlappingControls(&betsPage);
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QStringLiteral("; "))));
    // Attached after receive(), so that it holds what the click hands off and nothing from the
    // opening.
    test::HandOffRecorder opened(&betsPage);
    betsPage.findChild<QPushButton*>(QStringLiteral("G按钮_投注账本"))->click();
    QCOMPARE(opened.all, (QList<std::pair<HandOff, QString>>{{HandOff::ShowLedger, QString()}}));

    // The back button exists only once the ledger page has been asked for.
    open();
    test::HandOffRecorder back(page_.get());
    control<QPushButton>("G按钮_账本返回我的投注")->click();
    QCOMPARE(back.all, (QList<std::pair<HandOff, QString>>{{HandOff::ShowBets, QString()}}));
}

// The class with Q_OBJECT is defined in this .cpp, so its generated meta-object code has to be
// included below for the test to link.
QTEST_MAIN(LedgerPageTest)
#include "ledger_page_test.moc"
