/*
 * Tests the analysis page through its widgets: charts, sortable tables, context menus and the
 * choice of window and mode. Before each test, init writes an encrypted history of twelve draws
 * into a temporary directory, loads it through a fake shell and makes the page; two tests later
 * replace that file and reload. openView sends the page the same hand-off as the history page's
 * button, and a test then changes a control and compares the figures. One test uses a real
 * MainWindow instead, to check the way there and back.
 */
#include "analysis/ui/analysispage.h"
#include "analysis/ui/charts.h"
#include "analysis/ui/figuresmodel.h"
#include "history/page_widgets.h"
#include "history/ui/gridmodels.h"
#include "history/ui/historypage.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/navigation.h"
#include "support/fake_shell.h"
#include "support/temp_dir.h"
#include "support/twelve.h"
#include "widgets/balls.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace numpick;
using namespace numpick::analysis;

namespace {

// Rows of a table as the view shows them, first column.
QStringList labels(QTableView* table)
{
    // Goes through the model the view holds, so the rows come in the sorted order.
    QStringList out;
    for (int r = 0; r < table->model()->rowCount(); ++r)
        out << table->model()->index(r, FiguresModel::Label).data().toString();
    return out;
}

void selectLabels(QTableView* table, const QStringList& wanted)
{
    // Rows are found by their label, not their position, so this works after any sorting. A label
    // that is not in the table is silently left out.
    table->clearSelection();
    for (int r = 0; r < table->model()->rowCount(); ++r)
        if (wanted.contains(table->model()->index(r, FiguresModel::Label).data().toString()))
            table->selectionModel()->select(table->model()->index(r, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// The entry that shows the numbers in the panel is the first of the menu; null if the menu is
// empty.
QAction* showAction(QMenu* menu)
{
    const auto actions = menu->actions();
    return actions.isEmpty() ? nullptr : actions.first();
}

} // namespace

class AnalysisPageTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensFromTheHistoryPageAndGoesBack();
    void chartsPaintTheWindow();
    void windowAndModeChangeEverything();
    void tablesSortByTheirFigures();
    void contextMenuHandsTheNumbersToThePanel();
    void reloadedHistoryIsAnalysedAgain();
    void sevenNumbersHaveTheirAnimalsAndTails();
    void fiveDigitHotAndColdFiguresFit();

private:
    // As the 开奖记录 page's button opens it.
    AnalysisPage* openView()
    {
        // The analysis is made on this hand-off, so figures are to be read only afterwards.
        page_->receive(HandOff::ShowAnalysis, {});
        return page_.get();
    }

    std::unique_ptr<test::TempDir> dir_;
    std::unique_ptr<test::FakeShell> shell_;
    std::unique_ptr<AnalysisPage> page_;
};

void AnalysisPageTest::init()
{
    dir_ = std::make_unique<test::TempDir>();
    shell_ = std::make_unique<test::FakeShell>(dir_->path());
    // The twelve draws store the calendar year's animals: their user says 元旦.
    shell_->mutableSettings().newYear = NewYear::Calendar;
    // The file has to be there before load() reads it, and the history loaded before the page is
    // made.
    test::writeBytes(shell_->dir_.historyFile(), test::encrypted(test::twelvePlaintext()));
    QVERIFY(shell_->history().load());
    page_ = std::make_unique<AnalysisPage>(*shell_);
    page_->show();
}

void AnalysisPageTest::cleanup()
{
    // The page holds a reference to the shell, and the shell was given the directory's path, so
    // they go in the reverse order of init.
    page_.reset();
    shell_.reset();
    dir_.reset();
}

void AnalysisPageTest::opensFromTheHistoryPageAndGoesBack()
{
    // The window reads the history file that init wrote, but has settings of its own: the calendar
    // year set on the fake shell does not reach it and is set again here.
    MainWindow w{ProgramDir(dir_->path())};
    QVERIFY(w.changeSettings(
                 {.edited = {SettingId::NewYear}, .edit = [](SettingsState& s) { s.newYear = NewYear::Calendar; }})
                .ok());
    w.selectPage(pageIndex<history::HistoryPage>());
    auto* view = w.pageOf<AnalysisPage>();
    // Nothing is made or analysed before the page is asked for.
    QVERIFY(!view->findChild<QTabWidget*>(QStringLiteral("G分页_遗漏表")));
    QCOMPARE(view->analysis().window, 0);
    w.pageOf<history::HistoryPage>()->findChild<QPushButton*>(QStringLiteral("G按钮_走势分析"))->click();
    QCOMPARE(w.pageArea()->currentIndex(), pageIndex<AnalysisPage>());
    // The navigation keeps the history page pressed while the analysis page is the one shown.
    QCOMPARE(w.navigation().pressed(), pageIndex<history::HistoryPage>());
    QCOMPARE(view->objectName(), QStringLiteral("G走势分析"));
    // The default window, the last 100 draws, is longer than the history.
    QCOMPARE(view->findChild<QComboBox*>(QStringLiteral("G下拉框_分析期数"))->currentText(),
             QStringLiteral("最近100期"));
    // A window of 100 is cut to the 12 draws there are.
    QCOMPARE(view->analysis().window, 12);
    QCOMPARE(view->summary()->text(), QStringLiteral("共 12 期：2018146 至 2019006"));

    view->findChild<QPushButton*>(QStringLiteral("G按钮_返回开奖记录"))->click();
    QCOMPARE(w.pageArea()->currentIndex(), pageIndex<history::HistoryPage>());
    QCOMPARE(test::mainModel(w.pageOf<history::HistoryPage>())->rowCount(), 14);
    // Opening again shows the same view, as it was.
    view->setWindowIndex(0);
    // The window was set to the last 10 draws while the page was out of sight; still finding 10
    // rather than 12 shows that opening does not reset it.
    w.pageOf<history::HistoryPage>()->findChild<QPushButton*>(QStringLiteral("G按钮_走势分析"))->click();
    QCOMPARE(w.pageArea()->currentIndex(), pageIndex<AnalysisPage>());
    QCOMPARE(view->analysis().window, 10);
}

void AnalysisPageTest::chartsPaintTheWindow()
{
    AnalysisPage* view = openView();
    CountChart* chart = view->countChart();
    // Counts are of the special number only: 05 came 3 times and 40 twice in the twelve draws.
    QCOMPARE(chart->countOf(5), 3);
    QCOMPARE(chart->countOf(40), 2);
    QVERIFY(chart->barRect(1).isEmpty());
    // Heights follow the counts: 05 and 12 came equally often, 40 less, and 01 never, which leaves
    // it an empty bar.
    QCOMPARE(chart->barRect(5).height(), chart->barRect(12).height());
    QVERIFY(chart->barRect(40).height() < chart->barRect(5).height());
    // Bars in their wave colours: 05 green, 12 red, 40 red; nothing over 01.
    const QImage bars = chart->grab().toImage();
    QCOMPARE(bars.pixelColor(chart->barRect(5).center()), waveColour(WaveColour::Green));
    QCOMPARE(bars.pixelColor(chart->barRect(12).center()), waveColour(WaveColour::Red));
    QCOMPARE(bars.pixelColor(chart->barRect(40).center()), waveColour(WaveColour::Red));
    // Looks in the column of 01 at the height where the bar of 05 is filled, so a stray bar would
    // show.
    QCOMPARE(bars.pixelColor(columns::centre(1), chart->barRect(5).center().y()), QColor(Qt::white));

    // One row per draw, oldest first, the special number's ball in its column.
    TrendStrip* strip = view->trendStrip();
    QCOMPARE(strip->rows(), 12);
    QCOMPARE(strip->specialAt(0), 5);
    QCOMPARE(strip->specialAt(11), 33);
    QCOMPARE(strip->ballCentre(11).x(), columns::centre(33));
    const QImage rows = strip->grab().toImage();
    // Takes a point 3 pixels inside the lower edge of the ball, away from the number in its
    // middle.
    auto ballEdge = [&](int row) {
        return rows.pixelColor(strip->ballCentre(row) + QPoint(0, TrendStrip::kBallSize / 2 - 3));
    };
    // The balls are compared by their strongest channel, with a margin of 40, not by an exact
    // colour.
    const QColor green = ballEdge(11), red = ballEdge(1); // 33 and 12
    QVERIFY2(green.green() > green.red() + 40 && green.green() > green.blue(), qPrintable(green.name()));
    QVERIFY2(red.red() > red.green() + 40 && red.red() > red.blue(), qPrintable(red.name()));
    // No ball where no special number came: only greys there.
    const QColor none = rows.pixelColor(columns::centre(49), strip->ballCentre(11).y());
    // Grey means that the channels lie close together: 240, 240, 245 has a spread of 5 and passes,
    // 200, 60, 60 has 140 and fails.
    QVERIFY2(std::max({none.red(), none.green(), none.blue()}) - std::min({none.red(), none.green(), none.blue()}) < 20,
             qPrintable(none.name()));
}

void AnalysisPageTest::windowAndModeChangeEverything()
{
    AnalysisPage* view = openView();
    view->findChild<QComboBox*>(QStringLiteral("G下拉框_分析期数"))->setCurrentText(QStringLiteral("最近10期"));
    // The two oldest draws, with the specials 05 and 12, fall out. So 05 goes from 3 to 2, and the
    // first row is 05 again only because the third draw had it too.
    QCOMPARE(view->analysis().window, 10);
    QCOMPARE(view->summary()->text(), QStringLiteral("共 10 期：2018148 至 2019006"));
    QCOMPARE(view->trendStrip()->rows(), 10);
    QCOMPARE(view->trendStrip()->specialAt(0), 5);
    QCOMPARE(view->countChart()->countOf(5), 2);
    QCOMPARE(view->hotCold()->hot().front(), std::make_pair(33, 3));
    // 05, 12 and 40 now all stand at 2; the lowest number comes first among equals.
    QCOMPARE(view->hotCold()->hot()[1], std::make_pair(5, 2));

    view->findChild<QRadioButton*>(QStringLiteral("G单选框_分析七个号码"))->click();
    QCOMPARE(view->analysis().mode, Mode::AllSeven);
    // 01 was never a special number in these draws, so its 5 come from the other six places.
    QCOMPARE(view->countChart()->countOf(1), 5);
    // Zodiac and element Categories stay out of the all-seven mode, all but
    // the twelve animals by each draw's year.
    QCOMPARE(view->categoryModel()->rowCount(), 110);
    QVERIFY(!labels(view->categoryTable()).contains(QStringLiteral("家畜")));
    QCOMPARE(labels(view->categoryTable()).back(), QStringLiteral("猪"));

    view->setWindowIndex(4); // 全部
    view->findChild<QRadioButton*>(QStringLiteral("G单选框_分析特码"))->click();
    QCOMPARE(view->analysis().window, 12);
    QCOMPARE(view->categoryModel()->rowCount(), 132);
    // 01 was in none of the 12 specials, so it has been away for the whole window.
    QCOMPARE(view->hotCold()->cold().front(), std::make_pair(1, 12));
}

void AnalysisPageTest::tablesSortByTheirFigures()
{
    AnalysisPage* view = openView();
    QTableView* numbers = view->numberTable();
    QCOMPARE(labels(numbers).mid(0, 3), (QStringList{"01", "02", "03"}));
    numbers->sortByColumn(FiguresModel::Count, Qt::DescendingOrder);
    // 05, 12 and 33 came 3 times each, 40 twice and 07 once, which makes up the 12 draws. Equal
    // counts stand in number order.
    QCOMPARE(labels(numbers).mid(0, 5), (QStringList{"05", "12", "33", "40", "07"}));
    numbers->sortByColumn(FiguresModel::Current, Qt::AscendingOrder);
    // 33 is the special of the newest draw and has been away for 0 draws, so it leads.
    QCOMPARE(labels(numbers).mid(0, 3), (QStringList{"33", "40", "07"}));
    numbers->sortByColumn(FiguresModel::Average, Qt::DescendingOrder);
    QCOMPARE(labels(numbers).front(), QStringLiteral("01"));
    // A number that never came has the window's length as its average, here 12. It shares that
    // with the others that never came and leads them as the lowest.
    QCOMPARE(numbers->model()->index(0, FiguresModel::Average).data().toString(), QStringLiteral("12.00"));

    // The label column keeps the panel's order rather than the alphabet.
    QTableView* categories = view->categoryTable();
    const auto& panel = CategoryCatalogue::standard().panelCategories();
    QCOMPARE(labels(categories).front(), QString::fromStdU16String(panel.front()->tipLabel));
    QCOMPARE(labels(categories).back(), QStringLiteral("猪"));
    categories->sortByColumn(FiguresModel::Count, Qt::DescendingOrder);
    // Only neighbours are compared, so the order among equal counts is left open.
    for (int r = 1; r < categories->model()->rowCount(); ++r)
        QVERIFY(categories->model()->index(r - 1, FiguresModel::Count).data().toInt() >=
                categories->model()->index(r, FiguresModel::Count).data().toInt());
}

void AnalysisPageTest::contextMenuHandsTheNumbersToThePanel()
{
    // Made before the view is opened; the texts are later picked by kind of hand-off, so the
    // opening one does not mix in.
    test::HandOffRecorder handOffs(page_.get());
    AnalysisPage* view = openView();
    QTableView* numbers = view->numberTable();
    // Nothing is selected yet, so the entry is there but disabled.
    std::unique_ptr<QMenu> empty(view->createTableMenu(numbers, view));
    QCOMPARE(showAction(empty.get())->text(), QStringLiteral("在挑码面版上显示"));
    QVERIFY(!showAction(empty.get())->isEnabled());

    numbers->sortByColumn(FiguresModel::Count, Qt::DescendingOrder);
    selectLabels(numbers, {"33", "05"});
    std::unique_ptr<QMenu> menu(view->createTableMenu(numbers, view));
    QVERIFY(showAction(menu.get())->isEnabled());
    showAction(menu.get())->trigger();
    QCOMPARE(handOffs.texts(HandOff::ShowInPanel), QStringList{"05 33"});

    // A Category hands over its Numbers in the catalogue year of the settings.
    QTableView* categories = view->categoryTable();
    struct Case {
        int year;
        QStringList rows;
        QString numbers;
    };
    // The animals move by one number a year: 马 is 06 18 30 42 in 2019 and 05 17 29 41 in 2018. In
    // the last case 0尾 adds 10 20 30 40; 30 belongs to both and is handed over once, giving seven
    // numbers in rising order.
    const Case cases[] = {
        {2019, {"马"}, "06 18 30 42"},
        {2018, {"马"}, "05 17 29 41"},
        {2019, {"0尾", "马"}, "06 10 18 20 30 40 42"},
    };
    for (const Case& c : cases) {
        // texts() returns every hand-off recorded so far, so the earlier ones are cleared to
        // compare with a single one.
        handOffs.all.clear();
        // The year is written without telling the page, so it must be read when the menu is made
        // or used, not kept from before.
        shell_->settings_.catalogueYear = c.year;
        selectLabels(categories, c.rows);
        std::unique_ptr<QMenu> m(view->createTableMenu(categories, view));
        showAction(m.get())->trigger();
        QCOMPARE(handOffs.texts(HandOff::ShowInPanel), QStringList{c.numbers});
    }
}

void AnalysisPageTest::reloadedHistoryIsAnalysedAgain()
{
    AnalysisPage* view = openView();
    QCOMPARE(view->analysis().window, 12);
    test::writeBytes(shell_->dir_.historyFile(), test::encrypted(test::plaintext(test::lines(test::smallHistory()))));
    // The page is not called between the reload and the checks, so it has to learn of the new
    // draws from the shell's history.
    QVERIFY(shell_->history().reload().ok());
    QCOMPARE(view->analysis().window, 7);
    QCOMPARE(view->countChart()->countOf(8), 3);
    QCOMPARE(view->summary()->text(), QStringLiteral("共 7 期：2017149 至 2019002"));
}

void AnalysisPageTest::sevenNumbersHaveTheirAnimalsAndTails()
{
    test::HandOffRecorder handOffs(page_.get());
    AnalysisPage* view = openView();
    auto* tabs = view->findChild<QTabWidget*>(QStringLiteral("G分页_遗漏表"));
    auto* table = view->findChild<QTableView*>(QStringLiteral("G表格_平特遗漏"));
    const int tab = tabs->indexOf(table);
    QVERIFY(tab >= 0);
    QCOMPARE(tabs->tabText(tab), QStringLiteral("平特"));
    // The tab exists from the start but is hidden while only the special number is analysed.
    QVERIFY(!tabs->isTabVisible(tab));
    view->findChild<QRadioButton*>(QStringLiteral("G单选框_分析七个号码"))->click();
    QVERIFY(tabs->isTabVisible(tab));
    tabs->setCurrentIndex(tab);

    const QStringList rows = labels(table);
    // Twelve animals and then the ten tails 0 to 9, so 猪 is row 11 and 0尾 row 12.
    QCOMPARE(rows.size(), 22);
    QCOMPARE(rows.mid(0, 2), (QStringList{"鼠", "牛"}));
    QCOMPARE(rows.mid(11, 3), (QStringList{"猪", "0尾", "1尾"}));
    // Worked out by hand from the twelve draws: 鼠 is 11 23 35 47 in 2018
    // and 12 24 36 48 in 2019; the tails count any of the seven numbers.
    struct Case {
        const char16_t* label;
        int count, current, longest;
    };
    // The figures must add up over 12 draws: 7尾 came once, after 9 draws without it and with 2
    // since, and 9 + 1 + 2 is 12. 9尾 never came, so both its absences are the full 12.
    const Case cases[] = {
        {u"鼠", 5, 0, 2},
        {u"5尾", 9, 0, 1},
        {u"7尾", 1, 2, 9},
        {u"9尾", 0, 12, 12},
    };
    for (const Case& c : cases) {
        const int r = int(rows.indexOf(QString::fromUtf16(c.label)));
        QVERIFY(r >= 0);
        auto figure = [&](int column) { return table->model()->index(r, column).data().toInt(); };
        QCOMPARE(figure(FiguresModel::Count), c.count);
        QCOMPARE(figure(FiguresModel::Current), c.current);
        QCOMPARE(figure(FiguresModel::Longest), c.longest);
    }
    // Switched to 春节, the January draws are 2018's: 鼠 comes with every 11.
    shell_->mutableSettings().newYear = NewYear::Spring;
    // Changing the fake settings does not tell the page, so the change is announced here by hand,
    // after the value is written.
    page_->settingChanged(SettingId::NewYear);
    const auto ratCount = [&] {
        for (int r = 0; r < table->model()->rowCount(); ++r)
            if (table->model()->index(r, FiguresModel::Label).data().toString() == QStringLiteral("鼠"))
                return table->model()->index(r, FiguresModel::Count).data().toInt();
        // No count can be -1, so a missing row fails the comparison.
        return -1;
    };
    QCOMPARE(ratCount(), 6);
    shell_->mutableSettings().newYear = NewYear::Calendar;
    page_->settingChanged(SettingId::NewYear);
    // Back at 5, which shows that the draws are counted anew for each setting.
    QCOMPARE(ratCount(), 5);

    // Their Numbers go to the panel in the catalogue year of the settings.
    selectLabels(table, {"鼠", "5尾"});
    std::unique_ptr<QMenu> menu(view->createTableMenu(table, view));
    showAction(menu.get())->trigger();
    // 鼠 gives 12 24 36 48, its numbers for 2019, and 5尾 gives 05 15 25 35 45; merged in rising
    // order they make nine.
    QCOMPARE(handOffs.texts(HandOff::ShowInPanel), QStringList{"05 12 15 24 25 35 36 45 48"});

    view->findChild<QRadioButton*>(QStringLiteral("G单选框_分析特码"))->click();
    QVERIFY(!tabs->isTabVisible(tab));
}

void AnalysisPageTest::fiveDigitHotAndColdFiguresFit()
{
    // Twelve years of 999 draws, every special 01: 01 came 11988 times and
    // every other Number has been away as long.
    std::vector<std::string> lines;
    char line[64];
    for (int y = 2008; y < 2020; ++y)
        for (int i = 1; i <= 999; ++i) {
            // Gives valid dates for all 999 draws: 84 to a month and 3 to a day, so days stop at
            // 28 and February needs no exception. Draw 999 has i - 1 = 998, which is month 1 + 11
            // = 12 and day 1 + 74 / 3 = 25.
            std::snprintf(line, sizeof line, "%d%03d %d%02d%02d 02 03 04 05 06 07 01 ", y, i, y, 1 + (i - 1) / 84,
                          1 + (i - 1) % 84 / 3);
            // The animal and element are added as GBK bytes behind the plain ASCII part that
            // snprintf wrote.
            lines.push_back(line + toGbk(u"猪 土"));
        }
    test::writeBytes(shell_->dir_.historyFile(), test::encrypted(test::plaintext(lines)));
    QVERIFY(shell_->history().reload().ok());
    AnalysisPage* view = openView();
    view->setWindowIndex(4); // 全部
    HotColdStrip* strip = view->hotCold();
    QCOMPARE(strip->hot().front(), std::make_pair(1, 11988));
    // The other 48 numbers are all equally cold, so 02 comes first as the lowest.
    QCOMPARE(strip->cold().front(), std::make_pair(2, 11988));
    // Measured in the strip's own font; another one would prove nothing about the fit.
    const QFontMetrics metrics(strip->figureFont());
    // Row 0 holds the hot numbers, counted in 次, and row 1 the cold ones, counted in 期.
    for (int row = 0; row < 2; ++row) {
        const auto items = strip->items(row);
        QCOMPARE(items.size(), size_t(10));
        QCOMPARE(items.front().figure, row == 0 ? QStringLiteral("11988次") : QStringLiteral("11988期"));
        for (size_t i = 0; i < items.size(); ++i) {
            const auto& item = items[i];
            // The whole figure in its place, inside the strip, clear of the
            // balls and of the next item.
            QVERIFY2(metrics.horizontalAdvance(item.figure) <= item.figureRect.width(), qPrintable(item.figure));
            QVERIFY2(metrics.height() <= item.figureRect.height(), qPrintable(item.figure));
            QVERIFY(strip->rect().contains(item.figureRect) && strip->rect().contains(item.ball));
            // The loop meets the item itself as well, which checks its figure against its own
            // ball. The other two tests leave it out, since a rectangle always intersects itself.
            for (const auto& other : items) {
                QVERIFY(!other.ball.intersects(item.figureRect));
                if (&other != &item)
                    QVERIFY(!other.figureRect.intersects(item.figureRect) && !other.ball.intersects(item.ball));
            }
        }
    }
}

// The class with Q_OBJECT stands in this source file, so its moc output has to be included at the
// end.
QTEST_MAIN(AnalysisPageTest)
#include "analysis_page_test.moc"
