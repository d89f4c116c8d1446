#include "history/ui/historypage.h"

#include "catalogue/tips.h"
#include "history/grid.h"
#include "history/query.h"
#include "history/ui/csvpanel.h"
#include "history/ui/drawdialog.h"
#include "history/ui/gridmodels.h"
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

constexpr int kBallRowHeight = 38;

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

FontSizeBox::FontSizeBox(QWidget* parent) : QSpinBox(parent)
{
    setRange(kMinSize, kMaxSize);
    setAlignment(Qt::AlignCenter);
}

void FontSizeBox::stepBy(int steps)
{
    int v = value();
    for (int i = 0; i < std::abs(steps); ++i) {
        if (steps > 0)
            v = v + 1 > kMaxSize ? kMinSize : v + 1;
        else
            v = v - 1 < kMinSize ? kMaxSize : v - 1;
    }
    setValue(v);
    emit stepped(v);
}

HistoryPage::HistoryPage(AppShell& shell, QWidget* parent) : Page(shell, parent)
{
    setObjectName(QStringLiteral("Page_开奖记录"));

    mainModel_ = new HistoryGridModel(this);
    queryModel_ = new QueryGridModel(this);
    grids_ = new QStackedWidget(this);
    grids_->setGeometry(16, 8, 931, 523);
    mainGrid_ = makeGrid(QStringLiteral("G高级表格"), mainModel_);
    queryGrid_ = makeGrid(QStringLiteral("G高级表格_查询"), queryModel_);
    grids_->addWidget(mainGrid_);
    grids_->addWidget(queryGrid_);
    grids_->setCurrentWidget(mainGrid_);

    auto* queries = placed<QGroupBox>(this, QStringLiteral("查询数据（平码、特码、期数、日期、年份）"),
                                      QStringLiteral("G分组框_查询数据"), QRect(16, 536, 440, 100));
    auto* prompt = new QLabel(QStringLiteral("请输入数据："), queries);
    prompt->setGeometry(12, 28, 80, 24);
    input_ = new QLineEdit(QStringLiteral("0118"), queries);
    input_->setObjectName(QStringLiteral("G编辑框_数据"));
    input_->setGeometry(92, 26, 96, 28);
    queryButton_ =
        placed<QPushButton>(queries, QStringLiteral("查  询"), QStringLiteral("G按钮_查询"), QRect(198, 24, 110, 32));
    cancelButton_ = placed<QPushButton>(queries, QStringLiteral("取消查询"), QStringLiteral("G按钮_取消查询"),
                                        QRect(318, 24, 110, 32));
    showNext_ = new QCheckBox(QStringLiteral("显示下一期"), queries);
    showNext_->setObjectName(QStringLiteral("G选择框_同时显示下一期开奖记录"));
    showNext_->setGeometry(12, 64, 120, 24);
    addToStatistics_ = new QCheckBox(QStringLiteral("加入统计"), queries);
    addToStatistics_->setObjectName(QStringLiteral("G选择框_加入统计"));
    addToStatistics_->setGeometry(140, 64, 120, 24);
    addToStatistics_->setEnabled(false);

    auto* look = placed<QGroupBox>(this, QStringLiteral("设置开奖记录字体颜色、大小"),
                                   QStringLiteral("G分组框_字体颜色大小"), QRect(466, 536, 250, 100));
    auto* colourLabel = new QLabel(QStringLiteral("颜色："), look);
    colourLabel->setGeometry(12, 28, 40, 24);
    colourPicker_ = placed<QPushButton>(look, QString(), QStringLiteral("G颜色选择器"), QRect(52, 26, 56, 28));
    colourPicker_->setToolTip(QStringLiteral("选择开奖记录的字体颜色"));
    auto* sizeLabel = new QLabel(QStringLiteral("大小："), look);
    sizeLabel->setGeometry(120, 28, 40, 24);
    sizeBox_ = new FontSizeBox(look);
    sizeBox_->setObjectName(QStringLiteral("G编辑框_字体大小"));
    sizeBox_->setGeometry(160, 26, 76, 28);
    saveButton_ =
        placed<QPushButton>(look, QStringLiteral("保存"), QStringLiteral("G按钮_保存字体"), QRect(12, 62, 224, 28));

    csv_ = new CsvPanel(shell_, this);
    csv_->setGeometry(726, 536, 96, 100);
    // The analysis and the bets look at the same draws the queries do, so
    // their buttons stand with them.
    analysisButton_ = placed<QPushButton>(queries, QStringLiteral("走势分析"), QStringLiteral("G按钮_走势分析"),
                                          QRect(262, 60, 82, 30));
    analysisButton_->setToolTip(QStringLiteral("遗漏、冷热号码、出现次数和特码走势"));
    betsButton_ = placed<QPushButton>(queries, QStringLiteral("我的投注"), QStringLiteral("G按钮_我的投注"),
                                      QRect(346, 60, 82, 30));
    betsButton_->setToolTip(QStringLiteral("保存的投注、开奖后的结果和盈亏，赔率和期望返还"));

    refresh_ = new RefreshPanel(shell_, this);
    refresh_->setGeometry(832, 536, 115, 100);

    hint_ = new HintLabel(this);
    hint_->setObjectName(QStringLiteral("G标签_开奖记录提示"));
    hint_->timer()->setObjectName(QStringLiteral("G时钟1"));
    hint_->setGeometry(82, 226, 800, 88);
    hint_->setFont(heiFont(14));

    conventionLine_ = new QLabel(this);
    conventionLine_->setObjectName(QStringLiteral("G标签_生肖换年提示"));
    conventionLine_->setGeometry(16, 509, 931, 22);
    conventionLine_->setTextFormat(Qt::RichText);
    conventionLine_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    conventionLine_->setStyleSheet(QStringLiteral("color:#a00000;"));
    conventionLine_->hide();
    connect(conventionLine_, &QLabel::linkActivated, this,
            [this](const QString& rule) { switchNewYear(newYearFromSetting(u16(rule))); });

    setPickerColour(pickerColour_);

    connect(queryButton_, &QPushButton::clicked, this, &HistoryPage::runQuery);
    connect(input_, &QLineEdit::returnPressed, this, &HistoryPage::runQuery);
    connect(cancelButton_, &QPushButton::clicked, this, &HistoryPage::cancelQuery);
    connect(showNext_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            addToStatistics_->setChecked(false);
        addToStatistics_->setEnabled(on);
    });
    connect(colourPicker_, &QPushButton::clicked, this, &HistoryPage::chooseColour);
    connect(sizeBox_, &FontSizeBox::stepped, this, [this](int size) { applyLook(pickerColour_, size); });
    connect(sizeBox_, &QSpinBox::editingFinished, this, [this] { applyLook(pickerColour_, sizeBox_->value()); });
    connect(saveButton_, &QPushButton::clicked, this, &HistoryPage::saveDisplaySettings);
    connect(analysisButton_, &QPushButton::clicked, this, [this] { emit handOff(HandOff::ShowAnalysis, {}); });
    connect(betsButton_, &QPushButton::clicked, this, [this] { emit handOff(HandOff::ShowBets, {}); });
    // What the groups say stays in view over a long file operation.
    connect(csv_, &CsvPanel::message, this, &HistoryPage::showMessageNow);
    connect(refresh_, &RefreshPanel::message, this, &HistoryPage::showMessageNow);
    // An import would replace the file under the refresh as well.
    connect(refresh_, &RefreshPanel::busy, csv_, [this](bool on) { csv_->setImportEnabled(!on); });
    // And a refresh or restore would replace it under the import.
    connect(csv_, &CsvPanel::busy, refresh_, [this](bool on) { refresh_->setEnabled(!on); });
    mainGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(mainGrid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu* menu = createGridMenu(mainGrid_->indexAt(at).row(), this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(mainGrid_->viewport()->mapToGlobal(at));
    });
    subscription_ = shell_.history().subscribe([this](const HistoryChange& c) { historyChanged(c); });
}

void HistoryPage::startUpStep(StartUpStep step)
{
    if (step != StartUpStep::RegisterTips)
        return;
    input_->setToolTip(qs(tipHtml(kHistoryQueryTip)));
    addToStatistics_->setToolTip(qs(tipHtml(kHistoryAddToStatsTip)));
}

void HistoryPage::historyChanged(const HistoryChange& change)
{
    const SharedHistory& draws = shell_.history().draws();
    const bool extends = change.kind == HistoryChangeKind::Loaded || change.kind == HistoryChangeKind::Refreshed;
    if (!extends || !draws) {
        mainModel_->reset();
        gridShown_ = false;
    }
    mainModel_->setHistory(draws);
    showConventionLine();
    // A first load waits for the page's visit; later changes show at once.
    if (gridShown_ || (draws && change.kind != HistoryChangeKind::Loaded))
        showWholeHistory();
}

QTableView* HistoryPage::makeGrid(const QString& name, QAbstractItemModel* model)
{
    auto* view = new QTableView(grids_);
    view->setObjectName(name);
    view->setGeometry(0, 0, grids_->width(), grids_->height());
    view->setModel(model);
    view->setItemDelegateForColumn(kBallColumn, new BallDelegate(view));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setWordWrap(false);
    view->setFont(songFont(9));
    view->verticalHeader()->hide();
    // Fixed row heights keep scrolling through a long history cheap.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(kBallRowHeight);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view->horizontalHeader()->setHighlightSections(false);
    return view;
}

void HistoryPage::activated()
{
    if (!fileExists(shell_.programDir().historyFile())) {
        showMessage(QStringLiteral("错误！找不到开奖记录，请更新数据。"));
        return;
    }
    if (gridShown_ && mainModel_->rowCount() > 0)
        return;
    showMessage(QStringLiteral("正在努力导入开奖记录，请稍候..."));
    hint_->repaint();
    auto loaded = shell_.history().load();
    if (!loaded) {
        showMessage(qs(loaded.error().message));
        return;
    }
    // Another reader may have loaded the draws before this page existed.
    mainModel_->setHistory(*loaded);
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
    mainModel_->setDetailed(shell_.settings().detailedHistory);
    showMessage(QStringLiteral("导入开奖记录成功！^_^"));
}

void HistoryPage::setUpHeaders()
{
    for (int c = 0; c < mainModel_->columnCount(); ++c)
        mainGrid_->setColumnWidth(c, kGridColumns[size_t(c)].width);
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
    const long long size = saved > 0 ? saved : QFontInfo(mainGrid_->font()).pointSize();
    sizeBox_->setValue(int(std::clamp<long long>(size, FontSizeBox::kMinSize, FontSizeBox::kMaxSize)));
    setPickerColour(colour);
    applyLook(colour, sizeBox_->value());
    for (QTableView* view : {mainGrid_, queryGrid_}) {
        const int rows = view->model()->rowCount();
        if (rows > 0) {
            const QModelIndex last = view->model()->index(rows - 1, 0);
            view->setCurrentIndex(last);
            view->scrollTo(last);
        }
    }
}

void HistoryPage::applyLook(const QColor& colour, int size)
{
    std::optional<QFont> font;
    int rowHeight = kBallRowHeight;
    if (size > 0) {
        QFont f = mainGrid_->font();
        f.setPointSize(size);
        font = f;
        rowHeight = std::max(rowHeight, QFontMetrics(f).height() + 6);
    }
    mainModel_->setLook(colour, font);
    queryModel_->setLook(colour, font);
    for (QTableView* view : {mainGrid_, queryGrid_})
        view->verticalHeader()->setDefaultSectionSize(rowHeight);
}

void HistoryPage::resetMainGrid()
{
    mainModel_->reset();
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
    const DrawRecord* last = mainModel_->recordAt(mainModel_->rowCount() - 1);
    return last ? qs(fieldText(last->issueCode())) : QString();
}

bool HistoryPage::queryInFront() const
{
    return grids_->currentWidget() == queryGrid_;
}

void HistoryPage::runQuery()
{
    input_->setEnabled(false);
    showNext_->setEnabled(false);
    addToStatistics_->setEnabled(false);
    queryModel_->clear();
    grids_->setCurrentWidget(queryGrid_);
    showMessage(QStringLiteral("正在查询数据，请稍候。。。"));
    queryModel_->setDetailed(shell_.settings().detailedHistory);
    for (int c = 0; c < queryModel_->columnCount(); ++c)
        queryGrid_->setColumnWidth(c, kGridColumns[size_t(c)].width);

    static const DrawHistory kNoHistory;
    const QueryOptions asked{showNext_->isChecked(), addToStatistics_->isChecked()};
    const SharedHistory& draws = shell_.history().draws();
    const QueryOutcome outcome = history::runQuery(draws ? *draws : kNoHistory, u16(input_->text()), asked);
    showNext_->setChecked(outcome.options.showNext);
    addToStatistics_->setChecked(outcome.options.addToStatistics);
    QString statisticsInput;
    for (const std::u16string& line : outcome.handoff)
        statisticsInput += displayText(line);
    queryModel_->setResult(draws, outcome.rows, outcome.banded);

    input_->setEnabled(true);
    showNext_->setEnabled(true);
    // 加入统计 only works together with 显示下一期.
    addToStatistics_->setEnabled(showNext_->isChecked());
    applyDisplaySettings();
    showMessage(QStringLiteral("查询数据成功！^_^"));
    if (addToStatistics_->isChecked())
        emit handOff(HandOff::CountInStatistics, statisticsInput);
}

void HistoryPage::cancelQuery()
{
    grids_->setCurrentWidget(mainGrid_);
    hint_->raise();
}

void HistoryPage::setPickerColour(const QColor& colour)
{
    pickerColour_ = colour;
    QPixmap swatch(36, 16);
    swatch.fill(colour);
    {
        QPainter p(&swatch);
        p.setPen(Qt::gray);
        p.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    }
    colourPicker_->setIcon(QIcon(swatch));
    colourPicker_->setIconSize(swatch.size());
}

void HistoryPage::pickColour(const QColor& colour)
{
    setPickerColour(colour);
    applyLook(colour, sizeBox_->value());
}

void HistoryPage::stepFontSize(int steps)
{
    sizeBox_->stepBy(steps);
}

void HistoryPage::chooseColour()
{
    const QColor chosen = [this] {
        const ModalGuard modal(shell_);
        return QColorDialog::getColor(pickerColour_, this, QStringLiteral("开奖记录字体颜色"));
    }();
    if (chosen.isValid())
        pickColour(chosen);
}

void HistoryPage::saveDisplaySettings()
{
    auto written =
        shell_.writeSettings({writeNumber(setting<SettingId::HistoryFontSize>, sizeBox_->value()),
                              writeNumber(setting<SettingId::HistoryFontColour>, colourValue(pickerColour_))});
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
    // The grid gives the line its last row's height while it shows.
    grids_->setFixedHeight(followed ? 499 : 523);
    conventionLine_->setVisible(bool(followed));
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
    shell_.mutableSettings().newYear = rule;
    auto written = shell_.writeSettings({writeChoice(setting<SettingId::NewYear>, std::u16string(newYearName(rule)))});
    if (!written) {
        emit settingEdited(SettingId::NewYear);
        showMessageNow(QStringLiteral("保存设置失败！@_@ ") + qs(written.error().message), 5000);
    }
}

void HistoryPage::settingChanged(SettingId id)
{
    if (id != SettingId::NewYear)
        return;
    showConventionLine();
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
    const DrawRecord* record = mainModel_->recordAt(row);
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
