#include "history/ui/historypage.h"

#include "catalogue/tips.h"
#include "history/grid.h"
#include "history/query.h"
#include "history/ui/csvpanel.h"
#include "history/ui/drawdialog.h"
#include "history/ui/gridmodels.h"
#include "history/ui/historygrid.h"
#include "history/ui/historygroups.h"
#include "history/ui/lotterystrip.h"
#include "history/ui/refreshpanel.h"
#include "history/yearconvention.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/settingkeys.h"
#include "platform/text.h"
#include "widgets/appshell.h"
#include "widgets/controls.h"
#include "widgets/fonts.h"
#include "widgets/hintlabel.h"
#include "widgets/qtext.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

#include <algorithm>

namespace numpick::history {
namespace {

// Settings colours are 0x00BBGGRR values.
QColor fromColourValue(long long v)
{
    return QColor(int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF));
}

long long colourValue(const QColor& c)
{
    return (long long)c.red() | (long long)c.green() << 8 | (long long)c.blue() << 16;
}

} // namespace

HistoryPage::HistoryPage(AppShell& shell, QWidget* parent) : Page(shell, parent)
{
    setObjectName(QStringLiteral("Page_开奖记录"));

    grids_ = new HistoryGrids(this, QRect(16, 8, 931, 523));
    queries_ = new QueryGroup(this);
    queries_->setGeometry(16, 536, 440, 100);
    look_ = new LookGroup(shell_, this);
    look_->setGeometry(466, 536, 250, 100);
    csv_ = new CsvPanel(shell_, this);
    csv_->setGeometry(726, 536, 96, 100);
    refresh_ = new RefreshPanel(shell_, this);
    refresh_->setGeometry(832, 536, 115, 100);

    hint_ = placed<HintLabel>(this, QStringLiteral("G标签_开奖记录提示"), QRect(82, 226, 800, 88));
    hint_->timer()->setObjectName(QStringLiteral("G时钟1"));
    hint_->setFont(heiFont(14));

    conventionLine_ = placed<QLabel>(this, QString(), QStringLiteral("G标签_生肖换年提示"), QRect(16, 509, 931, 22));
    conventionLine_->setTextFormat(Qt::RichText);
    conventionLine_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    conventionLine_->setStyleSheet(QStringLiteral("color:#a00000;"));
    conventionLine_->hide();
    connect(conventionLine_, &QLabel::linkActivated, this,
            [this](const QString& rule) { switchNewYear(newYearFromSetting(u16(rule))); });

    // Over the grid's last rows, as the convention line is, and only once
    // there is more than one lottery: a program directory of one lottery
    // shows the page as it always was.
    strip_ = new LotteryStrip(this);
    strip_->setGeometry(16, 8 + 523 - LotteryStrip::kHeight, 931, LotteryStrip::kHeight);
    strip_->hide();
    connect(strip_, &LotteryStrip::switchRequested, this, &HistoryPage::switchLottery);

    connect(queries_, &QueryGroup::queryRequested, this, &HistoryPage::runQuery);
    connect(queries_, &QueryGroup::cancelRequested, this, &HistoryPage::cancelQuery);
    connect(queries_, &QueryGroup::analysisRequested, this, [this] { emit handOff(HandOff::ShowAnalysis, {}); });
    connect(queries_, &QueryGroup::betsRequested, this, [this] { emit handOff(HandOff::ShowBets, {}); });
    connect(look_, &LookGroup::lookChanged, grids_, &HistoryGrids::applyLook);
    connect(look_, &LookGroup::saveRequested, this, &HistoryPage::saveDisplaySettings);
    // What the groups say stays in view over a long file operation.
    connect(csv_, &CsvPanel::message, this, &HistoryPage::showMessageNow);
    connect(refresh_, &RefreshPanel::message, this, &HistoryPage::showMessageNow);
    // An import would replace the file under the refresh as well.
    connect(refresh_, &RefreshPanel::busy, csv_, [this](bool on) {
        csv_->setImportEnabled(!on);
        refreshBusy_ = on;
        strip_->setSwitchingEnabled(!csvBusy_ && !refreshBusy_);
    });
    // And a refresh or restore would replace it under the import. Neither
    // ends in another lottery than the one it started in.
    connect(csv_, &CsvPanel::busy, refresh_, [this](bool on) {
        refresh_->setEnabled(!on);
        csvBusy_ = on;
        strip_->setSwitchingEnabled(!csvBusy_ && !refreshBusy_);
    });
    connect(grids_, &HistoryGrids::menuRequested, this, [this](int row, const QPoint& at) {
        QMenu* menu = createGridMenu(row, this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(at);
    });
    subscription_ = shell_.history().subscribe([this](const HistoryChange& c) { historyChanged(c); });
    // The open stakes of the strip.
    betsSubscription_ = shell_.bets().subscribe([this](const bets::BetChange&) { refreshStrip(); });
    placeLines();
}

void HistoryPage::startUpStep(StartUpStep step)
{
    if (step != StartUpStep::RegisterTips)
        return;
    queries_->registerTips();
}

void HistoryPage::historyChanged(const HistoryChange& change)
{
    const SharedHistory& draws = shell_.history().draws();
    const bool extends = change.kind == HistoryChangeKind::Loaded || change.kind == HistoryChangeKind::Refreshed;
    if (!extends || !draws) {
        grids_->mainModel()->reset();
        gridShown_ = false;
    }
    grids_->mainModel()->setHistory(draws);
    showConventionLine();
    // A first load waits for the page's visit; later changes show at once.
    if (gridShown_ || (draws && change.kind != HistoryChangeKind::Loaded))
        showWholeHistory();
    refreshStrip();
}

void HistoryPage::activated()
{
    loadOnVisit();
    // After the page's own load, which the strip's reading would otherwise
    // come before.
    refreshStrip(true);
}

void HistoryPage::loadOnVisit()
{
    if (!fileExists(shell_.history().file())) {
        showMessage(QStringLiteral("错误！找不到开奖记录，请更新数据。"));
        return;
    }
    if (gridShown_ && grids_->mainModel()->rowCount() > 0)
        return;
    showMessage(QStringLiteral("正在努力导入开奖记录，请稍候..."));
    hint_->repaint();
    auto loaded = shell_.history().load();
    if (!loaded) {
        showMessage(qs(loaded.error().message));
        return;
    }
    // Another reader may have loaded the draws before this page existed.
    grids_->mainModel()->setHistory(*loaded);
    showWholeHistory();
}

void HistoryPage::showWholeHistory()
{
    gridShown_ = true;
    fillGrid();
    setUpHeaders();
    applyDisplaySettings();
}

void HistoryPage::fillGrid()
{
    // Cells are drawn from the history when shown; filling only settles
    // which columns there are. The window is not minimised meanwhile.
    grids_->mainModel()->setDetailed(shell_.settings().detailedHistory);
    showMessage(QStringLiteral("导入开奖记录成功！^_^"));
}

void HistoryPage::setUpHeaders()
{
    grids_->setMainColumnWidths();
}

void HistoryPage::applyDisplaySettings()
{
    const auto config = shell_.programDir().configFile();
    const auto bytes = readFileBytes(config);
    const IniDocument doc = IniDocument::parse(bytes ? std::string_view(*bytes) : std::string_view());
    const QColor colour = fromColourValue(readNumber(doc, setting<SettingId::HistoryFontColour>).value_or(0));
    // The box shows the size the grid is drawn in: the grid's own size while
    // none is saved (0 or missing), a saved one brought into the box's range.
    const long long saved = readNumber(doc, setting<SettingId::HistoryFontSize>).value_or(0);
    look_->setLook(colour, saved > 0 ? saved : grids_->ownFontSize());
    grids_->applyLook(colour, look_->size());
    grids_->showNewest();
}

void HistoryPage::resetMainGrid()
{
    grids_->mainModel()->reset();
}

void HistoryPage::showMessage(const QString& text, int milliseconds)
{
    hint_->showHint(text, milliseconds);
}

void HistoryPage::showMessageNow(const QString& text, int milliseconds)
{
    showMessage(text, milliseconds);
    hint_->repaint();
}

QString HistoryPage::lastGridIssueCode() const
{
    return grids_->lastIssueCode();
}

bool HistoryPage::queryInFront() const
{
    return grids_->queryInFront();
}

void HistoryPage::runQuery()
{
    queries_->setRunning(true);
    grids_->startQuery(shell_.settings().detailedHistory);
    showMessage(QStringLiteral("正在查询数据，请稍候。。。"));

    static const DrawHistory kNoHistory;
    const SharedHistory& draws = shell_.history().draws();
    QueryOutcome outcome = history::runQuery(draws ? *draws : kNoHistory, u16(queries_->text()), queries_->options());
    queries_->setOptions(outcome.options);
    QString statisticsInput;
    for (const std::u16string& line : outcome.handoff)
        statisticsInput += displayText(line);
    grids_->showQueryRows(draws, std::move(outcome.rows), outcome.banded);

    queries_->setRunning(false);
    applyDisplaySettings();
    showMessage(QStringLiteral("查询数据成功！^_^"));
    if (queries_->options().addToStatistics)
        emit handOff(HandOff::CountInStatistics, statisticsInput);
}

void HistoryPage::cancelQuery()
{
    grids_->showMain();
    hint_->raise();
}

void HistoryPage::pickColour(const QColor& colour)
{
    look_->pickColour(colour);
}

void HistoryPage::stepFontSize(int steps)
{
    look_->stepSize(steps);
}

void HistoryPage::saveDisplaySettings()
{
    auto written =
        shell_.writeSettings({writeNumber(setting<SettingId::HistoryFontSize>, look_->size()),
                              writeNumber(setting<SettingId::HistoryFontColour>, colourValue(look_->colour()))});
    if (!written) {
        showMessage(qs(written.error().message));
        return;
    }
    showMessage(QStringLiteral("设置开奖记录字体颜色、大小成功！"));
}

void HistoryPage::receive(HandOff kind, const QString&)
{
    if (kind == HandOff::ShowHistory)
        activated();
}

void HistoryPage::showConventionLine()
{
    std::optional<NewYear> followed;
    ConventionTally tally;
    if (const SharedHistory& draws = shell_.history().draws()) {
        tally.add(*draws);
        followed = tally.otherFollowed(shell_.settings().newYear);
    }
    conventionLine_->setVisible(bool(followed));
    placeLines();
    if (!followed)
        return;
    const QString name = qs(newYearName(*followed));
    conventionLine_->setText(QStringLiteral("%1 <a href=\"%2\">改为按%2换年</a>")
                                 .arg(qs(conventionWarning(*followed, tally)).toHtmlEscaped(), name));
}

void HistoryPage::switchNewYear(NewYear rule)
{
    // Asked for by the user's click: the stored draws stay as they are,
    // the settling and deriving follow the switched setting from now on.
    const auto edit = [rule](SettingsState& s) { s.newYear = rule; };
    auto written = shell_.changeSettings(
        {.written = {writeChoice(setting<SettingId::NewYear>, std::u16string(newYearName(rule)))}, .edit = edit});
    if (!written) {
        // The switch holds for this run even when the file cannot keep it.
        (void)shell_.changeSettings({.edited = {SettingId::NewYear}, .edit = edit});
        showMessageNow(QStringLiteral("保存设置失败！@_@ ") + qs(written.error().message), 5000);
    }
}

void HistoryPage::settingChanged(SettingId id)
{
    if (id == SettingId::NewYear) {
        showConventionLine();
    } else if (id == SettingId::LotteryList) {
        placeLines();
        refreshStrip();
    } else if (id == SettingId::CurrentLottery) {
        // The draws shown are the new lottery's (its store announced them);
        // a query's rows were the other one's.
        cancelQuery();
        placeLines();
        if (isVisible())
            activated();
    }
}

void HistoryPage::placeLines()
{
    // The grid gives each line under it its last rows' height while it
    // shows.
    const bool several = shell_.lotteries().size() > 1;
    int bottom = 8 + 523;
    if (several) {
        bottom -= LotteryStrip::kHeight + 2;
        strip_->show();
    } else {
        strip_->hide();
    }
    if (!conventionLine_->isHidden()) {
        conventionLine_->move(16, bottom - 22);
        bottom -= 24;
    }
    grids_->setFixedHeight(bottom - 8);
}

void HistoryPage::refreshStrip(bool visiting)
{
    // Only what is seen is read: the other lotteries' files are read on a
    // visit, or while the page shows. Reading them announces them, which
    // comes back here.
    if (shell_.lotteries().size() < 2 || fillingStrip_ || (!visiting && !isVisible()))
        return;
    fillingStrip_ = true;
    lottery::Lotteries& lotteries = shell_.lotteries();
    std::vector<lottery::LotterySummary> summaries;
    for (size_t i = 0; i < lotteries.size(); ++i)
        summaries.push_back(lotteries.summary(i));
    strip_->fill(summaries, lotteries.currentIndex());
    fillingStrip_ = false;
}

void HistoryPage::switchLottery(int index)
{
    if (auto switched = shell_.switchLottery(size_t(index)); !switched)
        showMessageNow(QStringLiteral("保存设置失败！@_@ ") + qs(switched.error().message), 5000);
}

QMenu* HistoryPage::createGridMenu(int row, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("G菜单_开奖记录"));
    const bool allowed = csv_->changesAllowed();
    QAction* enter = menu->addAction(QStringLiteral("录入开奖…"));
    enter->setObjectName(QStringLiteral("G菜单项_录入开奖"));
    enter->setEnabled(allowed);
    connect(enter, &QAction::triggered, csv_, &CsvPanel::enterDraw);
    QAction* correct = menu->addAction(QStringLiteral("修改这一期…"));
    correct->setObjectName(QStringLiteral("G菜单项_修改这一期"));
    QAction* remove = menu->addAction(QStringLiteral("删除这一期…"));
    remove->setObjectName(QStringLiteral("G菜单项_删除这一期"));
    const DrawRecord* record = grids_->mainModel()->recordAt(row);
    const bool isDraw = record && record->isWellFormed();
    correct->setEnabled(allowed && isDraw);
    remove->setEnabled(allowed && isDraw);
    if (isDraw) {
        connect(correct, &QAction::triggered, this, [this, draw = *record] {
            openDrawDialog(shell_, this, &draw, [this](const QString& text) { showMessageNow(text, 5000); });
        });
        connect(remove, &QAction::triggered, this, [this, draw = *record] {
            if (const QString said = deleteDrawAfterQuestion(shell_, this, draw); !said.isEmpty())
                showMessageNow(said, 5000);
        });
    }
    return menu;
}

} // namespace numpick::history
