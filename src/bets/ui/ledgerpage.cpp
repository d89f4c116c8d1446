/*
 * Shows all the bets as a ledger by period, with hit rates by play, a chart of the net and exports
 * to CSV and PNG. The controls are made at the first ShowLedger hand-off; from then on changes in
 * either store, the new year setting and the period box all lead to rebuild(). That makes the
 * report at once or on a worker and passes it to display(), which keeps it in report_ and fills
 * the tables, the note and the chart. The CSV is written from report_, the picture from the
 * chart's points.
 */
#include "bets/ui/ledgerpage.h"

#include "bets/ui/betsmodels.h"
#include "bets/ui/ledgerchart.h"
#include "bets/ui/luckgroup.h"
#include "platform/files.h"
#include "platform/text.h"
#include "widgets/appshell.h"
#include "widgets/backgroundwork.h"
#include "widgets/controls.h"
#include "widgets/fonts.h"
#include "widgets/hintlabel.h"
#include "widgets/qtext.h"
#include "widgets/savename.h"
#include "widgets/tables.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include <memory>

namespace numpick::bets {
namespace {

// Ledgers of up to this many units are made at once, as the 我的投注 table
// settles; more in the background.
constexpr long long kInlineUnits = 200000;

// The picture "导出图片" writes: twice the chart on the page, for print.
constexpr QSize kPictureSize(960, 600);

QColor netColour(long long cents)
{
    return cents > 0 ? kWinColour : cents < 0 ? kLossColour : QColor();
}

// Cells in the order of the headings of linesModel_; the total goes through here too, as a line
// like the others.
TextRow lineRow(const LedgerLine& line)
{
    const Ledger& l = line.ledger;
    return {{qs(line.period)},
            {QString::number(l.units)},
            {qs(moneyText(l.stakeCents))},
            {qs(moneyText(l.pendingStakeCents))},
            {qs(moneyText(l.returnCents))},
            {qs(moneyText(l.netCents())), netColour(l.netCents())},
            {qs(moneyText(line.expectedReturnCents()))}};
}

// A play without a drawn unit has no rate, and the divisions below would be by zero, so it gets
// dashes.
TextRow playRow(const PlayHits& p)
{
    if (p.drawn == 0)
        return {{qs(playName(p.play))},
                {QStringLiteral("0")},
                {QStringLiteral("0")},
                {QStringLiteral("-")},
                {QStringLiteral("-")}};
    // The rate is in hundredths of a percent, rounded to the nearest by adding half the divisor: 1
    // hit in 3 gives 20003 / 6 = 3333, shown as 33.33 percent, and 2 in 3 give 6667.
    return {{qs(playName(p.play))},
            {QString::number(p.drawn)},
            {QString::number(p.hits)},
            {qs(hundredthsPercentText((p.hits * 20000 + p.drawn) / (2 * p.drawn)))},
            {qs(hundredthsPercentText(p.expectedHits.hundredthsOfPercentPer(p.drawn)))}};
}

const QString kNote = QStringLiteral("期望返还：已开奖、每个结果都有赔率的注按你的赔率平均应返还的金额（和局按退回本金"
                                     "算），可与返还对照。期望命中率：随机开奖时平均的命中率。未开奖的投注按期数列在"
                                     "最后。这些是概率，不是预测。");

} // namespace

// Makes no controls; until receive() has called build() the pointers to them are unset, which is
// why other entry points ask opened_ first.
LedgerPage::LedgerPage(AppShell& shell, QWidget* parent) : Page(shell, parent)
{
    setObjectName(QStringLiteral("G投注账本"));
    setAutoFillBackground(true);
}

void LedgerPage::build()
{
    auto* title = placed<QLabel>(this, QStringLiteral("投注账本"), {}, QRect(16, 8, 84, 30));
    QFont titleFont = heiFont(12);
    titleFont.setBold(true);
    title->setFont(titleFont);

    placed<QLabel>(this, QStringLiteral("按："), {}, QRect(104, 8, 30, 30));
    period_ = placed<QComboBox>(this, QStringLiteral("G下拉框_账本期间"), QRect(134, 10, 90, 26));
    period_->addItem(QStringLiteral("按期"), int(PeriodKind::Issue));
    period_->addItem(QStringLiteral("按周"), int(PeriodKind::Week));
    period_->addItem(QStringLiteral("按月"), int(PeriodKind::Month));
    period_->addItem(QStringLiteral("按年"), int(PeriodKind::Year));
    period_->setToolTip(
        QStringLiteral("按开奖日期所在的周（ISO 周，如 2026-W03）、月、年合计；未开奖的投注按期数列在最后。"));
    auto* csv = placed<QPushButton>(this, QStringLiteral("导出CSV"), QStringLiteral("G按钮_导出账本CSV"),
                                    QRect(548, 8, 88, 30));
    auto* picture = placed<QPushButton>(this, QStringLiteral("导出图片"), QStringLiteral("G按钮_导出账本图片"),
                                        QRect(642, 8, 88, 30));
    auto* back = placed<QPushButton>(this, QStringLiteral("返回我的投注"), QStringLiteral("G按钮_账本返回我的投注"),
                                     QRect(828, 8, 120, 30));

    linesModel_ = new TextRowsModel({QStringLiteral("期间"), QStringLiteral("注数"), QStringLiteral("金额"),
                                     QStringLiteral("未开奖金额"), QStringLiteral("返还"), QStringLiteral("盈亏"),
                                     QStringLiteral("期望返还")},
                                    this);
    lines_ = placed<QTableView>(this, QStringLiteral("G表格_账本"), QRect(16, 46, 540, 320));
    showReadOnly(lines_, linesModel_);
    lines_->setWordWrap(false);
    setColumnWidths(lines_, {84, 60, 76, 76, 76, 76, 0}, 6);
    playsModel_ = new TextRowsModel({QStringLiteral("玩法"), QStringLiteral("已开奖"), QStringLiteral("中奖"),
                                     QStringLiteral("命中率"), QStringLiteral("期望命中率")},
                                    this);
    plays_ = placed<QTableView>(this, QStringLiteral("G表格_玩法命中率"), QRect(16, 372, 540, 150));
    showReadOnly(plays_, playsModel_);
    plays_->setWordWrap(false);
    setColumnWidths(plays_, {100, 90, 90, 110, 0}, 4);
    note_ = placed<QLabel>(this, kNote, QStringLiteral("G标签_账本说明"), QRect(16, 526, 540, 72));
    note_->setWordWrap(true);
    note_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Lies in the same place as the hint below it, so showMessage() raises the hint to keep it
    // readable while a ledger is being made.
    progress_ = placed<QProgressBar>(this, QStringLiteral("G进度条_账本"), QRect(16, 604, 540, 24));
    progress_->setFormat(QStringLiteral("正在结算 %v / %m 注"));
    progress_->hide();
    hint_ = placed<HintLabel>(this, QStringLiteral("G标签_账本提示"), QRect(16, 602, 540, 34));

    chart_ = placed<LedgerChart>(this, QStringLiteral("G图_账本盈亏"), QRect(566, 46, 382, 300));
    luck_ = new LuckGroup(shell_, this);
    luck_->setGeometry(566, 352, 382, 284);

    worker_ = new BackgroundWork(this);
    connect(worker_, &BackgroundWork::progressed, this, [this](std::uint64_t done) { progress_->setValue(int(done)); });
    // Connected only after the box has its items and the models, the chart and the worker exist,
    // since rebuild() uses them all.
    connect(period_, &QComboBox::currentIndexChanged, this, [this] { rebuild(); });
    connect(csv, &QPushButton::clicked, this, &LedgerPage::chooseCsvFile);
    connect(picture, &QPushButton::clicked, this, &LedgerPage::choosePictureFile);
    connect(back, &QPushButton::clicked, this, [this] { emit handOff(HandOff::ShowBets, {}); });
    connect(luck_, &LuckGroup::message, this, &LedgerPage::showMessage);
    // Qt leaves a child added to an already visible widget hidden until it is shown, and these
    // controls are made only when the page is first asked for.
    showMadeControls(this);
}

// Does its work once. Later hand-offs need nothing, because the subscriptions keep the ledger
// current even while another page is in front.
void LedgerPage::receive(HandOff kind, const QString&)
{
    if (kind != HandOff::ShowLedger || opened_)
        return;
    opened_ = true;
    build();
    // A failed load is only reported; the page goes on, and the ledger is made with whatever draws
    // the store has, or none.
    if (auto loaded = shell_.history().loadOrEmpty(); !loaded)
        showMessage(qs(loaded.error().message), kFailureTime);
    shell_.bets().load();
    // Subscribed after both loads, so nothing they announce makes a ledger early; the one
    // rebuild() at the end covers them.
    subscription_ = shell_.history().subscribe([this](const history::HistoryChange&) { rebuild(); });
    betsSubscription_ = shell_.bets().subscribe([this](const BetChange&) { rebuild(); });
    rebuild();
}

// The new year setting goes into DrawLookup and so can change results. Before the page is opened
// there is nothing to rebuild.
void LedgerPage::settingChanged(SettingId id)
{
    if (opened_ && id == SettingId::NewYear)
        rebuild();
}

// Starts from the stores as they are now on each call, so it can be called at any time after
// build(). A call replaces whatever an earlier one began.
void LedgerPage::rebuild()
{
    luck_->invalidate();
    // A ledger still to come is of bets or draws that are gone.
    ++generation_;
    worker_->cancel();
    // Set again below only if this call has to wait for the worker. If it finishes at once
    // instead, the old run's callback finds false and leaves the new ledger alone.
    buildAgain_ = false;
    const std::vector<Bet> bets = shell_.bets().bets();
    // The box holds the kinds as int, as build() stored them.
    const auto by = PeriodKind(period_->currentData().toInt());
    const auto units = checkedUnitCount(bets);
    // Hidden for every way out; only the background way shows it again.
    progress_->hide();
    if (!units) {
        buildError_ = qs(units.error().message) + QStringLiteral("，没有结算。");
        display(std::nullopt);
        return;
    }
    buildError_.clear();
    // 200000 units are still done at once, 200001 go to the worker.
    if (*units <= kInlineUnits) {
        const DrawLookup draws(history::drawsOrEmpty(shell_.history().draws()), shell_.settings().newYear);
        display(buildLedger(bets, draws, shell_.bets().odds(), by));
        return;
    }
    progress_->setRange(0, int(*units));
    progress_->setValue(0);
    progress_->show();
    // Without a report exportCsv() refuses, so the ledger of earlier bets cannot be saved as the
    // current one. The tables keep their rows until display() runs.
    report_.reset();
    if (worker_->isRunning()) {
        // The one running stops soon; this one starts when it has.
        buildAgain_ = true;
        return;
    }
    // Written by the work and read by the finishing callback, so both lambdas hold it.
    auto result = std::make_shared<std::optional<LedgerReport>>();
    worker_->start(
        [bets, draws = shell_.history().draws(), newYear = shell_.settings().newYear, odds = shell_.bets().odds(), by,
         result](WorkProgress& progress) {
            // The lookup is made on the worker from the captured draws and setting, so nothing
            // here reads the shell while the page goes on using it.
            const DrawLookup lookup(history::drawsOrEmpty(draws), newYear);
            *result = buildLedger(bets, lookup, odds, by,
                                  [&](long long done) { return progress.report(std::uint64_t(done)); });
        },
        [this, generation = generation_, result] {
            // Something changed after this run began, so its report is dropped. With buildAgain_
            // set, rebuild() reads bets, odds and period afresh, so three changes during one run
            // cost one more run, not three.
            if (generation != generation_) {
                if (buildAgain_)
                    rebuild();
                return;
            }
            progress_->hide();
            display(std::move(*result));
        });
}

// Takes the place of everything shown before. The rows start out empty, so without a report, or
// with figures too large, both tables are cleared and the note gives the reason.
void LedgerPage::display(std::optional<LedgerReport> report)
{
    report_ = std::move(report);
    std::vector<TextRow> lines, plays;
    QString note = kNote;
    if (!report_) {
        chart_->setPoints({});
        if (!buildError_.isEmpty())
            note = buildError_;
    } else if (report_->total.figuresTooLarge()) {
        // report_ is kept in this case, so a CSV export still reaches ledgerCsv(), whose error, if
        // it gives one, is what the user sees.
        note = qs(kTotalsTooLarge);
        chart_->setPoints({});
    } else {
        for (const LedgerLine& line : report_->lines)
            lines.push_back(lineRow(line));
        // The total is the last row, and the scroll to the bottom at the end brings it into view.
        lines.push_back(lineRow(report_->total));
        for (const PlayHits& p : report_->plays)
            plays.push_back(playRow(p));
        // Says why the expected figures can cover fewer units than the table counts.
        if (report_->total.unpricedUnits > 0)
            note += QStringLiteral("\n另有 %1 注已开奖而赔率不全，不计入期望返还、图表和运气检验。")
                        .arg(report_->total.unpricedUnits);
        chart_->setPoints(cumulativeNet(*report_));
    }
    linesModel_->setRows(std::move(lines));
    playsModel_->setRows(std::move(plays));
    note_->setText(note);
    lines_->scrollToBottom();
}

void LedgerPage::showMessage(const QString& text, int milliseconds)
{
    hint_->showHint(text, milliseconds);
    hint_->raise();
}

// Shows the outcome as a hint and also returns it, so a caller may ignore the result without the
// user missing a failure.
Result<void> LedgerPage::exportCsv(const QString& path)
{
    // Stands when there is no report: while the worker runs, or when the bets could not be
    // settled.
    Result<void> saved = Error{u"账本还没有结算完，请稍后再导出。"};
    if (report_) {
        auto csv = ledgerCsv(*report_);
        // An error from ledgerCsv() is passed on and no file is written; otherwise the text is
        // turned into GBK before it is saved.
        saved = csv ? writeFileAtomic(pathFromU16(u16(path)), toGbk(*csv)) : Result<void>(csv.error());
    }
    showMessage(saved ? QStringLiteral("账本已保存到“%1”。").arg(QDir::toNativeSeparators(path))
                      : qs(saved.error().message),
                saved ? kMessageTime : kFailureTime);
    return saved;
}

// Draws the chart anew at kPictureSize from the points on view instead of enlarging the widget's
// image.
Result<void> LedgerPage::exportPicture(const QString& path)
{
    // Encoded first and written like the program's own files, so a full
    // disk or a kill leaves a picture already there as it was.
    const QImage picture = ledgerChartPicture(chart_->points(), kPictureSize);
    QByteArray png;
    QBuffer buffer(&png);
    // Covers a failed encoding; once the PNG is in memory, the result of the write replaces it.
    Result<void> saved = Error{u"无法保存图片“" + u16(QDir::toNativeSeparators(path)) + u"”。"};
    if (buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"))
        saved = writeFileAtomic(pathFromU16(u16(path)), std::string_view(png.constData(), size_t(png.size())));
    showMessage(saved ? QStringLiteral("图片已保存到“%1”。").arg(QDir::toNativeSeparators(path))
                      : qs(saved.error().message),
                saved ? kMessageTime : kFailureTime);
    return saved;
}

QString LedgerPage::csvStartPath() const
{
    return qs(pathToU16(shell_.programDir().file(u"投注账本.csv")));
}

QString LedgerPage::pictureStartPath() const
{
    return qs(pathToU16(shell_.programDir().file(u"投注账本.png")));
}

void LedgerPage::chooseCsvFile()
{
    // Called on the spot so that the guard ends with the dialog, before the export and its hint.
    const SaveName name = [this] {
        const ModalGuard guard(shell_);
        return askSaveName(this, QStringLiteral("导出CSV"), csvStartPath(), QStringLiteral("CSV 文件 (*.csv)"),
                           QStringLiteral("csv"), QStringLiteral("导出"));
    }();
    // A path is exported and a refusal is shown; with neither, nothing happens.
    if (!name.path.isEmpty())
        (void)exportCsv(name.path); // the hint says how it went
    else if (!name.refusal.isEmpty())
        showMessage(name.refusal, kFailureTime);
}

void LedgerPage::choosePictureFile()
{
    // The guard is limited to the dialog here too, so the drawing and writing happen after it is
    // released.
    const SaveName name = [this] {
        const ModalGuard guard(shell_);
        return askSaveName(this, QStringLiteral("导出图片"), pictureStartPath(), QStringLiteral("PNG 图片 (*.png)"),
                           QStringLiteral("png"), QStringLiteral("导出"));
    }();
    if (!name.path.isEmpty())
        (void)exportPicture(name.path);
    else if (!name.refusal.isEmpty())
        showMessage(name.refusal, kFailureTime);
}

} // namespace numpick::bets
