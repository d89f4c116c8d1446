#include "history/ui/historypage.h"

#include "history/csv.h"
#include "history/grid.h"
#include "history/historyfile.h"
#include "history/query.h"
#include "history/refresh.h"
#include "history/ui/analysisview.h"
#include "history/ui/gridmodels.h"
#include "net/httpclient.h"
#include "net/networkcheck.h"
#include "platform/appinfo.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/settingkeys.h"
#include "platform/text.h"
#include "widgets/appshell.h"
#include "widgets/controls.h"
#include "widgets/fonts.h"
#include "widgets/hintlabel.h"
#include "widgets/prompt.h"
#include "widgets/qtext.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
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

    auto* csv =
        placed<QGroupBox>(this, QStringLiteral("CSV 文件"), QStringLiteral("G分组框_CSV"), QRect(726, 536, 96, 100));
    importButton_ =
        placed<QPushButton>(csv, QStringLiteral("导入CSV"), QStringLiteral("G按钮_导入CSV"), QRect(10, 24, 76, 30));
    exportButton_ =
        placed<QPushButton>(csv, QStringLiteral("导出CSV"), QStringLiteral("G按钮_导出CSV"), QRect(10, 60, 76, 30));
    // The analysis looks at the same draws the queries do, so its button
    // stands with them.
    analysisButton_ = placed<QPushButton>(queries, QStringLiteral("走势分析"), QStringLiteral("G按钮_走势分析"),
                                          QRect(318, 60, 110, 30));
    analysisButton_->setToolTip(QStringLiteral("遗漏、冷热号码、出现次数和特码走势"));

    auto* refresh = placed<QGroupBox>(this, QStringLiteral("更新开奖记录"), QStringLiteral("G分组框_更新开奖记录"),
                                      QRect(832, 536, 115, 100));
    refreshButton_ = placed<QPushButton>(refresh, QStringLiteral("更新数据"), QStringLiteral("G按钮_更新数据"),
                                         QRect(10, 22, 95, 28));
    restoreButton_ =
        placed<QPushButton>(refresh, QStringLiteral("恢复"), QStringLiteral("G按钮_恢复"), QRect(10, 54, 95, 28));
    refreshProgress_ = new QProgressBar(refresh);
    refreshProgress_->setObjectName(QStringLiteral("G进度条_更新开奖记录"));
    refreshProgress_->setGeometry(10, 86, 95, 8);
    refreshProgress_->setTextVisible(false);
    refreshProgress_->hide();
    http_ = new HttpClient(this);

    hint_ = new HintLabel(this);
    hint_->setObjectName(QStringLiteral("G标签_开奖记录提示"));
    hint_->timer()->setObjectName(QStringLiteral("G时钟1"));
    hint_->setGeometry(82, 226, 800, 88);
    hint_->setFont(heiFont(14));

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
    connect(importButton_, &QPushButton::clicked, this, &HistoryPage::chooseImportFile);
    connect(exportButton_, &QPushButton::clicked, this, &HistoryPage::chooseExportFile);
    connect(refreshButton_, &QPushButton::clicked, this, &HistoryPage::refreshHistory);
    connect(restoreButton_, &QPushButton::clicked, this, &HistoryPage::restoreHistory);
    connect(analysisButton_, &QPushButton::clicked, this, &HistoryPage::showAnalysis);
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
    if (mainModel_->rowCount() > 0)
        return;
    showMessage(QStringLiteral("正在努力导入开奖记录，请稍候..."));
    hint_->repaint();
    if (!loadHistoryOrSay())
        return;
    showWholeHistory();
}

bool HistoryPage::loadHistoryOrSay()
{
    auto loaded = loadHistory();
    if (!loaded)
        showMessage(qs(loaded.error().message));
    return loaded.ok();
}

void HistoryPage::showWholeHistory()
{
    fillGrid();
    setUpHeaders();
    applyDisplaySettings();
}

std::string HistoryPage::historyKeyBytes() const
{
    return historyKey(readHistoryPassword(shell_.programDir().configFile()));
}

Result<void> HistoryPage::loadHistory()
{
    auto loaded = readHistoryFile(shell_.programDir().historyFile(), historyKeyBytes());
    if (!loaded)
        return loaded.error();
    history_ = std::make_shared<const DrawHistory>(std::move(*loaded));
    mainModel_->setHistory(history_);
    if (analysis_)
        analysis_->setHistory(history_);
    return success();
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
    const QColor colour = fromColourValue(readNumber(doc, SettingId::HistoryFontColour).value_or(0));
    // The box shows the size the grid is drawn in: the grid's own size while
    // none is saved (0 or missing), a saved one brought into the box's range.
    const long long saved = readNumber(doc, SettingId::HistoryFontSize).value_or(0);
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
    const QueryOutcome outcome = history::runQuery(history_ ? *history_ : kNoHistory, u16(input_->text()), asked);
    showNext_->setChecked(outcome.options.showNext);
    addToStatistics_->setChecked(outcome.options.addToStatistics);
    QString statisticsInput;
    for (const std::u16string& line : outcome.handoff)
        statisticsInput += displayText(line);
    queryModel_->setResult(history_, outcome.rows, outcome.banded);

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
    auto written = iniWriteAll(shell_.programDir().configFile(),
                               {writeNumber(SettingId::HistoryFontSize, sizeBox_->value()),
                                writeNumber(SettingId::HistoryFontColour, colourValue(pickerColour_))});
    if (!written) {
        showMessage(qs(written.error().message));
        return;
    }
    showMessage(QStringLiteral("设置开奖记录字体颜色、大小成功！"));
}

QString HistoryPage::programDirText() const
{
    // Where every file of the program lives; the dialogs start there.
    return qs(pathToU16(shell_.programDir().path()));
}

void HistoryPage::chooseImportFile()
{
    const QString file = [this] {
        const ModalGuard modal(shell_);
        return QFileDialog::getOpenFileName(this, QStringLiteral("导入CSV"), programDirText(),
                                            QStringLiteral("CSV 文件 (*.csv);;所有文件 (*)"));
    }();
    if (!file.isEmpty())
        importCsvFile(file);
}

void HistoryPage::chooseExportFile()
{
    const QString file = [this] {
        const ModalGuard modal(shell_);
        return QFileDialog::getSaveFileName(this, QStringLiteral("导出CSV"),
                                            QDir(programDirText()).filePath(QStringLiteral("开奖记录.csv")),
                                            QStringLiteral("CSV 文件 (*.csv)"));
    }();
    if (!file.isEmpty())
        exportCsvFile(file);
}

void HistoryPage::importCsvFile(const QString& csvPath)
{
    auto bytes = readFileBytes(pathFromU16(u16(csvPath)));
    if (!bytes) {
        showMessage(qs(bytes.error().message));
        return;
    }
    auto lines = importCsv(*bytes);
    if (!lines) {
        showMessage(qs(lines.error().message));
        return;
    }
    const ProgramDir& dir = shell_.programDir();
    if (fileExists(dir.historyFile())) {
        const QString question =
            fileExists(dir.historyBackup())
                ? QStringLiteral("导入将替换现有的开奖记录。已有备份文件“开奖记录.Hst."
                                 "bak”，它保持不变，现有的开奖记录不再另行备份。\n\n是否继续？")
                : QStringLiteral("导入将替换现有的开奖记录，现有的开奖记录备份为“开奖记录.Hst.bak”。\n\n是否继续？");
        const auto answer = [&] {
            const ModalGuard modal(shell_);
            return askQuestion(this, qs(kWindowTitle), question, QMessageBox::Yes | QMessageBox::No);
        }();
        if (answer != QMessageBox::Yes)
            return;
    }
    auto written =
        replaceHistoryFile(dir.historyFile(), dir.historyBackup(), encryptHistory(*lines, historyKeyBytes()));
    if (!written) {
        showMessage(qs(written.error().message));
        return;
    }
    // A different file: the grid is rebuilt, not extended.
    resetMainGrid();
    if (!loadHistoryOrSay())
        return;
    showWholeHistory();
    showMessage(QStringLiteral("导入CSV成功！共 %1 期开奖记录。^_^").arg(lines->size()));
}

void HistoryPage::exportCsvFile(const QString& csvPath)
{
    const ProgramDir& dir = shell_.programDir();
    if (!fileExists(dir.historyFile())) {
        showMessage(QStringLiteral("错误！找不到开奖记录，请更新数据。"));
        return;
    }
    auto loaded = readHistoryFile(dir.historyFile(), historyKeyBytes());
    if (!loaded) {
        showMessage(qs(loaded.error().message));
        return;
    }
    const CsvExport csv = exportCsv(*loaded);
    if (auto written = writeFileAtomic(pathFromU16(u16(csvPath)), csv.text); !written) {
        showMessage(qs(written.error().message));
        return;
    }
    QString message = QStringLiteral("导出CSV成功！共 %1 期开奖记录。").arg(csv.rows);
    if (csv.skipped > 0)
        message += QStringLiteral("跳过 %1 行无法识别的内容。").arg(csv.skipped);
    showMessage(message);
}

void HistoryPage::setRefreshControlsEnabled(bool on)
{
    refreshButton_->setEnabled(on);
    restoreButton_->setEnabled(on);
    // An import would replace the file under the refresh as well.
    importButton_->setEnabled(on);
}

void HistoryPage::refreshHistory()
{
    if (isRefreshing())
        return;
    setRefreshControlsEnabled(false);
    if (!isNetworkConnected()) {
        showMessage(qs(kNotConnectedText));
        setRefreshControlsEnabled(true);
        return;
    }
    const SiteUrl site = shell_.publisherUrl(qs(kRefreshPath));
    if (!site.error.isEmpty()) {
        const bool unset = qs(shell_.settings().siteUrl).trimmed().isEmpty();
        showMessage(unset ? qs(kSiteMissingText) : site.error);
        setRefreshControlsEnabled(true);
        return;
    }
    HttpOptions options;
    options.timeoutMs = refreshTimeoutMs_;
    options.deadlineMs = kRefreshDeadlineMs;
    refreshProgress_->setRange(0, 0); // busy until the size is known
    refreshProgress_->show();
    HttpReply* reply = http_->get(site.url, options);
    refreshReply_ = reply;
    connect(reply, &HttpReply::progress, this, &HistoryPage::showRefreshProgress);
    connect(reply, &HttpReply::finished, this, [this, reply] { refreshArrived(reply); });
}

void HistoryPage::showRefreshProgress(qint64 received, qint64 total)
{
    if (total > 0) {
        refreshProgress_->setRange(0, 100);
        refreshProgress_->setValue(int(std::min(received, total) * 100 / total));
    } else {
        refreshProgress_->setRange(0, 0);
    }
}

void HistoryPage::refreshArrived(HttpReply* reply)
{
    reply->deleteLater();
    refreshReply_.clear();
    refreshProgress_->hide();
    if (!reply->ok()) {
        showMessage(qs(kUnreadableText) + QLatin1Char('\n') + reply->errorText());
        setRefreshControlsEnabled(true);
        return;
    }
    showMessage(qs(kCheckingText), 10000);
    hint_->repaint();

    const QString shownBefore = lastShownIssue();
    const ProgramDir& dir = shell_.programDir();
    const QByteArray& body = reply->body();
    const RefreshOutcome stored = storeDownloadedHistory(std::string_view(body.constData(), size_t(body.size())),
                                                         dir.historyFile(), dir.historyBackup(), historyKeyBytes());
    if (stored.status == RefreshStatus::UpToDate) {
        showMessage(qs(kUpToDateText));
        setRefreshControlsEnabled(true);
        return;
    }
    if (stored.status != RefreshStatus::Stored) {
        showMessage(qs(stored.message));
        setRefreshControlsEnabled(true);
        return;
    }
    if (!loadHistoryOrSay()) {
        setRefreshControlsEnabled(true);
        return;
    }
    // The newest draws are compared, not the last lines: a file ending in
    // CR LF has an empty last line, and two empty lines would always look
    // alike.
    if (shownBefore == qs(fieldText(lastWellFormedIssue(*history_)))) {
        showMessage(qs(kUpToDateText));
    } else {
        showWholeHistory();
        showMessage(qs(kRefreshedText));
    }
    setRefreshControlsEnabled(true);
}

QString HistoryPage::lastShownIssue() const
{
    for (int row = mainModel_->rowCount(); row-- > 0;) {
        const DrawRecord* record = mainModel_->recordAt(row);
        if (record && record->isWellFormed())
            return qs(fieldText(record->issueCode()));
    }
    return QString();
}

void HistoryPage::restoreHistory()
{
    if (isRefreshing())
        return;
    const ProgramDir& dir = shell_.programDir();
    if (auto restored = restoreHistoryBackup(dir.historyFile(), dir.historyBackup()); !restored) {
        showMessage(qs(restored.error().message));
        return;
    }
    resetMainGrid();
    showMessage(qs(kRestoringText), 10000);
    hint_->repaint();
    if (auto loaded = loadHistory(); !loaded) {
        // The grid is empty now; queries must not run over the file that
        // was replaced.
        history_.reset();
        showMessage(qs(loaded.error().message));
        return;
    }
    showWholeHistory();
    showMessage(qs(kRestoredText));
}

void HistoryPage::showAnalysis()
{
    if (!analysis_) {
        analysis_ = new analysis::AnalysisView(shell_, this);
        analysis_->setGeometry(rect());
        analysis_->setHistory(history_);
        connect(analysis_, &analysis::AnalysisView::backRequested, this, &HistoryPage::hideAnalysis);
        connect(analysis_, &analysis::AnalysisView::handOff, this, &Page::handOff);
    }
    // Messages shown from now on (a refresh, say) raise themselves above it.
    analysis_->show();
    analysis_->raise();
}

void HistoryPage::hideAnalysis()
{
    if (analysis_)
        analysis_->hide();
}

} // namespace numpick::history
