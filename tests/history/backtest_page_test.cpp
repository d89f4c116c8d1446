/*
 * Drives the backtest part of AnalysisView as a user would, finding widgets by object name,
 * clicking and typing, then reading back labels, table, strip, memo text and saved pictures. Each
 * test gets a new FakeShell and view holding a small fixed history. open() shows the panel,
 * buttons collect steps in it, and the run button fills result(), from which the other widgets are
 * checked. Two tests load large generated histories instead, whose runs go on after the click and
 * must be awaited through the finished signal.
 */
#include "history/sample.h"
#include "history/ui/analysisview.h"
#include "history/ui/backtestpanel.h"
#include "history/ui/charts.h"
#include "history/ui/picture.h"
#include "support/backtest_fixture.h"
#include "support/fake_shell.h"
#include "support/temp_dir.h"
#include "widgets/hintlabel.h"

#include <QComboBox>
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

// Builds the history from text in memory, with no file involved. It is handed over as a shared
// pointer to const, the form setHistory takes.
history::SharedHistory fixtureHistory()
{
    return std::make_shared<const history::DrawHistory>(
        history::DrawHistory::fromPlaintext(test::plaintext(test::backtestLines(), true)));
}

} // namespace

// QtTest calls the private slots as tests, in the order declared here, with init before and
// cleanup after each one, so no test sees the steps or history of another.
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

private:
    // The search needs both the name and the type to match and goes through all levels below the
    // view. A miss ends the program through qFatal, so callers may use the pointer without a
    // check.
    template <class T> T* child(const char* name) const
    {
        T* w = view_->findChild<T*>(QString::fromUtf8(name));
        if (!w)
            qFatal("no %s", name);
        return w;
    }
    // The button is a toggle: a second click hides the panel again. Call this once in a test,
    // while the panel is closed.
    BacktestPanel* open()
    {
        child<QPushButton>("G按钮_回测")->click();
        return view_->backtestPanel();
    }
    // findText gives -1 for a caption that is not in the list, which would leave the box with no
    // selection, so the caption must match exactly.
    void chooseWindow(const QString& caption)
    {
        auto* window = child<QComboBox>("G下拉框_回测期数");
        window->setCurrentIndex(window->findText(caption));
    }

    // The view works on this shell by reference, so the shell has to outlive it. Declared first,
    // it is destroyed last, and cleanup keeps the same order.
    std::unique_ptr<test::FakeShell> shell_;
    std::unique_ptr<AnalysisView> view_;
};

void BacktestPageTest::init()
{
    // The struck numbers go in as 25, then 1, yet the first step reads "kill:01 25": they are
    // listed in ascending order with two digits. They must be set before the panel is opened,
    // which is when it takes them.
    shell_ = std::make_unique<test::FakeShell>();
    shell_->struck.insert(25);
    shell_->struck.insert(1);
    view_ = std::make_unique<AnalysisView>(*shell_);
    view_->resize(964, 644);
    view_->setHistory(fixtureHistory());
    // isVisible() is true only when the parents are shown as well, so the visibility checks need
    // the view itself on screen.
    view_->show();
}

void BacktestPageTest::cleanup()
{
    view_.reset();
    shell_.reset();
}

void BacktestPageTest::startsFromThePanelAndRuns()
{
    QVERIFY(!view_->backtestPanel()->isVisible());
    BacktestPanel* panel = open();
    QVERIFY(panel->isVisible());
    // The panel's struck Numbers are the first step.
    QCOMPARE(panel->steps(), QStringList{QStringLiteral("kill:01 25")});

    // Steps are chosen by their data and not by their caption, so the visible wording can change.
    // prev-tail takes no count, hence the disabled K box.
    auto* dynamic = child<QComboBox>("G下拉框_回测步骤");
    dynamic->setCurrentIndex(dynamic->findData(QStringLiteral("prev-tail")));
    QVERIFY(!child<QSpinBox>("G数字框_回测K")->isEnabled());
    child<QPushButton>("G按钮_回测添加步骤")->click();
    QCOMPARE(panel->steps(), (QStringList{QStringLiteral("kill:01 25"), QStringLiteral("prev-tail")}));

    chooseWindow(QStringLiteral("全部"));
    child<QPushButton>("G按钮_开始回测")->click();
    // A history this small is finished before click() returns, so the result can be read without
    // waiting.
    QVERIFY(panel->result());
    // Three wrong draws followed by three right ones: 3 of 6 is 50.00%, both longest runs are 3,
    // and the current run is the three right ones at the end.
    QCOMPARE(child<QLabel>("G标签_回测结果")->text(),
             QStringLiteral("回测期数 6，正确 3，正确率 50.00%，基准 87.07%；最长连对 3，最长连错 3，当前 连对3"));

    // 对 green and 错 red, oldest at the top.
    auto* strip = child<ResultStrip>("G图_回测对错");
    QCOMPARE(strip->rows(), 6);
    const QImage picture = strip->grab().toImage();
    // Samples one pixel, 3 below the top edge of a row. Row 5, for example, is read at 5 *
    // kRowHeight + 3.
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
    // 49 numbers less the two struck ones and five more taken out by prev-tail leave 42.
    QCOMPARE(table->model()->index(5, BacktestModel::Remaining).data().toInt(), 42);
    QCOMPARE(table->model()->index(5, BacktestModel::Outcome).data().toString(), QStringLiteral("对"));

    // A step removed from the list is gone from the next run.
    auto* list = child<QListWidget>("G列表_回测步骤");
    // Row 1 is prev-tail. With only the struck numbers left, the hits rise from 3 to 4, which
    // shows that the new run used the shortened list.
    list->setCurrentRow(1);
    child<QPushButton>("G按钮_回测删除步骤")->click();
    child<QPushButton>("G按钮_开始回测")->click();
    QCOMPARE(panel->result()->hits, 4);
    // Closing the part and starting over takes the panel as it is now.
    shell_->struck = NumberSet();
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
    // Positions count from 1, so the x after T+P1 is character 5. The check runs with each key, so
    // deleting x makes the formula valid and enables the button at once.
    QTest::keyClicks(box, QStringLiteral("T+P1x"));
    QCOMPARE(check->text(), QStringLiteral("公式第 5 个字符：无法识别“x”"));
    QVERIFY(!add->isEnabled());
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(check->text(), QStringLiteral("公式正确"));
    QVERIFY(add->isEnabled());
    auto* kind = child<QComboBox>("G下拉框_回测公式");
    kind->setCurrentIndex(kind->findData(QStringLiteral("formula-tail")));
    add->click();
    // Only the last step is compared, because the struck numbers taken on opening still stand
    // before it.
    QCOMPARE(panel->steps().last(), QStringLiteral("formula-tail:T+P1"));
    chooseWindow(QStringLiteral("全部"));
    child<QPushButton>("G按钮_开始回测")->click();
    QCOMPARE(panel->result()->tested(), 6);
}

void BacktestPageTest::countsAndCopyToMemo()
{
    BacktestPanel* panel = open();
    // Removes the step taken from the struck numbers, so that the hot step is tested alone. Its
    // text puts K before M: 2 and 3 give hot:2:3.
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
    QVERIFY(!toMemo->isEnabled());
    child<QPushButton>("G按钮_开始回测")->click();
    // The recorder has to exist before the click, or the hand-off would pass unseen. No window was
    // chosen in this test, so the memo names the default, 最近100期.
    test::HandOffRecorder handOffs(view_.get());
    toMemo->click();
    QCOMPARE(handOffs.all.size(), 1);
    const QString memo = handOffs.texts(HandOff::AppendToMemo).value(0);
    QVERIFY(
        memo.startsWith(QStringLiteral("回测（最近100期）：hot:2:3\n期数\t特码\t剩余\t结果\n2018149\t25\t48\t对\n")));
    QVERIFY(memo.endsWith(QStringLiteral("\n当前\t连对4\n机会\t0.9811\n结论\t差于随机杀码\n")));
}

void BacktestPageTest::longRunsGoToTheBackground()
{
    // 5000 draws beyond the threshold, so the run is sure to go to the background.
    view_->setHistory(std::make_shared<const history::DrawHistory>(
        history::sampleHistory(BacktestPanel::kBackgroundDraws + 5000, 3)));
    BacktestPanel* panel = open();
    chooseWindow(QStringLiteral("全部"));
    // The spy is made before the click so that the signal cannot be missed. The running state is
    // checked before wait(), which turns the event loop for up to 20 seconds and lets the run
    // finish.
    QSignalSpy finished(panel, &BacktestPanel::finished);
    child<QPushButton>("G按钮_开始回测")->click();
    QVERIFY(panel->running());
    QVERIFY(child<QProgressBar>("G进度条_回测")->isVisible());
    QVERIFY(!child<QPushButton>("G按钮_开始回测")->isEnabled());
    QVERIFY(finished.wait(20000));
    QVERIFY(!panel->running());
    QVERIFY(!child<QProgressBar>("G进度条_回测")->isVisible());
    // One fewer than the draws loaded: the oldest has none before it.
    QCOMPARE(panel->result()->tested(), BacktestPanel::kBackgroundDraws + 5000 - 1);
    QCOMPARE(child<ResultStrip>("G图_回测对错")->rows(), panel->result()->tested());
}

void BacktestPageTest::exportTakesTheStripWhileThePartIsOpen()
{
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
    int parts = 0;
    for (QWidget* w : closed)
        parts += w->height();
    const int strip = panel->strip()->height();
    QCOMPARE(strip, 6 * ResultStrip::kRowHeight);
    // The strip comes last, under the chart and the trend strip, its oldest
    // row (a 错) at the top.
    QVERIFY(saved.height() > parts + strip);
    // The strip ends at the bottom edge of the picture, so its top is the height less the strip's
    // own. 3 pixels further down lies inside its oldest row.
    QCOMPARE(saved.pixelColor(95, saved.height() - strip + 3), panel->strip()->colourAt(0));

    child<QPushButton>("G按钮_回测")->click();
    QCOMPARE(view_->exportedParts(), closed);
}

void BacktestPageTest::exportOfAHugeHistoryKeepsTheNewestDraws()
{
    constexpr int kDraws = 100000;
    view_->setHistory(std::make_shared<const history::DrawHistory>(history::sampleHistory(kDraws, 5)));
    // The view's window and the backtest's are separate: this one sets the rows of the trend
    // strip, chooseWindow those of the result strip. Both must be 全部 for the picture to exceed its
    // limit.
    view_->setWindowIndex(int(kWindows.size()) - 1); // 全部
    BacktestPanel* panel = open();
    chooseWindow(QStringLiteral("全部"));
    QSignalSpy finished(panel, &BacktestPanel::finished);
    child<QPushButton>("G按钮_开始回测")->click();
    QVERIFY(finished.wait(20000));
    TrendStrip* trend = view_->trendStrip();
    ResultStrip* strip = panel->strip();
    QCOMPARE(trend->rows(), kDraws);
    QCOMPARE(strip->rows(), kDraws - 1);

    test::TempDir dir;
    const QString file = QString::fromStdString((dir / "全部.png").string());
    QVERIFY(view_->exportPicture(file));
    const QImage saved(file, "PNG");
    QVERIFY(!saved.isNull());
    // Both strips keep the same newest draws: as many as fit under the chart.
    const int chart = view_->countChart()->height() + 2 * 6;
    const int perDraw = TrendStrip::kRowHeight + ResultStrip::kRowHeight;
    // Each draw kept costs one row in both strips, and the division drops a row that fits only in
    // part. With 100 pixels left and 30 for each draw, for example, 3 would be kept.
    const int kept = (kMaxPictureHeight - chart) / perDraw;
    QCOMPARE(saved.height(), chart + kept * perDraw);
    QVERIFY(saved.height() <= kMaxPictureHeight);
    // The newest draw is the bottom row of the picture.
    QCOMPARE(saved.pixelColor(95, saved.height() - ResultStrip::kRowHeight / 2), strip->colourAt(strip->rows() - 1));
    const QString hint = view_->findChild<HintLabel*>(QStringLiteral("G标签_导出图片提示"))->text();
    QVERIFY2(hint.contains(QStringLiteral("图中只有最新的 %1 期").arg(kept)), qPrintable(hint));

    // A window that fits comes out whole and says nothing of a cut.
    chooseWindow(QStringLiteral("最近10期"));
    // Both windows are shortened, the backtest's by a new run and the view's by its index, since
    // either strip alone could still force a cut. The export then writes over the same file.
    child<QPushButton>("G按钮_开始回测")->click();
    view_->setWindowIndex(0);
    QVERIFY(view_->exportPicture(file));
    QCOMPARE(QImage(file, "PNG").height(), chart + trend->height() + strip->height());
    QVERIFY(
        !view_->findChild<HintLabel*>(QStringLiteral("G标签_导出图片提示"))->text().contains(QStringLiteral("最新")));
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because a Q_OBJECT class declared in a .cpp file needs its generated code in the same
// translation unit.
QTEST_MAIN(BacktestPageTest)
#include "backtest_page_test.moc"
