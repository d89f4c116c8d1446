/*
 * Imports a CSV in stages that alternate between a worker thread and the window's thread, and
 * exports in one go on the window's thread. importCsvFile copies what the jobs need from the store
 * into a shared Import; a first job reads and plans, csvRead asks the questions, write starts a
 * second job, and written has the store reload. The same Import travels through all of these, so a
 * job keeps it alive even if the panel lets go. Once setBusy(true) has run, a stage that stops the
 * import does so through endImport, which reports the result and starts bringing the buttons back.
 */
#include "history/ui/csvpanel.h"

#include "history/csv.h"
#include "history/merge.h"
#include "history/store.h"
#include "history/ui/drawdialog.h"
#include "platform/appinfo.h"
#include "platform/files.h"
#include "platform/text.h"
#include "widgets/appshell.h"
#include "widgets/backgroundwork.h"
#include "widgets/controls.h"
#include "widgets/prompt.h"
#include "widgets/qtext.h"
#include "widgets/savename.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

namespace numpick::history {

// One import from the file dialog to the reloaded history. The jobs fill
// it on the worker thread, the stages read it on the window's thread after
// each job ended; the CSV's draws are held here only, never copied.
struct CsvPanel::Import {
    // Picks the questions in csvRead, the writing call in the second job and the report in
    // written.
    ImportMode mode = ImportMode::Merge;
    std::filesystem::path csvFile;
    // As the store had them when the import began: what a merge merges
    // into and where the result goes.
    SharedHistory history;
    // The jobs work from these copies and do not touch store, which belongs to the window's
    // thread.
    std::filesystem::path file, backup;
    std::string key;
    // The lottery's store the import began in, which reads the file
    // afterwards: a switch meanwhile leaves it where it started. The
    // lotteries keep every store they made until the window goes.
    HistoryStore* store = nullptr;
    NewYear newYear = NewYear::Spring; // whose table the rows without zodiacs take

    // Empty until the first job has read the file; csvRead takes an empty one as a failed read and
    // shows readError.
    std::optional<CsvDraws> csv;
    Error readError; // when there is no csv
    // Filled for a merge only; a replace returns from csvRead before looking at it.
    MergePlan plan;
    bool replaceDiffering = false;
    // Starts as an error, so it holds no outcome until writeMerge has assigned one.
    Result<MergeOutcome> merged = Error{};
    Result<void> replaced;
    // Kept apart from csv because written frees the CSV before it reports this count.
    size_t draws = 0;
    // Atomic because the window's thread sets it while a job on the worker thread reads it.
    std::atomic<bool> cancel{false};

    // The core checks the flag as it goes; the worker's own cancel (the
    // page going away) reaches it with the next step of progress.
    ImportControl control(WorkProgress& work)
    {
        // The lambda holds this and work by address, so the control is good only within the job
        // that was given work.
        return {[this, &work](int percent) {
                    if (!work.report(std::uint64_t(percent)))
                        cancel.store(true);
                },
                &cancel};
    }
};

namespace {

// A question box lists this many lines, then says how many more there are.
constexpr size_t kListedLines = 10;

// lines holds the capped list, total the full count: 10 lines with a total of 23 end in a line
// about the other 13, while equal counts add no such line.
QString listed(const std::vector<std::u16string>& lines, size_t total)
{
    QString text;
    for (const std::u16string& line : lines)
        text += qs(line) + QLatin1Char('\n');
    if (total > lines.size())
        text += QStringLiteral("……另有 %1 期。\n").arg(total - lines.size());
    return text;
}

// The rows whose zodiac or element is not the derived one, said before the
// file is written: they are imported as the CSV gives them.
QString contradictionsText(const CsvDraws& csv, NewYear newYear)
{
    // csvRead also uses the empty text as the sign that there is nothing to warn about.
    if (csv.contradictions == 0)
        return {};
    std::vector<std::u16string> lines;
    // Only the listed lines are capped; the heading below still gives the full number.
    for (const CsvDraw& d : csv.draws) {
        if (lines.size() == kListedLines)
            break;
        if (d.contradicts)
            lines.push_back(contradictionText(d, newYear));
    }
    return QStringLiteral("CSV 文件中有 %1 期的生肖或五行与按开奖年份推算的不同，将照文件导入：\n")
               .arg(csv.contradictions) +
           listed(lines, csv.contradictions) + QLatin1Char('\n');
}

// history and csv must be the pair the plan was made from, since differingText looks up each
// differing draw in both.
QString differingList(const DrawHistory& history, const CsvDraws& csv, const std::vector<DifferingDraw>& differing)
{
    std::vector<std::u16string> lines;
    for (size_t i = 0; i < differing.size() && i < kListedLines; ++i)
        lines.push_back(differingText(history, csv, differing[i]));
    return listed(lines, differing.size());
}

} // namespace

// The progress bar and 取消 lie over the same area as the three buttons, so the two sets take turns
// and showButtons swaps them as a whole.
CsvPanel::CsvPanel(AppShell& shell, QWidget* parent) : QGroupBox(QStringLiteral("录入与CSV"), parent), shell_(shell)
{
    setObjectName(QStringLiteral("G分组框_CSV"));
    enterButton_ =
        placed<QPushButton>(this, QStringLiteral("录入开奖"), QStringLiteral("G按钮_录入开奖"), QRect(10, 20, 76, 24));
    enterButton_->setToolTip(QStringLiteral("录入或粘贴一期开奖结果"));
    importButton_ =
        placed<QPushButton>(this, QStringLiteral("导入CSV"), QStringLiteral("G按钮_导入CSV"), QRect(10, 46, 76, 24));
    exportButton_ =
        placed<QPushButton>(this, QStringLiteral("导出CSV"), QStringLiteral("G按钮_导出CSV"), QRect(10, 72, 76, 24));
    progress_ = placed<QProgressBar>(this, QStringLiteral("G进度条_导入CSV"), QRect(10, 24, 76, 18));
    progress_->setRange(0, 100);
    progress_->hide();
    cancelButton_ =
        placed<QPushButton>(this, QStringLiteral("取消"), QStringLiteral("G按钮_取消导入"), QRect(10, 50, 76, 24));
    cancelButton_->hide();
    worker_ = new BackgroundWork(this);
    // Progress arrives as a 64-bit number; it is held to 100 before the cast to the int the bar
    // takes.
    connect(worker_, &BackgroundWork::progressed, progress_,
            [this](std::uint64_t done) { progress_->setValue(int(std::min<std::uint64_t>(done, 100))); });
    connect(enterButton_, &QPushButton::clicked, this, &CsvPanel::enterDraw);
    connect(importButton_, &QPushButton::clicked, this, &CsvPanel::chooseImportFile);
    connect(exportButton_, &QPushButton::clicked, this, &CsvPanel::chooseExportFile);
    connect(cancelButton_, &QPushButton::clicked, this, &CsvPanel::cancelImport);
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, [this] { showButtons(true); });
}

// worker_ is a child object, deleted by the base class after this body, so the flag is up before
// that wait begins. The job holds its own reference to the Import, which therefore outlives
// import_.
CsvPanel::~CsvPanel()
{
    // The worker waits for the job as it goes; the job should stop first.
    if (import_)
        import_->cancel.store(true);
}

// Export stays enabled because it only reads the history. refreshing_ is kept besides the buttons'
// state for changesAllowed, which callers can ask without pressing a button.
void CsvPanel::setImportEnabled(bool on)
{
    refreshing_ = !on;
    enterButton_->setEnabled(on);
    importButton_->setEnabled(on);
}

void CsvPanel::enterDraw()
{
    if (!changesAllowed())
        return;
    // The null draw makes the dialog enter a new draw instead of correcting one.
    openDrawDialog(shell_, this, nullptr, [this](const QString& text) { say(text); });
}

QString CsvPanel::lotteryFolderText() const
{
    // Where the lottery's files live (the program directory's own for the
    // first); the dialogs start there.
    return qs(pathToU16(shell_.lotteries().current().folder));
}

void CsvPanel::chooseImportFile()
{
    // The guard lives only inside the lambda, so it is released before importAsChosen opens the
    // next box under a guard of its own.
    const QString file = [this] {
        const ModalGuard modal(shell_);
        return QFileDialog::getOpenFileName(this, QStringLiteral("导入CSV"), lotteryFolderText(),
                                            QStringLiteral("CSV 文件 (*.csv);;所有文件 (*)"));
    }();
    if (!file.isEmpty())
        importAsChosen(file);
}

void CsvPanel::importAsChosen(const QString& csvPath)
{
    if (const auto mode = askImportMode())
        importCsvFile(csvPath, *mode);
}

// Returns no value when the box is left by 取消 or Esc, as the clicked button is then neither of the
// two added here.
std::optional<ImportMode> CsvPanel::askImportMode()
{
    QMessageBox box(QMessageBox::Question, qs(kWindowTitle),
                    QStringLiteral("合并：把开奖记录中没有的期加入，相同的不变，不同的先列出再问。\n"
                                   "替换：CSV 文件成为开奖记录。"),
                    QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("G对话框_导入方式"));
    QPushButton* merge = box.addButton(QStringLiteral("合并"), QMessageBox::AcceptRole);
    merge->setObjectName(QStringLiteral("G按钮_合并导入"));
    QPushButton* replace = box.addButton(QStringLiteral("替换"), QMessageBox::DestructiveRole);
    replace->setObjectName(QStringLiteral("G按钮_替换导入"));
    box.setDefaultButton(merge);
    {
        const ModalGuard modal(shell_);
        box.exec();
    }
    if (box.clickedButton() == merge)
        return ImportMode::Merge;
    if (box.clickedButton() == replace)
        return ImportMode::Replace;
    return std::nullopt;
}

void CsvPanel::chooseExportFile()
{
    const QString file = [this] {
        const ModalGuard modal(shell_);
        return QFileDialog::getSaveFileName(this, QStringLiteral("导出CSV"),
                                            QDir(lotteryFolderText()).filePath(QStringLiteral("开奖记录.csv")),
                                            QStringLiteral("CSV 文件 (*.csv)"));
    }();
    if (!file.isEmpty())
        exportCsvFile(file);
}

// importing_ drops at once when an import ends, while the buttons stay covered until settle_
// fires; isImporting therefore turns false before 导入CSV is back.
void CsvPanel::setBusy(bool on)
{
    importing_ = on;
    cancelButton_->setEnabled(on);
    if (on) {
        // A pause still running from the last import would bring the buttons back over the new
        // one's progress bar.
        settle_.stop();
        showButtons(false);
    } else {
        settle_.start();
    }
    emit busy(on);
}

// Only visibility changes here, so the enabled state given by setImportEnabled survives the swap.
void CsvPanel::showButtons(bool on)
{
    for (QPushButton* b : {enterButton_, importButton_, exportButton_})
        b->setVisible(on);
    progress_->setVisible(!on);
    cancelButton_->setVisible(!on);
}

// This only asks for the end: the job has to return first, and the stage after it calls endImport.
// Both flags are set because the core looks at the Import's and the worker at its own.
void CsvPanel::cancelImport()
{
    // import_ is already empty during the pause after an import, so a late call does nothing.
    if (!import_)
        return;
    import_->cancel.store(true);
    worker_->cancel();
    cancelButton_->setEnabled(false);
}

// Drops the panel's reference only; the stage that calls this runs from a lambda holding another,
// so its import stays valid until it returns.
void CsvPanel::endImport(const QString& text)
{
    import_.reset();
    setBusy(false);
    say(text);
}

void CsvPanel::importCsvFile(const QString& csvPath, ImportMode mode)
{
    // importing_ also covers the questions between the two jobs, when no job runs; isRunning
    // covers a worker that is not free although importing_ is off.
    if (importing_ || worker_->isRunning())
        return;
    auto import = std::make_shared<Import>();
    import->mode = mode;
    import->csvFile = pathFromU16(u16(csvPath));
    HistoryStore& store = shell_.history();
    import->store = &store;
    import->file = store.file();
    import->backup = store.backup();
    import->key = store.key();
    import->newYear = shell_.settings().newYear;
    // A replace skips this, so an unreadable history does not stop it here. Its import->history
    // stays empty, which tells the job to make no plan.
    if (mode == ImportMode::Merge) {
        // A history that does not read is never merged into (nor written
        // over); a missing one is an empty history.
        auto loaded = store.loadOrEmpty();
        if (!loaded) {
            // setBusy has not run yet, so say is enough; endImport would emit a busy(false) that
            // no busy(true) came before.
            say(qs(loaded.error().message));
            return;
        }
        import->history = *loaded;
    }
    // Set before 取消 is shown, so the button has an import to cancel from the start.
    import_ = import;
    setBusy(true);
    progress_->setFormat(QStringLiteral("读取 %p%"));
    progress_->setValue(0);
    say(QStringLiteral("正在导入CSV，请稍候。。。"));
    // The job captures the Import but not the panel, which keeps widgets off the worker thread;
    // the closing callback is the one that uses this.
    worker_->start(
        [import](WorkProgress& work) {
            auto read = readCsvFile(import->csvFile, import->newYear, import->control(work));
            if (!read) {
                import->readError = read.error();
                return;
            }
            import->csv.emplace(std::move(read).value());
            if (import->history)
                import->plan = planMerge(*import->history, *import->csv);
        },
        [this, import] { csvRead(import); });
}

void CsvPanel::csvRead(const std::shared_ptr<Import>& import)
{
    // Looked at before the cancel flag, so a reading error is shown in its own words even after
    // 取消.
    if (!import->csv) {
        endImport(qs(import->readError.message));
        return;
    }
    // 取消 pressed as the reading ended.
    if (import->cancel.load()) {
        endImport(qs(kImportCancelledText));
        return;
    }
    const CsvDraws& csv = *import->csv;
    import->draws = csv.draws.size();
    const QString contradictions = contradictionsText(csv, import->newYear);
    const QString title = qs(kWindowTitle);
    // The draws listed scroll in a box of their own, the question below.
    auto ask = [&](const QString& list, const QString& question, QMessageBox::StandardButtons buttons) {
        const ModalGuard modal(shell_);
        return askAboutList(this, title, list, question, buttons);
    };
    const QString kept = qs(kImportCancelledText);

    // A replace asks when there is a file to lose or a contradiction to tell; with neither it
    // writes at once.
    if (import->mode == ImportMode::Replace) {
        QString question;
        if (fileExists(import->file))
            question = fileExists(import->backup)
                           ? QStringLiteral("导入将替换现有的开奖记录。已有备份文件“开奖记录.Hst."
                                            "bak”，它保持不变，现有的开奖记录不再另行备份。\n\n是否继续？")
                           : QStringLiteral(
                                 "导入将替换现有的开奖记录，现有的开奖记录备份为“开奖记录.Hst.bak”。\n\n是否继续？");
        else if (!contradictions.isEmpty())
            question = QStringLiteral("是否继续导入？");
        // Both concerns share one box, the contradictions as the list above the question. Any
        // answer but 是 ends the import with the file untouched.
        if (!question.isEmpty() &&
            ask(contradictions, question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
            endImport(kept);
            return;
        }
        // The flag matters to a merge only; the job does not read it for a replace.
        write(import, false);
        return;
    }

    const MergePlan& plan = import->plan;
    // Nothing to add and nothing that differs: no second job runs and the store is not reloaded.
    if (plan.added == 0 && plan.differing.empty()) {
        endImport(QStringLiteral("CSV 文件中的 %1 期都已在开奖记录中，开奖记录保持不变。").arg(plan.equal));
        return;
    }
    // With nothing to choose, a merge that writeMerge would refuse is not
    // asked about first.
    if (plan.differing.empty() && plan.outOfOrder) {
        endImport(qs(plan.outOfOrder->message));
        return;
    }
    if (!plan.differing.empty()) {
        const size_t n = plan.differing.size();
        const QString newOnes = QStringLiteral(" %1 期新的").arg(plan.added);
        const QString list = contradictions + QStringLiteral("CSV 文件中有 %1 期与开奖记录不同：\n").arg(n) +
                             differingList(*import->history, csv, plan.differing);
        // arg(n) takes %1, then the two texts fill %2 and %3 together. With 2 differing and 3 new
        // draws, 是 replaces 2 and adds 3 and 否 adds just the 3; with none new, 否 is worded as
        // changing nothing.
        const QString question =
            QStringLiteral("\n是：以 CSV 文件为准替换这 %1 期%2；\n否：保留开奖记录中的%3；\n取消：不导入。")
                .arg(n)
                .arg(plan.added > 0 ? QStringLiteral("，并加入") + newOnes : QString(),
                     plan.added > 0 ? QStringLiteral("，只加入") + newOnes : QStringLiteral("，不作改动"));
        const auto answer = ask(list, question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Whatever is neither 是 nor 否 counts as 取消, so a box closed without an answer writes
        // nothing.
        if (answer != QMessageBox::Yes && answer != QMessageBox::No) {
            endImport(kept);
            return;
        }
        if (answer == QMessageBox::No && plan.added == 0) {
            endImport(QStringLiteral("CSV 文件中没有新的期，开奖记录保持不变。"));
            return;
        }
        write(import, answer == QMessageBox::Yes);
        return;
    }
    // Only additions are left here. They need no consent of their own, so without contradictions
    // the merge goes ahead unasked.
    if (!contradictions.isEmpty() &&
        ask(contradictions, QStringLiteral("将加入 %1 期新的开奖记录，是否继续？").arg(plan.added),
            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        endImport(kept);
        return;
    }
    write(import, false);
}

// May run only after the first job has ended: the same worker takes the second job, and
// replaceDiffering is set without a lock before that job starts.
void CsvPanel::write(const std::shared_ptr<Import>& import, bool replaceDiffering)
{
    import->replaceDiffering = replaceDiffering;
    progress_->setFormat(QStringLiteral("写入 %p%"));
    progress_->setValue(0);
    worker_->start(
        [import](WorkProgress& work) {
            const ImportControl control = import->control(work);
            // One of the two results is assigned, and written reads the one for the same mode.
            if (import->mode == ImportMode::Merge)
                import->merged = writeMerge(*import->history, *import->csv, import->replaceDiffering, import->file,
                                            import->backup, import->key, control);
            else
                import->replaced = writeCsvHistory(*import->csv, import->file, import->backup, import->key, control);
        },
        [this, import] { written(import); });
}

void CsvPanel::written(const std::shared_ptr<Import>& import)
{
    // The CSV's draws are done with before the history is read again.
    import->csv.reset();
    import->history.reset();
    HistoryStore& store = *import->store;
    if (import->mode == ImportMode::Replace) {
        if (!import->replaced) {
            endImport(qs(import->replaced.error().message));
            return;
        }
        // The new file is already in place here, so a reload that fails is reported by its own
        // error and undoes nothing.
        auto reloaded = store.reload(HistoryChangeKind::Imported);
        endImport(reloaded ? QStringLiteral("导入CSV成功！共 %1 期开奖记录。^_^").arg(import->draws)
                           : qs(reloaded.error().message));
        return;
    }
    if (!import->merged) {
        endImport(qs(import->merged.error().message));
        return;
    }
    const MergeOutcome& merged = *import->merged;
    // A merge that wrote nothing leaves the store as it is, and the counts are reported all the
    // same.
    if (merged.written) {
        if (auto reloaded = store.reload(HistoryChangeKind::Imported); !reloaded) {
            endImport(qs(reloaded.error().message));
            return;
        }
    }
    endImport(QStringLiteral("合并CSV成功！新增 %1 期，相同 %2 期，替换 %3 期。^_^")
                  .arg(merged.added)
                  .arg(merged.equal)
                  .arg(merged.replaced));
}

// The name, the file's existence and the load are settled in this order, so each refusal comes
// before anything is written.
void CsvPanel::exportCsvFile(const QString& chosen)
{
    const SaveName name = [&] {
        const ModalGuard modal(shell_);
        return confirmSaveName(this, chosen, QStringLiteral("csv"), QStringLiteral("导出"));
    }();
    if (name.path.isEmpty()) {
        say(name.refusal);
        return;
    }
    const QString& csvPath = name.path;
    // Tested before load, so a missing history gets this hint to update the data instead of the
    // loader's error.
    if (!fileExists(shell_.history().file())) {
        say(QStringLiteral("错误！找不到开奖记录，请更新数据。"));
        return;
    }
    auto loaded = shell_.history().load();
    if (!loaded) {
        say(qs(loaded.error().message));
        return;
    }
    // The result wraps a shared pointer to the draws, hence two dereferences. The whole text is
    // built in memory before the target file is touched.
    const CsvExport csv = exportCsv(**loaded);
    if (auto written = writeFileAtomic(pathFromU16(u16(csvPath)), csv.text); !written) {
        say(qs(written.error().message));
        return;
    }
    // Rows that could not be exported do not fail the export; they are counted apart.
    QString message = QStringLiteral("导出CSV成功！共 %1 期开奖记录。").arg(csv.rows);
    if (csv.skipped > 0)
        message += QStringLiteral("跳过 %1 行无法识别的内容。").arg(csv.skipped);
    say(message);
}

} // namespace numpick::history
