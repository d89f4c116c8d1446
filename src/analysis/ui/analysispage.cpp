/*
 * Shows the trend analysis of a chosen window of draws as tables, charts and a strip of draws,
 * with a backtest panel that can cover them. The controls are made at the first ShowAnalysis
 * hand-off. From then on new draws or a new-year setting go through setHistory, which rebuilds the
 * series, while a change of window or mode goes straight to recompute, which refills the tables
 * and charts from one analysis. history_, series_ and analysis_ are shared by these steps and must
 * describe the same draws. Selected rows can be handed to the number panel, and the charts saved
 * as one picture.
 */
#include "analysis/ui/analysispage.h"

#include "analysis/ui/backtestpanel.h"
#include "analysis/ui/charts.h"
#include "analysis/ui/drawstatstab.h"
#include "analysis/ui/figuresmodel.h"
#include "analysis/ui/parts.h"
#include "analysis/ui/picture.h"
#include "history/grid.h"
#include "platform/files.h"
#include "widgets/appshell.h"
#include "widgets/controls.h"
#include "widgets/fonts.h"
#include "widgets/hintlabel.h"
#include "widgets/qtext.h"
#include "widgets/savename.h"
#include "widgets/tables.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

namespace numpick::analysis {
AnalysisPage::AnalysisPage(AppShell& shell, QWidget* parent) : Page(shell, parent)
{
    setObjectName(QStringLiteral("G走势分析"));
    setAutoFillBackground(true);
}

void AnalysisPage::build()
{
    auto* title = placed<QLabel>(this, QStringLiteral("走势分析"), {}, QRect(16, 8, 84, 30));
    QFont titleFont = heiFont(12);
    titleFont.setBold(true);
    title->setFont(titleFont);

    placed<QLabel>(this, QStringLiteral("期数："), {}, QRect(104, 8, 40, 30));
    window_ = placed<QComboBox>(this, QStringLiteral("G下拉框_分析期数"), QRect(144, 10, 110, 26));
    // The choices are filled in, and the mode below is set, before any signal is connected to
    // recompute, which would otherwise run while its models and charts do not exist yet.
    offerWindows(window_);

    specialMode_ =
        placed<QRadioButton>(this, QStringLiteral("特码"), QStringLiteral("G单选框_分析特码"), QRect(270, 8, 64, 30));
    specialMode_->setChecked(true);
    sevenMode_ = placed<QRadioButton>(this, QStringLiteral("七个号码"), QStringLiteral("G单选框_分析七个号码"),
                                      QRect(336, 8, 96, 30));
    sevenMode_->setToolTip(QStringLiteral("六个平码加特码。生肖、五行类只有特码的记录，这时不列出；"
                                          "十二生肖和尾数见“平特”。"));
    auto* modes = new QButtonGroup(this);
    modes->addButton(specialMode_);
    modes->addButton(sevenMode_);

    summary_ = placed<QLabel>(this, QString(), QStringLiteral("G标签_分析范围"), QRect(440, 8, 200, 30));

    export_ =
        placed<QPushButton>(this, QStringLiteral("导出图片"), QStringLiteral("G按钮_导出图片"), QRect(644, 8, 88, 30));
    exportHint_ = placed<HintLabel>(this, QStringLiteral("G标签_导出图片提示"), QRect(366, 40, 582, 22));
    exportHint_->hide();

    back_ = placed<QPushButton>(this, QStringLiteral("返回开奖记录"), QStringLiteral("G按钮_返回开奖记录"),
                                QRect(828, 8, 120, 30));

    tabs_ = placed<QTabWidget>(this, QStringLiteral("G分页_遗漏表"), QRect(16, 46, 340, 590));
    numberModel_ = new FiguresModel(QStringLiteral("号码"), this);
    categoryModel_ = new FiguresModel(QStringLiteral("类别"), this);
    numberTable_ = makeTable(QStringLiteral("G表格_号码遗漏"), numberModel_, numberProxy_);
    categoryTable_ = makeTable(QStringLiteral("G表格_类别遗漏"), categoryModel_, categoryProxy_);
    tabs_->addTab(numberTable_, QStringLiteral("号码遗漏"));
    tabs_->addTab(categoryTable_, QStringLiteral("类别遗漏"));
    // 平特: the animals and tails of the seven numbers, a tab of the
    // all-seven mode only.
    animalTailModel_ = new FiguresModel(QStringLiteral("生肖、尾数"), this);
    animalTailTable_ = makeTable(QStringLiteral("G表格_平特遗漏"), animalTailModel_, animalTailProxy_);
    // The tab's index is kept for setTabVisible. It stays right because later tabs are appended
    // after it and the tab is hidden, not removed, in special mode.
    animalTailTab_ = tabs_->addTab(animalTailTable_, QStringLiteral("平特"));
    tabs_->setTabToolTip(animalTailTab_,
                         QStringLiteral("七个号码中至少有一个是这个生肖（按每期开奖日期所在年份的生肖表）"
                                        "或这个尾数，就算出现一次"));
    drawStats_ = new DrawStatsTab;
    tabs_->addTab(drawStats_, QStringLiteral("重号连号"));

    hotCold_ = placed<HotColdStrip>(this, QStringLiteral("G图_冷热号码"), QRect(366, 46, 582, 72));
    countChart_ = placed<CountChart>(this, QStringLiteral("G图_号码次数"), QRect(366, 124, 582, 180));
    trendArea_ = placed<QScrollArea>(this, QStringLiteral("G滚动区_特码走势"), QRect(366, 306, 582, 330));
    trendArea_->setFrameShape(QFrame::NoFrame);
    trendArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    trendArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The strip keeps its own size instead of being fitted to the area, so a strip taller than the
    // 330 pixels in view can be scrolled.
    trendArea_->setWidgetResizable(false);
    trendArea_->setBackgroundRole(QPalette::Base);
    trend_ = new TrendStrip;
    trend_->setObjectName(QStringLiteral("G图_特码走势"));
    trend_->resize(columns::kRight + 8, TrendStrip::kRowHeight);
    trendArea_->setWidget(trend_);

    backtest_ = new BacktestPanel(shell_, this);
    // Covers exactly the tabs and the charts: 16 + 932 = 948 is the charts' right edge (366 +
    // 582), and 46 + 590 = 636 the bottom of the trend area (306 + 330). Being made after them,
    // the panel lies above them.
    backtest_->setGeometry(16, 46, 932, 590);
    backtest_->hide();
    auto* backtest =
        placed<QPushButton>(this, QStringLiteral("回测"), QStringLiteral("G按钮_回测"), QRect(736, 8, 86, 30));
    backtest->setCheckable(true);
    connect(backtest, &QPushButton::toggled, backtest_, &QWidget::setVisible);
    // "复制到备忘录" of the part: its report to the memo.
    connect(backtest_, &BacktestPanel::handOff, this, &Page::handOff);

    connect(window_, &QComboBox::currentIndexChanged, this, [this] { recompute(); });
    // One button of the pair is enough: the group is exclusive, so each switch in either direction
    // toggles this one once. Connecting both would compute everything twice.
    connect(sevenMode_, &QRadioButton::toggled, this, [this] { recompute(); });
    connect(back_, &QPushButton::clicked, this, [this] { emit handOff(HandOff::ShowHistory, {}); });
    connect(export_, &QPushButton::clicked, this, &AnalysisPage::chooseExportFile);
    // Qt does not show children added to a parent that is already visible, and build may run with
    // the page on screen.
    showMadeControls(this);
}

// Only the first ShowAnalysis does anything here. Later ones find opened_ set, so the controls are
// not made twice and the history is not subscribed to twice.
void AnalysisPage::receive(HandOff kind, const QString&)
{
    if (kind != HandOff::ShowAnalysis || opened_)
        return;
    opened_ = true;
    // build has to come before setHistory, which writes to the backtest panel and, through
    // recompute, to the models and charts.
    build();
    // The page follows the loaded draws, whoever changed them.
    setHistory(shell_.history().draws());
    subscription_ =
        shell_.history().subscribe([this](const history::HistoryChange&) { setHistory(shell_.history().draws()); });
}

void AnalysisPage::settingChanged(SettingId id)
{
    // The series is built with the new-year setting, so a recompute alone would keep the old one.
    // Before the page is opened there is nothing to refresh, and receive will use the setting of
    // that time.
    if (opened_ && id == SettingId::NewYear)
        setHistory(shell_.history().draws());
}

// Returns a sortable view without a parent, for the caller to put in a tab, and hands the proxy
// back through the reference. Sorting reorders the proxy only, so a view row must be mapped to the
// source before it is looked up in the model.
QTableView* AnalysisPage::makeTable(const QString& name, FiguresModel* model, QSortFilterProxyModel*& proxy)
{
    proxy = new QSortFilterProxyModel(this);
    proxy->setSourceModel(model);
    // Sorts by the model's sort role and not by the displayed text, which as text would put 10
    // before 9.
    proxy->setSortRole(FiguresModel::kSortRole);
    // Placed by the tab widget.
    auto* view = new QTableView;
    view->setObjectName(name);
    showReadOnly(view, proxy);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSortingEnabled(true);
    view->sortByColumn(FiguresModel::Label, Qt::AscendingOrder);
    view->setAlternatingRowColors(true);
    view->setWordWrap(false);
    // These two calls address a single header section, which exists only once the view has its
    // model.
    view->horizontalHeader()->setSectionResizeMode(FiguresModel::Label, QHeaderView::Fixed);
    view->horizontalHeader()->resizeSection(FiguresModel::Label, 88);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& pos) {
        const QModelIndex at = view->indexAt(pos);
        // A right click on an unselected row selects that row alone; one on a selected row keeps
        // the whole selection, so the menu can act on several rows.
        if (at.isValid() && !view->selectionModel()->isRowSelected(at.row(), {}))
            view->selectRow(at.row());
        // Owned here as well as parented, so each menu goes when exec returns and does not pile up
        // under the page.
        std::unique_ptr<QMenu> menu(createTableMenu(view, this));
        menu->exec(view->viewport()->mapToGlobal(pos));
    });
    return view;
}

void AnalysisPage::setHistory(history::SharedHistory history)
{
    // history_ and series_ are replaced together, before anything reads them: a series entry holds
    // the index of its record in the history, so a series of other draws would point at wrong
    // records. Without a history both are null.
    history_ = std::move(history);
    series_ = history_
                  ? std::make_shared<const DrawSeries>(DrawSeries::fromHistory(*history_, shell_.settings().newYear))
                  : nullptr;
    backtest_->setHistory(history_, series_);
    recompute();
}

// Works through the combo box, whose signal runs recompute; setting the index it already has
// computes nothing. Like setMode, it needs the controls that build makes, so the page must have
// been opened.
void AnalysisPage::setWindowIndex(int index)
{
    window_->setCurrentIndex(index);
}

void AnalysisPage::setMode(Mode mode)
{
    (mode == Mode::AllSeven ? sevenMode_ : specialMode_)->setChecked(true);
}

void AnalysisPage::recompute()
{
    static const DrawSeries kNoDraws;
    // The window comes from the item's data, not from its text.
    const int window = window_->currentData().toInt();
    const Mode mode = sevenMode_->isChecked() ? Mode::AllSeven : Mode::Special;
    analysis_ = analyse(series_ ? *series_ : kNoDraws, window, mode);

    numberModel_->setRows(numberRows(analysis_));
    categoryModel_->setRows(categoryRows(analysis_));
    animalTailModel_->setRows(animalTailRows(analysis_));
    tabs_->setTabVisible(animalTailTab_, mode == Mode::AllSeven);
    hotCold_->setAnalysis(analysis_);
    std::array<int, kNumberCount> counts{};
    // Number n goes to index n - 1: the count of 1 is in counts[0].
    for (int n = 1; n <= kNumberCount; ++n)
        counts[size_t(n - 1)] = analysis_.of(n).count;
    const QString title = mode == Mode::Special
                              ? QStringLiteral("各号码作为特码出现的次数，下方为每期特码走势")
                              : QStringLiteral("各号码在七个号码中出现的次数，下方为每期特码走势（小点为平码）");
    countChart_->setCounts(counts, title);
    // The strip gets the range analyse settled on, while the statistics tab below gets the window
    // as chosen.
    trend_->setRows(history_, series_, analysis_.firstDraw, analysis_.window, mode == Mode::AllSeven);
    drawStats_->setWindow(history_, series_, window);

    // Tested before the issues are looked up: the lambda dereferences history_ and series_, and an
    // empty window has no last draw.
    if (analysis_.window == 0) {
        summary_->setText(QStringLiteral("没有可分析的开奖记录。"));
    } else {
        auto issue = [this](size_t i) { return qs(history::fieldText((*history_)[(*series_)[i].record].issueCode())); };
        // Both ends are included: with firstDraw 20 and a window of 30, last is 20 + 30 - 1 = 49.
        const size_t first = analysis_.firstDraw, last = first + size_t(analysis_.window) - 1;
        summary_->setText(QStringLiteral("共 %1 期：%2 至 %3").arg(analysis_.window).arg(issue(first), issue(last)));
    }
    // The newest draw is at the bottom of the strip; keep it in view once
    // the scroll area knows the strip's new height.
    QTimer::singleShot(0, trendArea_, [area = trendArea_] {
        // Runs from the event loop after this call has returned. With the area as context object,
        // the call is dropped if the area is destroyed first.
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    });
}

// Lists the strip itself and not the scroll area around it, so the picture is not bound to the
// rows in view.
std::vector<QWidget*> AnalysisPage::exportedParts() const
{
    // The 回测 part covers the charts while it is open; its strip of 对/错
    // then comes last in the picture.
    std::vector<QWidget*> parts{countChart_, trend_};
    // isHidden asks whether the panel itself was hidden; isVisible would also be false whenever
    // the page is not on screen.
    if (!backtest_->isHidden())
        parts.push_back(backtest_->strip());
    return parts;
}

Result<void> AnalysisPage::exportPicture(const QString& path)
{
    // The strips of draws may be cut to their newest rows; the bar chart
    // stays whole.
    std::vector<PicturePart> parts;
    for (QWidget* w : exportedParts()) {
        // The row height tells stackPictures where a strip can be cut; 0 marks the part without
        // rows.
        const int rowHeight = w == trend_               ? TrendStrip::kRowHeight
                              : w == backtest_->strip() ? ResultStrip::kRowHeight
                                                        : 0;
        parts.push_back({w, rowHeight});
    }
    const StackedPicture picture = stackPictures(parts);
    auto saved = savePng(picture.image, path);
    QString hint =
        saved ? QStringLiteral("图片已保存到“%1”。").arg(QDir::toNativeSeparators(path)) : qs(saved.error().message);
    // The note on cut rows is added only to a successful save, so an error message stands alone.
    if (saved && picture.rowsKept >= 0)
        hint += QStringLiteral("走势太长，图中只有最新的 %1 期。").arg(picture.rowsKept);
    exportHint_->showHint(hint);
    // The hint overlaps the charts by its position (40 to 62, the strip of hot and cold numbers
    // starts at 46) and was made before them, so it must be raised to be seen.
    exportHint_->raise();
    return saved;
}

QString AnalysisPage::exportStartPath() const
{
    return qs(pathToU16(shell_.programDir().file(u"走势分析.png")));
}

void AnalysisPage::chooseExportFile()
{
    // The lambda limits the guard to the dialog: it is gone before the picture is drawn and saved.
    const SaveName name = [this] {
        const ModalGuard guard(shell_);
        return askSaveName(this, QStringLiteral("导出图片"), exportStartPath(), QStringLiteral("PNG 图片 (*.png)"),
                           QStringLiteral("png"), QStringLiteral("导出"));
    }();
    // A path means save and a refusal means show why; with both empty nothing happens and the hint
    // stays as it was.
    if (!name.path.isEmpty()) {
        (void)exportPicture(name.path); // the hint says how it went
    } else if (!name.refusal.isEmpty()) {
        exportHint_->showHint(name.refusal);
        exportHint_->raise();
    }
}

NumberSet AnalysisPage::selectedNumbers(QTableView* table) const
{
    // The casts hold for the tables of makeTable, which put a sort proxy over a FiguresModel.
    // Another table must not be passed.
    auto* proxy = static_cast<QSortFilterProxyModel*>(table->model());
    auto* model = static_cast<FiguresModel*>(proxy->sourceModel());
    NumberSet numbers;
    for (const QModelIndex& index : table->selectionModel()->selectedRows()) {
        const FiguresRow& row = model->row(proxy->mapToSource(index).row());
        // A row stands for one number or for a category, which adds all its numbers by the shell's
        // catalogue. The result is a set, so a number picked both ways is in it once; a row with
        // neither adds nothing.
        if (row.number > 0)
            numbers.insert(row.number);
        else if (row.category)
            numbers = numbers | numbersOf(*row.category, shell_.catalogue());
    }
    return numbers;
}

void AnalysisPage::showSelectionInPanel(QTableView* table)
{
    const NumberSet numbers = selectedNumbers(table);
    // Selected rows may yield no number, and then the panel is left alone.
    if (!numbers.empty())
        emit handOff(HandOff::ShowInPanel, qs(numbers.text()));
}

QMenu* AnalysisPage::createTableMenu(QTableView* table, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("AnalysisMenu"));
    QAction* show = menu->addAction(QStringLiteral("在挑码面版上显示"));
    show->setEnabled(table->selectionModel()->hasSelection());
    // The selection is read when the action is triggered, not when the menu is made.
    connect(show, &QAction::triggered, this, [this, table] { showSelectionInPanel(table); });
    return menu;
}

} // namespace numpick::analysis
