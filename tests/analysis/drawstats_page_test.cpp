/*
 * Runs the analysis page over a small encrypted history and checks its draw table, its pair table
 * and the picture export. Before every test, init writes the history into a new temporary
 * directory, loads it through the fake shell, then builds the page on that shell and hands it the
 * request to show the analysis. The tests find widgets by object name and compare the displayed
 * text, so renaming an object in the page breaks them. The export tests work on real files in the
 * same directory, including one write that is made to fail.
 */
#include "analysis/ui/analysispage.h"
#include "analysis/ui/charts.h"
#include "analysis/ui/drawstatstab.h"
#include "support/fake_shell.h"
#include "support/fourdraws.h"
#include "support/temp_dir.h"
#include "widgets/balls.h"
#include "widgets/hintlabel.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <filesystem>
#include <set>
#include <string>

using namespace numpick;
using namespace numpick::analysis;

namespace {

QStringList row(QTableView* table, int r)
{
    // Reads the model's display text, so the expected cells are strings as a user sees them, "-"
    // included.
    QStringList out;
    for (int c = 0; c < table->model()->columnCount(); ++c)
        out << table->model()->index(r, c).data().toString();
    return out;
}

} // namespace

class DrawStatsPageTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tabShowsTheDrawsAndPairs();
    void exportSavesTheChartsAsPng();
    void exportOnAFullDiskKeepsThePictureThere();

private:
    std::unique_ptr<test::TempDir> dir_;
    std::unique_ptr<test::FakeShell> shell_;
    std::unique_ptr<AnalysisPage> view_;
};

void DrawStatsPageTest::init()
{
    dir_ = std::make_unique<test::TempDir>();
    shell_ = std::make_unique<test::FakeShell>(dir_->path());
    // The file must be in place before load() below, and the page is built only once the history
    // is loaded.
    test::writeBytes(shell_->dir_.historyFile(), test::encrypted(test::plaintext(test::fourDraws(), true)));
    QVERIFY(shell_->history().load());
    view_ = std::make_unique<AnalysisPage>(*shell_);
    view_->show();
    view_->receive(HandOff::ShowAnalysis, {});
}

void DrawStatsPageTest::cleanup()
{
    // The page was built on a reference to the shell, and the shell on the directory's path, so
    // they go in the reverse order of init.
    view_.reset();
    shell_.reset();
    dir_.reset();
}

void DrawStatsPageTest::tabShowsTheDrawsAndPairs()
{
    auto* tabs = view_->findChild<QTabWidget*>(QStringLiteral("G分页_遗漏表"));
    auto* tab = view_->findChild<DrawStatsTab*>(QStringLiteral("G分页_重号连号"));
    QVERIFY(tab);
    QCOMPARE(tabs->tabText(tabs->indexOf(tab)), QStringLiteral("重号连号"));
    tabs->setCurrentWidget(tab);

    auto* draws = view_->findChild<QTableView*>(QStringLiteral("G表格_重号连号"));
    QCOMPARE(draws->model()->rowCount(), 4);
    // The first draw has nothing before it to compare with, hence dashes instead of 0; its last
    // column needs only the draw itself.
    QCOMPARE(row(draws, 0), (QStringList{"2019001", "-", "-", "2"}));
    QCOMPARE(row(draws, 1), (QStringList{"2019002", "2", "5", "0"}));
    QCOMPARE(row(draws, 3), (QStringList{"2019004", "2", "2", "1"}));
    QCOMPARE(tab->chart()->figures().size(), size_t(4));
    QCOMPARE(tab->chart()->figures()[2].runs, 4);

    // Every pair came once: the first twenty by their numbers (01 with 02 03
    // 10 20 30, 02 with nine, 03 with three, 04 with 11 21 31).
    auto* pairs = view_->findChild<QTableView*>(QStringLiteral("G表格_号码对"));
    QCOMPARE(pairs->model()->rowCount(), 20);
    QCOMPARE(row(pairs, 0), (QStringList{"01-02", "1"}));
    QCOMPARE(row(pairs, 19), (QStringList{"04-31", "1"}));
}

void DrawStatsPageTest::exportSavesTheChartsAsPng()
{
    QCOMPARE(QFileInfo(view_->exportStartPath()).absoluteDir(), QDir(QString::fromStdString(dir_->path().string())));
    QVERIFY(view_->exportStartPath().endsWith(QStringLiteral(".png")));

    const QString file = QString::fromStdString((*dir_ / "走势.png").string());
    QVERIFY(view_->exportPicture(file));
    QImage saved(file, "PNG");
    QVERIFY(!saved.isNull());
    CountChart* chart = view_->countChart();
    TrendStrip* strip = view_->trendStrip();
    // The bar chart on top, then the whole strip, scrolled part and all.
    QCOMPARE(saved.width(), std::max(chart->width(), strip->width()));
    QVERIFY(saved.height() > chart->height() + strip->height());
    // Together with the line above, this leaves 1 to 19 pixels for whatever separates the two
    // parts.
    QVERIFY(saved.height() < chart->height() + strip->height() + 20);
    // A blank image of the right size would pass the checks so far; a coloured bar shows that the
    // chart was painted.
    QCOMPARE(saved.pixelColor(chart->barRect(12).center()), waveColour(WaveColour::Red));

    // The directory 没有 was not created, so the file cannot be opened and the export has to return
    // false.
    QVERIFY(!view_->exportPicture(QString::fromStdString((*dir_ / "没有" / "x.png").string())));
}

void DrawStatsPageTest::exportOnAFullDiskKeepsThePictureThere()
{
    const std::filesystem::path file = *dir_ / "走势.png";
    QVERIFY(view_->exportPicture(QString::fromStdString(file.string())));
    const std::string before = test::readBytes(file);
    {
        // Written in place, the picture would be cut to what fits.
        test::FileSizeLimit full(before.size() / 2);
        QVERIFY(!view_->exportPicture(QString::fromStdString(file.string())));
    }
    auto* hint = view_->findChild<HintLabel*>(QStringLiteral("G标签_导出图片提示"));
    QVERIFY(hint);
    QVERIFY2(hint->text().startsWith(QStringLiteral("无法写入文件")), qPrintable(hint->text()));
    QVERIFY(test::readBytes(file) == before);
    // Listing the directory also shows that the failed export left no partial or temporary file
    // behind.
    QCOMPARE(test::namesIn(dir_->path()), (std::set<std::string>{"开奖记录.Hst", "走势.png"}));
}

QTEST_MAIN(DrawStatsPageTest)
#include "drawstats_page_test.moc"
