#include "history/ui/csvpanel.h"

#include "history/csv.h"
#include "history/store.h"
#include "platform/appinfo.h"
#include "platform/files.h"
#include "platform/text.h"
#include "widgets/appshell.h"
#include "widgets/controls.h"
#include "widgets/prompt.h"
#include "widgets/qtext.h"

#include <QDir>
#include <QFileDialog>
#include <QPushButton>

namespace numpick::history {

CsvPanel::CsvPanel(AppShell& shell, QWidget* parent) : QGroupBox(QStringLiteral("CSV 文件"), parent), shell_(shell)
{
    setObjectName(QStringLiteral("G分组框_CSV"));
    importButton_ =
        placed<QPushButton>(this, QStringLiteral("导入CSV"), QStringLiteral("G按钮_导入CSV"), QRect(10, 24, 76, 30));
    exportButton_ =
        placed<QPushButton>(this, QStringLiteral("导出CSV"), QStringLiteral("G按钮_导出CSV"), QRect(10, 60, 76, 30));
    connect(importButton_, &QPushButton::clicked, this, &CsvPanel::chooseImportFile);
    connect(exportButton_, &QPushButton::clicked, this, &CsvPanel::chooseExportFile);
}

void CsvPanel::setImportEnabled(bool on)
{
    importButton_->setEnabled(on);
}

QString CsvPanel::programDirText() const
{
    // Where every file of the program lives; the dialogs start there.
    return qs(pathToU16(shell_.programDir().path()));
}

void CsvPanel::chooseImportFile()
{
    const QString file = [this] {
        const ModalGuard modal(shell_);
        return QFileDialog::getOpenFileName(this, QStringLiteral("导入CSV"), programDirText(),
                                            QStringLiteral("CSV 文件 (*.csv);;所有文件 (*)"));
    }();
    if (!file.isEmpty())
        importCsvFile(file);
}

void CsvPanel::chooseExportFile()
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

void CsvPanel::importCsvFile(const QString& csvPath)
{
    auto bytes = readFileBytes(pathFromU16(u16(csvPath)));
    if (!bytes) {
        say(qs(bytes.error().message));
        return;
    }
    auto lines = importCsv(*bytes);
    if (!lines) {
        say(qs(lines.error().message));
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
    if (auto written = shell_.history().replaceLines(*lines, HistoryChangeKind::Imported); !written) {
        say(qs(written.error().message));
        return;
    }
    say(QStringLiteral("导入CSV成功！共 %1 期开奖记录。^_^").arg(lines->size()));
}

void CsvPanel::exportCsvFile(const QString& csvPath)
{
    if (!fileExists(shell_.programDir().historyFile())) {
        say(QStringLiteral("错误！找不到开奖记录，请更新数据。"));
        return;
    }
    auto loaded = shell_.history().load();
    if (!loaded) {
        say(qs(loaded.error().message));
        return;
    }
    const CsvExport csv = exportCsv(**loaded);
    if (auto written = writeFileAtomic(pathFromU16(u16(csvPath)), csv.text); !written) {
        say(qs(written.error().message));
        return;
    }
    QString message = QStringLiteral("导出CSV成功！共 %1 期开奖记录。").arg(csv.rows);
    if (csv.skipped > 0)
        message += QStringLiteral("跳过 %1 行无法识别的内容。").arg(csv.skipped);
    say(message);
}

} // namespace numpick::history
