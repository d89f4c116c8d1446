/*
 * Drives the backtest part of the analysis page as a user would, finding widgets by object name,
 * clicking them and comparing texts, tables, pictures and the saved kill records. Before each test
 * init() builds a page over a fresh data directory with a loaded history, a fixed clock and two
 * struck Numbers; cleanup() takes these down in reverse. The tests go from composing steps and
 * running them to exporting the result strip, and then to locking a kill for a coming draw, which
 * later changes of the history settle. Expected figures are literal, so a change to the shared
 * fixture draws shifts them.
 */
#include "analysis/killrecord.h"
#include "analysis/ui/analysispage.h"
#include "analysis/ui/backtestpanel.h"
#include "analysis/ui/charts.h"
#include "analysis/ui/killrecordview.h"
#include "analysis/ui/picture.h"
#include "analysis/ui/recipeeditor.h"
#include "history/drawentry.h"
#include "history/sample.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "support/backtest_fixture.h"
#include "support/fake_shell.h"
#include "support/temp_dir.h"
#include "widgets/hintlabel.h"
#include "widgets/qtext.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>

using namespace numpick;
using namespace numpick::analysis;

namespace {

// The fixture's draws with 2019003's special number corrected from 12 to 15,
// and the draw 2019004 after them.
std::vector<test::Draw> drawsWithNext(const std::string& special)
{
    // 2019003 is the seventh fixture draw, so it sits at index 6 and the added 2019004 at index 7;
    // the test that enters draws by hand picks them by these positions.
    std::vector<test::Draw> draws = test::backtestDraws();
    draws.back().special = "15";
    draws.push_back({"2019004", "20190108", "01 03 04 06 07 08", special, u"虎", u"金"});
    return draws;
}

// Turns a fixture draw into what the entry form would hand over. The regular Numbers are two
// digits and a space each, so the third one starts at offset 6. Zodiac and element are not carried
// over.
history::DrawEntry entryOf(const test::Draw& d)
{
    history::DrawEntry e;
    e.issue = d.issue;
    e.date = d.date;
    for (size_t i = 0; i < e.regular.size(); ++i)
        e.regular[i] = std::stoi(d.regular.substr(3 * i, 2));
    e.special = std::stoi(d.special);
    return e;
}

// Reads a row as the table displays it, through the default display role, so formatting such as
// “-” for an open result is compared too.
QStringList rowTexts(QAbstractItemModel* model, int row)
{
    QStringList out;
    for (int c = 0; c < model->columnCount(); ++c)
        out << model->index(row, c).data().toString();
    return out;
}

} // namespace

// Qt Test runs the private slots, with init() and cleanup() around each test and around each data
// row. A slot whose name ends in _data only supplies the rows for the test of the same name.
class BacktestPageTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startsFromThePanelAndRuns();
    void formulaBoxChecksAsYouType();
    void countsAndCopyToMemo();
    void longRunsGoToTheBackground();
    void exportTakesTheStripWhileThePartIsOpen();
    void exportOfAHugeHistoryKeepsTheNewestDraws();
    void stepsShowTheirNames();
    void controlsKeepApart();
    void lockedKillSettlesWhenItsDrawArrives_data();
    void lockedKillSettlesWhenItsDrawArrives();
    void lockRefusesWithTheReason();
    void severalMethodsSideBySide();

private:
    // Ends the whole run when the name or the type does not match, so callers can use the pointer
    // without a check.
    template <class T> T* child(const char* name) const
    {
        T* w = view_->findChild<T*>(QString::fromUtf8(name));
        if (!w)
            qFatal("no %s", name);
        return w;
    }
    // The button is a toggle: a second click closes the part again, so a test calls this once and
    // clicks the button itself to close.
    BacktestPanel* open()
    {
        child<QPushButton>("G按钮_回测")->click();
        return view_->backtestPanel();
    }
    // Picks by the visible caption. A caption that is not in the list gives index -1 and leaves
    // the box without a selection.
    void chooseWindow(const QString& caption)
    {
        auto* window = child<QComboBox>("G下拉框_回测期数");
        window->setCurrentIndex(window->findText(caption));
    }

    // Clears first, because opening the part already puts the panel's struck Numbers in as a step.
    // A word has to be the data of an entry in the dynamic box, so kill or formula steps cannot be
    // given here.
    void useSteps(const QStringList& words)
    {
        child<QPushButton>("G按钮_回测清空步骤")->click();
        auto* dynamic = child<QComboBox>("G下拉框_回测步骤");
        for (const QString& w : words) {
            dynamic->setCurrentIndex(dynamic->findData(w));
            child<QPushButton>("G按钮_回测添加步骤")->click();
        }
    }
    QString recordMessage() const { return child<QLabel>("G标签_杀码记录消息")->text(); }
    // An absent file reads as “(none)”, which keeps it apart from an empty one in a comparison.
    std::string recordBytes() const
    {
        auto bytes = readFileBytes(shell_->dir_.killRecordFile());
        return bytes ? *bytes : std::string("(none)");
    }

    // Lock times in the record tables come from this clock. The page is declared last because it
    // refers to the shell, which in turn was built on the directory's path.
    FixedClock clock_{DateTime{2019, 1, 7, 20, 31, 7}};
    std::unique_ptr<test::TempDir> dir_;
    std::unique_ptr<test::FakeShell> shell_;
    std::unique_ptr<AnalysisPage> view_;
};

void BacktestPageTest::init()
{
    // The clock goes in before the page exists, so nothing built below sees the real time.
    setAppClock(&clock_);
    dir_ = std::make_unique<test::TempDir>();
    shell_ = std::make_unique<test::FakeShell>(dir_->path());
    // Inserted out of order on purpose of the comparison: the step made from them reads “01 25”.
    shell_->struck.insert(25);
    shell_->struck.insert(1);
    // The encrypted file has to be in place before load() reads it, and the page is built only
    // once the history is loaded.
    test::writeBytes(shell_->dir_.historyFile(), test::encrypted(test::plaintext(test::backtestLines(), true)));
    QVERIFY(shell_->history().load());
    view_ = std::make_unique<AnalysisPage>(*shell_);
    view_->show();
    view_->receive(HandOff::ShowAnalysis, {});
}

void BacktestPageTest::cleanup()
{
    // The page goes before the shell it refers to, and the clock is withdrawn before this object,
    // which owns it, can disappear.
    view_.reset();
    shell_.reset();
    dir_.reset();
    setAppClock(nullptr);
}

void BacktestPageTest::startsFromThePanelAndRuns()
{
    QVERIFY(!view_->backtestPanel()->isVisible());
    BacktestPanel* panel = open();
    QVERIFY(panel->isVisible());
    // The panel's struck Numbers are the first step.
    QCOMPARE(panel->steps(), QStringList{QStringLiteral("kill:01 25")});

    auto* dynamic = child<QComboBox>("G下拉框_回测步骤");
    dynamic->setCurrentIndex(dynamic->findData(QStringLiteral("prev-tail")));
    // prev-tail takes no count, so the K box stays disabled; hot and cold are the steps that use
    // it.
    QVERIFY(!child<QSpinBox>("G数字框_回测K")->isEnabled());
    child<QPushButton>("G按钮_回测添加步骤")->click();
    QCOMPARE(panel->steps(), (QStringList{QStringLiteral("kill:01 25"), QStringLiteral("prev-tail")}));

    chooseWindow(QStringLiteral("全部"));
    QVERIFY(child<QLabel>("G标签_回测机会提示")->isHidden());
    child<QPushButton>("G按钮_开始回测")->click();
    // The baseline is the average share of Numbers left. Four draws follow a special ending in 5,
    // whose tail already holds 25, and leave 43; the last two leave 42. (4 × 43 + 2 × 42) / 6 / 49
    // gives 87.07%.
    QVERIFY(panel->result());
    // The chance figure and its reading beside the result, and what such a
    // figure cannot tell.
    QCOMPARE(child<QLabel>("G标签_回测结果")->text(),
             QStringLiteral("回测期数 6，正确 3，正确率 50.00%，基准 87.07%；最长连对 3，最长连错 3，当前 连对3\n"
                            "机会 0.9967（随机杀码至少这么准的概率 超过 99%）：差于随机杀码"));
    auto* note = child<QLabel>("G标签_回测机会提示");
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), qs(kChanceNote));

    // 对 green and 错 red, oldest at the top.
    auto* strip = child<ResultStrip>("G图_回测对错");
    QCOMPARE(strip->rows(), 6);
    // The strip is checked as painted, not only through its accessors. Row 0 is 2018149, which was
    // wrong, and row 5 is 2019003, which was right; the sample point lies three pixels below the
    // top of its row.
    const QImage picture = strip->grab().toImage();
    auto cell = [&](int row) { return picture.pixelColor(95, row * ResultStrip::kRowHeight + 3); };
    QCOMPARE(cell(0), strip->colourAt(0));
    QCOMPARE(strip->hitAt(0), 0);
    QCOMPARE(strip->hitAt(5), 1);
    QVERIFY(cell(0).red() > 200 && cell(0).green() < 64);
    QVERIFY(cell(5).green() > 128 && cell(5).red() < 64);

    auto* table = child<QTableView>("G表格_回测");
    QCOMPARE(table->model()->rowCount(), 6);
    QCOMPARE(table->model()->index(0, BacktestModel::Issue).data().toString(), QStringLiteral("2018149"));
    QCOMPARE(table->model()->index(5, BacktestModel::Special).data().toString(), QStringLiteral("12"));
    // The tail of 49 strikes five Numbers and the first step strikes 01 and 25, so 42 of 49 stay.
    QCOMPARE(table->model()->index(5, BacktestModel::Remaining).data().toInt(), 42);
    QCOMPARE(table->model()->index(5, BacktestModel::Outcome).data().toString(), QStringLiteral("对"));

    // A step removed from the list is gone from the next run.
    auto* list = child<QListWidget>("G列表_回测步骤");
    // Row 1 is prev-tail. With only 01 and 25 struck, the two draws of 25 are wrong and 35, 36, 49
    // and 12 are right, which makes four hits.
    list->setCurrentRow(1);
    child<QPushButton>("G按钮_回测删除步骤")->click();
    child<QPushButton>("G按钮_开始回测")->click();
    QCOMPARE(panel->result()->hits, 4);
    // Closing the part and starting over takes the panel as it is now.
    shell_->struck = NumberSet();
    // The struck set was emptied just before, so starting from the panel now yields no step at
    // all, not a kill step without Numbers.
    child<QPushButton>("G按钮_回测从面版开始")->click();
    QVERIFY(panel->steps().isEmpty());
    child<QPushButton>("G按钮_回测")->click();
    QVERIFY(!panel->isVisible());
}

void BacktestPageTest::formulaBoxChecksAsYouType()
{
    BacktestPanel* panel = open();
    auto* box = child<QLineEdit>("G编辑框_回测公式");
    auto* check = child<QLabel>("G标签_回测公式检查");
    auto* add = child<QPushButton>("G按钮_回测添加公式");
    QVERIFY(!add->isEnabled());
    // Real key events are sent, so the check runs while typing. The x is the fifth character;
    // deleting it leaves the valid T+P1.
    QTest::keyClicks(box, QStringLiteral("T+P1x"));
    QCOMPARE(check->text(), QStringLiteral("公式第 5 个字符：无法识别“x”"));
    QVERIFY(!add->isEnabled());
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(check->text(), QStringLiteral("公式正确"));
    QVERIFY(add->isEnabled());
    auto* kind = child<QComboBox>("G下拉框_回测公式");
    // The kind chosen here becomes the word before the colon: the same T+P1 would be added as
    // formula:T+P1 under the plain kind.
    kind->setCurrentIndex(kind->findData(QStringLiteral("formula-tail")));
    add->click();
    QCOMPARE(panel->steps().last(), QStringLiteral("formula-tail:T+P1"));
    chooseWindow(QStringLiteral("全部"));
    child<QPushButton>("G按钮_开始回测")->click();
    QCOMPARE(panel->result()->tested(), 6);
}

void BacktestPageTest::countsAndCopyToMemo()
{
    BacktestPanel* panel = open();
    child<QPushButton>("G按钮_回测清空步骤")->click();
    auto* dynamic = child<QComboBox>("G下拉框_回测步骤");
    dynamic->setCurrentIndex(dynamic->findData(QStringLiteral("hot")));
    auto* k = child<QSpinBox>("G数字框_回测K");
    QVERIFY(k->isEnabled());
    k->setValue(2);
    child<QSpinBox>("G数字框_回测M")->setValue(3);
    child<QPushButton>("G按钮_回测添加步骤")->click();
    QCOMPARE(panel->steps(), QStringList{QStringLiteral("hot:2:3")});

    auto* toMemo = child<QPushButton>("G按钮_回测复制到备忘录");
    // There is nothing to copy before the first run, so the button waits for a result.
    QVERIFY(!toMemo->isEnabled());
    child<QPushButton>("G按钮_开始回测")->click();
    // The recorder has to be attached before the click, or the hand-off would pass unseen.
    test::HandOffRecorder handOffs(view_.get());
    toMemo->click();
    QCOMPARE(handOffs.all.size(), 1);
    // value(0) gives an empty string when nothing was handed over, so the checks below fail with a
    // message. The memo's first row leaves 48 and not 47: 2018149 has a single earlier draw, which
    // yields one hot Number although two were asked for.
    const QString memo = handOffs.texts(HandOff::AppendToMemo).value(0);
    // The recipe by its names, and in words the command line takes again.
    QVERIFY2(memo.startsWith(QStringLiteral(
                 "回测（最近100期）：近3期热码2个（hot:2:3）\n期数\t特码\t剩余\t结果\n2018149\t25\t48\t对\n")),
             qPrintable(memo));
    QVERIFY2(memo.endsWith(QStringLiteral("\n当前\t连对4\n机会\t0.9811\n结论\t与随机杀码没有明显差别\n")),
             qPrintable(memo));
}

void BacktestPageTest::longRunsGoToTheBackground()
{
    // Replaces the fixture's draws with enough of them to pass the limit for a background run.
    view_->setHistory(std::make_shared<const history::DrawHistory>(
        history::sampleHistory(BacktestPanel::kBackgroundDraws + 5000, 3)));
    BacktestPanel* panel = open();
    chooseWindow(QStringLiteral("全部"));
    // The spy is connected before the start so that it cannot miss the signal. Right after the
    // click the run must still be going; wait() then turns the event loop until it ends, for at
    // most 20 seconds.
    QSignalSpy finished(panel, &BacktestPanel::finished);
    child<QPushButton>("G按钮_开始回测")->click();
    QVERIFY(panel->running());
    QVERIFY(child<QProgressBar>("G进度条_回测")->isVisible());
    QVERIFY(!child<QPushButton>("G按钮_开始回测")->isEnabled());
    QVERIFY(finished.wait(20000));
    QVERIFY(!panel->running());
    QVERIFY(!child<QProgressBar>("G进度条_回测")->isVisible());
    // One less than the draws in the history, because the oldest has no earlier draw to take its
    // steps from.
    QCOMPARE(panel->result()->tested(), BacktestPanel::kBackgroundDraws + 5000 - 1);
    QCOMPARE(child<ResultStrip>("G图_回测对错")->rows(), panel->result()->tested());
}

void BacktestPageTest::exportTakesTheStripWhileThePartIsOpen()
{
    // The parts in picture order while the backtest is closed; the same list must come back after
    // closing it again.
    const std::vector<QWidget*> closed{view_->countChart(), view_->trendStrip()};
    QCOMPARE(view_->exportedParts(), closed);
    BacktestPanel* panel = open();
    chooseWindow(QStringLiteral("全部"));
    child<QPushButton>("G按钮_开始回测")->click();
    QCOMPARE(view_->exportedParts().size(), size_t(3));
    QCOMPARE(view_->exportedParts().back(), static_cast<QWidget*>(panel->strip()));

    test::TempDir dir;
    const QString file = QString::fromStdString((dir / "回测.png").string());
    QVERIFY(view_->exportPicture(file));
    const QImage saved(file, "PNG");
    // Adds up the two fixed parts. The saved picture must be taller than these and the strip
    // together, as there are gaps between the parts.
    int parts = 0;
    for (QWidget* w : closed)
        parts += w->height();
    const int strip = panel->strip()->height();
    QCOMPARE(strip, 6 * ResultStrip::kRowHeight);
    // The strip comes last, under the chart and the trend strip, its oldest
    // row (a 错) at the top.
    QVERIFY(saved.height() > parts + strip);
    // Counting the strip's height back from the bottom edge finds its top row, and three pixels
    // more land inside it.
    QCOMPARE(saved.pixelColor(95, saved.height() - strip + 3), panel->strip()->colourAt(0));

    child<QPushButton>("G按钮_回测")->click();
    QCOMPARE(view_->exportedParts(), closed);
}

void BacktestPageTest::exportOfAHugeHistoryKeepsTheNewestDraws()
{
    constexpr int kDraws = 100000;
    view_->setHistory(std::make_shared<const history::DrawHistory>(history::sampleHistory(kDraws, 5)));
    // The page's own window and the backtest's window are separate settings, so both are set to 全部
    // to make both strips long.
    view_->setWindowIndex(int(kWindows.size()) - 1); // 全部
    BacktestPanel* panel = open();
    chooseWindow(QStringLiteral("全部"));
    QSignalSpy finished(panel, &BacktestPanel::finished);
    child<QPushButton>("G按钮_开始回测")->click();
    QVERIFY(finished.wait(20000));
    TrendStrip* trend = view_->trendStrip();
    ResultStrip* strip = panel->strip();
    QCOMPARE(trend->rows(), kDraws);
    // The trend strip has a row for the oldest draw and the backtest strip has not. They are
    // uneven before the export, yet have to be cut to the same draws.
    QCOMPARE(strip->rows(), kDraws - 1);

    test::TempDir dir;
    const QString file = QString::fromStdString((dir / "全部.png").string());
    QVERIFY(view_->exportPicture(file));
    const QImage saved(file, "PNG");
    QVERIFY(!saved.isNull());
    // Both strips keep the same newest draws: as many as fit under the chart.
    const int chart = view_->countChart()->height() + 2 * 6;
    // Each kept draw costs one row in both strips. The division below rounds down, so a draw that
    // would fit only in part is left out and the picture may end a little under the limit.
    const int perDraw = TrendStrip::kRowHeight + ResultStrip::kRowHeight;
    const int kept = (kMaxPictureHeight - chart) / perDraw;
    QCOMPARE(saved.height(), chart + kept * perDraw);
    QVERIFY(saved.height() <= kMaxPictureHeight);
    // The newest draw is the bottom row of the picture.
    QCOMPARE(saved.pixelColor(95, saved.height() - ResultStrip::kRowHeight / 2), strip->colourAt(strip->rows() - 1));
    // The hint must state the number worked out above, so that the reader knows the picture was
    // cut.
    const QString hint = view_->findChild<HintLabel*>(QStringLiteral("G标签_导出图片提示"))->text();
    QVERIFY2(hint.contains(QStringLiteral("图中只有最新的 %1 期").arg(kept)), qPrintable(hint));

    // A window that fits comes out whole and says nothing of a cut.
    chooseWindow(QStringLiteral("最近10期"));
    child<QPushButton>("G按钮_开始回测")->click();
    view_->setWindowIndex(0);
    // Writes over the same file, so the height below is that of the new, uncut picture.
    QVERIFY(view_->exportPicture(file));
    QCOMPARE(QImage(file, "PNG").height(), chart + trend->height() + strip->height());
    QVERIFY(
        !view_->findChild<HintLabel*>(QStringLiteral("G标签_导出图片提示"))->text().contains(QStringLiteral("最新")));
}

void BacktestPageTest::stepsShowTheirNames()
{
    BacktestPanel* panel = open();
    // A null formula sends the case through the dynamic box, any other through the formula box. k
    // is 0 for steps without counts, and the spin boxes are then left alone.
    struct Case {
        const char16_t* add; // a dynamic step's word, or the formula box's kind
        int k, m;
        const char16_t* formula;
        const char16_t* name; // as the list shows it
        const char16_t* step; // as it runs
    };
    const Case cases[] = {
        {u"prev-special", 0, 0, nullptr, u"上期特码", u"prev-special"},
        {u"prev-zodiac", 0, 0, nullptr, u"上期特肖", u"prev-zodiac"},
        {u"hot", 5, 10, nullptr, u"近10期热码5个", u"hot:5:10"},
        {u"cold", 3, 20, nullptr, u"近20期冷码3个", u"cold:3:20"},
        {u"forecast-zodiac", 0, 0, nullptr, u"分析预测杀肖", u"forecast-zodiac"},
        {u"formula", 0, 0, u"(T+P1)%49", u"公式 (T+P1)%49", u"formula:(T+P1)%49"},
        {u"formula-tail", 0, 0, u"T*2", u"公式杀尾 T*2", u"formula-tail:T*2"},
    };
    // The panel's struck Numbers come first.
    QStringList names{QStringLiteral("杀 01 25")}, steps{QStringLiteral("kill:01 25")};
    auto* dynamic = child<QComboBox>("G下拉框_回测步骤");
    auto* kind = child<QComboBox>("G下拉框_回测公式");
    for (const Case& c : cases) {
        const QString add = QString::fromUtf16(c.add);
        if (c.formula) {
            kind->setCurrentIndex(kind->findData(add));
            child<QLineEdit>("G编辑框_回测公式")->setText(QString::fromUtf16(c.formula));
            child<QPushButton>("G按钮_回测添加公式")->click();
        } else {
            dynamic->setCurrentIndex(dynamic->findData(add));
            if (c.k > 0) {
                child<QSpinBox>("G数字框_回测K")->setValue(c.k);
                child<QSpinBox>("G数字框_回测M")->setValue(c.m);
            }
            child<QPushButton>("G按钮_回测添加步骤")->click();
        }
        names << QString::fromUtf16(c.name);
        steps << QString::fromUtf16(c.step);
    }
    auto* list = child<QListWidget>("G列表_回测步骤");
    QStringList shown, tips, expectedTips;
    for (int i = 0; i < list->count(); ++i) {
        shown << list->item(i)->text();
        tips << list->item(i)->toolTip();
        // The tip is the shown name, a line break and the command-line word, for example
        // “近10期热码5个”, then “命令行：hot:5:10”.
        expectedTips << names[i] + QStringLiteral("\n命令行：") + steps[i];
    }
    QCOMPARE(shown, names);
    // The tip names the step too, and gives its word for `history backtest`.
    QCOMPARE(tips, expectedTips);
    // The words are what runs.
    QCOMPARE(panel->steps(), steps);
    // Running the whole list at the end shows that the words are accepted together, not merely
    // displayed.
    child<QPushButton>("G按钮_开始回测")->click();
    QVERIFY(panel->result());
}

void BacktestPageTest::controlsKeepApart()
{
    BacktestPanel* panel = open();
    // Shown by hand because a short run would not leave it visible, and its place must be free of
    // other controls too.
    child<QProgressBar>("G进度条_回测")->show(); // as during a long run
    // These hold the other controls, so they would overlap their own contents. They are searched
    // for direct children but left out of the comparison themselves.
    QWidget* const containers[] = {panel, child<QWidget>("G回测步骤编辑"), child<QWidget>("G回测结果区"),
                                   child<QWidget>("G杀码记录")};
    // A failed check leaves only this lambda, not the test, so the second state is still examined
    // after a failure in the first.
    auto check = [&](const char* state) {
        QList<QWidget*> shown;
        for (QWidget* c : containers)
            if (c->isVisible())
                for (QWidget* w : c->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (w->isVisibleTo(panel) &&
                        std::find(std::begin(containers), std::end(containers), w) == std::end(containers))
                        shown << w;
        // Without a lower bound the comparison would pass on an empty list, for instance after a
        // container was renamed or hidden.
        QVERIFY(shown.size() > 20);
        // The controls have different parents, so their positions are brought into the panel's
        // coordinates before rectangles are compared.
        auto place = [&](QWidget* w) { return QRect(w->mapTo(panel, QPoint(0, 0)), w->size()); };
        // Plain labels may lack an object name; class and text then tell which control the failure
        // message means.
        auto name = [](QWidget* w) {
            return w->objectName().isEmpty()
                       ? w->metaObject()->className() + (QStringLiteral(" ") + w->property("text").toString())
                       : w->objectName();
        };
        for (QWidget* a : shown) {
            QVERIFY2(panel->rect().contains(place(a)), qPrintable(QString::fromUtf8(state) + name(a)));
            for (QWidget* b : shown)
                QVERIFY2(a == b || !place(a).intersects(place(b)),
                         qPrintable(QString::fromUtf8(state) + name(a) + QStringLiteral(" / ") + name(b)));
        }
    };
    check("result: ");
    // The records take the place of the results, so the two are visible in turn and the layout is
    // checked once for each.
    child<QPushButton>("G按钮_杀码记录")->click();
    QVERIFY(child<QWidget>("G杀码记录")->isVisible());
    QVERIFY(!child<QWidget>("G回测结果区")->isVisible());
    check("records: ");
}

// Each row lets the same locked kill meet its draw by a different route: a download, an import, or
// entry by hand. The special Numbers are chosen so that a kill worked out afresh from the
// corrected history would give the opposite outcome.
void BacktestPageTest::lockedKillSettlesWhenItsDrawArrives_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("special");
    QTest::addColumn<QStringList>("settled");
    QTest::addColumn<QString>("totals");
    // 22 is struck, 05 is not; with 2019003's special corrected to 15 the
    // recipe would now strike 05 15 25 35 45 instead.
    QTest::newRow("refreshed") << "refresh"
                               << "22" << QStringList{"22", "错"}
                               << "已开奖 1 期，正确 0，正确率 0.00%，基准 89.80%\n"
                                  "机会 1.0000（随机杀码至少这么准的概率 100%）：与随机杀码没有明显差别";
    // 05 is right against the locked tail 2, but a fresh tail 5 would strike it. Five struck
    // Numbers leave 44 of 49, so one right draw has a chance of 0.8980.
    QTest::newRow("imported") << "import"
                              << "05" << QStringList{"05", "对"}
                              << "已开奖 1 期，正确 1，正确率 100.00%，基准 89.80%\n"
                                 "机会 0.8980（随机杀码至少这么准的概率 90%）：与随机杀码没有明显差别";
    // 32 is struck by the locked kill and would be left by a fresh one. With no right draw the
    // chance is 1, since random kills are right at least zero times.
    QTest::newRow("entered") << "enter"
                             << "32" << QStringList{"32", "错"}
                             << "已开奖 1 期，正确 0，正确率 0.00%，基准 89.80%\n"
                                "机会 1.0000（随机杀码至少这么准的概率 100%）：与随机杀码没有明显差别";
}

void BacktestPageTest::lockedKillSettlesWhenItsDrawArrives()
{
    QFETCH(QString, how);
    QFETCH(QString, special);
    QFETCH(QStringList, settled);
    QFETCH(QString, totals);
    open();
    // The tail of 2019003's special number 12.
    useSteps({QStringLiteral("prev-tail")});
    // The date is filled in before the user touches it, and this test locks with it as it stands.
    QCOMPARE(child<QDateEdit>("G日期框_锁定开奖日期")->date(), QDate(2019, 1, 7));
    child<QPushButton>("G按钮_锁定下一期")->click();
    auto* records = child<KillRecordView>("G杀码记录");
    QVERIFY(records->isVisible());
    QVERIFY(child<QPushButton>("G按钮_杀码记录")->isChecked());
    QCOMPARE(recordMessage(), QStringLiteral("方法“默认”的第 2019004 期已锁定：杀 02 12 22 32 42（共5码）。"));
    auto* table = child<QTableView>("G表格_杀码记录");
    QCOMPARE(table->model()->rowCount(), 1);
    // The last two columns, special Number and outcome, stay “-” until the issue is drawn.
    QCOMPARE(rowTexts(table->model(), 0),
             (QStringList{"2019004", "2019-01-07 20:31:07", "5", "02 12 22 32 42", "-", "-"}));
    QCOMPARE(child<QLabel>("G标签_杀码记录合计")->text(),
             QStringLiteral("已开奖 0 期，正确 0，正确率 -，基准 -\n机会 -"));
    // Parses the file itself, so the test does not depend on what the table remembers. The step is
    // saved by its command-line word.
    auto stored = parseKillRecords(recordBytes());
    QVERIFY(stored && stored->size() == 1);
    QCOMPARE(stored->front().steps, std::vector<std::u16string>{u"prev-tail"});

    // The same kill again changes nothing; other Numbers are refused.
    child<QPushButton>("G按钮_锁定下一期")->click();
    QCOMPARE(recordMessage(),
             QStringLiteral("方法“默认”的第 2019004 期已经锁定过同样的号码：杀 02 12 22 32 42（共5码）。"));
    // Taken after the repeated lock. It is compared after the refusal and again after the draw, so
    // neither may change a byte of the file.
    const std::string locked = recordBytes();
    useSteps({QStringLiteral("prev-head")});
    child<QPushButton>("G按钮_锁定下一期")->click();
    QCOMPARE(recordMessage(),
             QStringLiteral("方法“默认”的第 2019004 期已经锁定了别的号码（02 12 22 32 42），锁定的记录不能改动。"));
    QCOMPARE(recordBytes(), locked);

    // The draw arrives; the view settles the record as it was locked.
    const std::vector<test::Draw> draws = drawsWithNext(special.toStdString());
    history::HistoryStore& store = shell_->history();
    if (how == QLatin1String("refresh")) {
        QCOMPARE(store.storeDownload(test::encrypted(test::plaintext(test::lines(draws), true))).status,
                 history::RefreshStatus::Stored);
    } else if (how == QLatin1String("import")) {
        QVERIFY(store.replaceLines(test::lines(draws), history::HistoryChangeKind::Imported));
    } else {
        // The correction of 2019003 comes first, so the draw the steps were read from has already
        // changed when 2019004 settles the record.
        QVERIFY(store.correctDraw("2019003", entryOf(draws[6])));
        QVERIFY(store.addDraw(entryOf(draws[7]), history::SameIssue::Refuse));
    }
    // mid(3) skips issue, lock time and count. The struck Numbers must be the locked ones,
    // followed by the special Number and the outcome.
    QCOMPARE(rowTexts(table->model(), 0).mid(3), QStringList{"02 12 22 32 42"} + settled);
    QCOMPARE(child<QLabel>("G标签_杀码记录合计")->text(), totals);
    // The outcome is worked out for display from record and history and is not written back.
    QCOMPARE(recordBytes(), locked);
}

void BacktestPageTest::lockRefusesWithTheReason()
{
    open();
    useSteps({QStringLiteral("prev-special")});
    struct Case {
        const char* issue;
        const char16_t* message;
    };
    // Each entry meets a different refusal: already drawn, older than the newest draw, wrong
    // length, and a number outside 001 to 999. 2018152 was not drawn, as 2019001 follows 2018151,
    // so only its order rules it out.
    const Case refused[] = {
        {"2019003", u"第 2019003 期已经开奖，不能再锁定。"},
        {"2018152", u"第 2018152 期在最新一期 2019003 之前，不能锁定。"},
        {"201901", u"期数“201901”应为 7 位数字：4 位年份加 3 位期号（如 2026001）"},
        {"2019000", u"期数“2019000”的期号应为 001 至 999"},
    };
    auto* issue = child<QLineEdit>("G编辑框_锁定期数");
    for (const Case& c : refused) {
        issue->setText(QString::fromLatin1(c.issue));
        child<QPushButton>("G按钮_锁定下一期")->click();
        QCOMPARE(recordMessage(), QString::fromUtf16(c.message));
        // A refused lock must not even create the file.
        QVERIFY(!fileExists(shell_->dir_.killRecordFile()));
    }
    // A later issue than the next one, and the day it is drawn, as given.
    issue->setText(QStringLiteral("2019010"));
    // Differs from the date the box is filled with, so the stored day can only be the one picked
    // here.
    child<QDateEdit>("G日期框_锁定开奖日期")->setDate(QDate(2019, 1, 22));
    child<QPushButton>("G按钮_锁定下一期")->click();
    QCOMPARE(recordMessage(), QStringLiteral("方法“默认”的第 2019010 期已锁定：杀 12（共1码）。"));
    auto stored = parseKillRecords(recordBytes());
    QVERIFY(stored && stored->size() == 1);
    // 2019004 to 2019009 are skipped: a lock may be for any later issue, not just the next.
    QCOMPARE(stored->front().issueCode, 2019010u);
    QCOMPARE(stored->front().drawDate, (CivilDate{2019, 1, 22}));
}

// Follows two methods from locking through settling, the joint lock for the next issue and
// renaming. The steps build on each other, so the record counts and positions below depend on
// their order.
void BacktestPageTest::severalMethodsSideBySide()
{
    open();
    // 2019003's special number is 12: its tail and its head.
    useSteps({QStringLiteral("prev-tail")});
    child<QPushButton>("G按钮_锁定下一期")->click();
    auto* name = child<QLineEdit>("G编辑框_锁定方法");
    // The spaces around the name are dropped, as the message shows.
    name->setText(QStringLiteral(" 杀头 "));
    useSteps({QStringLiteral("prev-head")});
    child<QPushButton>("G按钮_锁定下一期")->click();
    QCOMPARE(recordMessage(),
             QStringLiteral("方法“杀头”的第 2019004 期已锁定：杀 10 11 12 13 14 15 16 17 18 19（共10码）。"));
    auto* methods = child<QTableView>("G表格_杀码方法");
    auto* records = child<QTableView>("G表格_杀码记录");
    auto* next = child<QLabel>("G标签_杀码下一期");
    auto* lockRest = child<QPushButton>("G按钮_锁定其余方法");
    QCOMPARE(methods->model()->rowCount(), 2);
    QCOMPARE(next->text(), QStringLiteral("第 2019004 期：2 种方法都已锁定。"));
    // Both methods have a record for 2019004, so nothing is left for this button to lock.
    QVERIFY(!lockRest->isEnabled());
    // The method just locked is the one shown.
    QCOMPARE(child<QLabel>("G标签_杀码记录方法")->text(), QStringLiteral("方法“杀头”的记录："));
    QCOMPARE(records->model()->rowCount(), 1);
    QCOMPARE(rowTexts(records->model(), 0).at(3), QStringLiteral("10 11 12 13 14 15 16 17 18 19"));

    // 2019004 brings 15: 默认 kept it, 杀头 struck it.
    std::vector<test::Draw> draws = test::backtestDraws();
    draws.push_back({"2019004", "20190108", "01 03 04 06 07 08", "15", u"狗", u"金"});
    QVERIFY(shell_->history().addDraw(entryOf(draws.back()), history::SameIssue::Refuse));
    // Five struck Numbers give a baseline of 44/49, or 89.80%. Ten give 39/49, or 79.59%, and one
    // wrong draw makes the chance 1.0000.
    QCOMPARE(rowTexts(methods->model(), 0), (QStringList{"默认", "1", "1", "100.00%", "89.80%", "0.8980",
                                                         "与随机杀码没有明显差别", "连对1", "2019-01-07"}));
    QCOMPARE(rowTexts(methods->model(), 1), (QStringList{"杀头", "1", "0", "0.00%", "79.59%", "1.0000",
                                                         "与随机杀码没有明显差别", "连错1", "2019-01-07"}));
    // The best of several methods looks good more easily by luck. With two methods and a best
    // chance of 0.8980, the corrected one is 1 - (1 - 0.8980)², or 0.9896.
    QCOMPARE(
        child<QLabel>("G标签_杀码方法校正")->text(),
        QStringLiteral("最好的方法：默认，机会 0.8980（随机杀码至少这么准的概率 90%）：与随机杀码没有明显差别\n"
                       "2 种方法中最好的一种：随机也有 99% 的机会这么好（校正机会 0.9896）：与随机杀码没有明显差别"));

    // Both again for 2019005 at once, each with its own steps, read from
    // 2019004 now.
    QCOMPARE(next->text(), QStringLiteral("第 2019005 期：还没锁定 杀头、默认。"));
    QVERIFY(lockRest->isEnabled());
    // Each method applies its own saved steps to the new special 15: its head gives 10 to 19, its
    // tail 05 15 25 35 45. The step list on the page plays no part.
    lockRest->click();
    QCOMPARE(recordMessage(), QStringLiteral("已锁定：杀头 杀 10 11 12 13 14 15 16 17 18 19（共10码）；"
                                             "默认 杀 05 15 25 35 45（共5码）。"));
    QCOMPARE(next->text(), QStringLiteral("第 2019005 期：2 种方法都已锁定。"));
    auto stored = parseKillRecords(recordBytes());
    QVERIFY(stored && stored->size() == 4);
    // The new records follow the two for 2019004, so they are at index 2 and 3, in the order the
    // message names them.
    QCOMPARE((*stored)[2].issueCode, 2019005u);
    QCOMPARE((*stored)[2].method, std::u16string(u"杀头"));
    QCOMPARE((*stored)[2].steps, std::vector<std::u16string>{u"prev-head"});
    QCOMPARE((*stored)[3].method, std::u16string(u"默认"));
    QCOMPARE((*stored)[3].steps, std::vector<std::u16string>{u"prev-tail"});

    // A click on a method shows its records.
    QTest::mouseClick(methods->viewport(), Qt::LeftButton, {},
                      methods->visualRect(methods->model()->index(0, 0)).center());
    // Row 0 is 默认; the click goes to the viewport, where item views take their mouse events.
    QCOMPARE(child<QLabel>("G标签_杀码记录方法")->text(), QStringLiteral("方法“默认”的记录："));
    QCOMPARE(records->model()->rowCount(), 2);
    // Two records are listed, but the one for 2019005 is still open and stays out of the totals.
    QCOMPARE(child<QLabel>("G标签_杀码记录合计")->text(),
             QStringLiteral("已开奖 1 期，正确 1，正确率 100.00%，基准 89.80%\n"
                            "机会 0.8980（随机杀码至少这么准的概率 90%）：与随机杀码没有明显差别"));

    // Renamed, with every number and time as it was; a name another method
    // has is refused.
    auto* newName = child<QLineEdit>("G编辑框_方法新名");
    // First a name in use, which must be refused, as the records of both methods would otherwise
    // run together.
    newName->setText(QStringLiteral("杀头"));
    child<QPushButton>("G按钮_方法改名")->click();
    QCOMPARE(recordMessage(), QStringLiteral("已经有方法“杀头”：两种方法的记录不能合在一起。"));
    newName->setText(QStringLiteral("杀尾"));
    child<QPushButton>("G按钮_方法改名")->click();
    QCOMPARE(recordMessage(), QStringLiteral("方法“默认”已改名为“杀尾”（2 条记录），锁定的号码不变。"));
    QCOMPARE(child<QLabel>("G标签_杀码记录方法")->text(), QStringLiteral("方法“杀尾”的记录："));
    auto renamed = parseKillRecords(recordBytes());
    QVERIFY(renamed && renamed->size() == 4);
    // Makes the same change to the records read before the renaming. Comparing whole records then
    // shows that numbers, times, steps and order stayed as they were.
    for (KillRecord& r : *stored)
        if (r.method == u"默认")
            r.method = u"杀尾";
    QVERIFY(*renamed == *stored);
    QCOMPARE(rowTexts(methods->model(), 0).at(0), QStringLiteral("杀尾"));
}

// Provides main() with an application object, which widgets need. The include below is required
// because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(BacktestPageTest)
#include "backtest_page_test.moc"
