#pragma once
// The 开奖记录 page's group "录入与CSV": the changes to the draws that come
// from the user rather than the data server. "录入开奖" opens the draw
// dialog (drawdialog.h); "导入CSV" merges a checked CSV into the history or
// makes it the history, read and written off the window's thread with a
// progress bar and 取消; "导出CSV" writes the loaded draws as CSV. Both file
// dialogs open in the program directory.
#include <QGroupBox>
#include <QTimer>

#include <memory>
#include <optional>

class QProgressBar;
class QPushButton;

namespace numpick {
class AppShell;
class BackgroundWork;
} // namespace numpick

namespace numpick::history {

enum class ImportMode {
    Merge, // draws the history lacks are added; differing ones replaced only when the user agrees
    Replace, // the CSV becomes the history
};

class CsvPanel : public QGroupBox {
    Q_OBJECT
public:
    CsvPanel(AppShell& shell, QWidget* parent);
    ~CsvPanel() override;

    // When an import ends, 取消 stays in place, greyed, this long before
    // the buttons it covers come back: a click meant for 取消 as the import
    // ends never lands on 导入CSV.
    static constexpr int kSettleMs = 1000;

    // "录入开奖".
    void enterDraw();
    // Reads the CSV in the background; the questions come once it is read,
    // the file is written in the background again and the store reloads it.
    // message() says how it ended.
    void importCsvFile(const QString& csvPath, ImportMode mode = ImportMode::Merge);
    // "导入CSV" once the file is chosen: asks 合并 (the default) or 替换,
    // then imports.
    void importAsChosen(const QString& csvPath);
    bool isImporting() const { return importing_; }
    // "取消": the history stays as it was.
    void cancelImport();
    // A name without a suffix gets ".csv" (asking before it replaces a file
    // of that name); a name with a wildcard is refused.
    void exportCsvFile(const QString& chosen);
    // No import or entry while a refresh may replace the file.
    void setImportEnabled(bool on);
    // Whether draws may be changed by hand now: not while an import or a
    // refresh may replace the file.
    bool changesAllowed() const { return !importing_ && !refreshing_; }

signals:
    void message(const QString& text, int milliseconds);
    // An import runs: nothing else may replace the file meanwhile.
    void busy(bool on);

private:
    struct Import;

    void say(const QString& text) { emit message(text, 5000); }
    QString lotteryFolderText() const;
    void chooseImportFile();
    void chooseExportFile();
    std::optional<ImportMode> askImportMode();
    void setBusy(bool on);
    // The group's buttons, or the progress bar and 取消 in their place.
    void showButtons(bool on);
    // The stages of an import, each on the window's thread.
    void csvRead(const std::shared_ptr<Import>& import);
    void write(const std::shared_ptr<Import>& import, bool replaceDiffering);
    void written(const std::shared_ptr<Import>& import);
    void endImport(const QString& text);

    AppShell& shell_;
    QPushButton* enterButton_ = nullptr;
    QPushButton* importButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    BackgroundWork* worker_ = nullptr;
    QTimer settle_;
    std::shared_ptr<Import> import_; // the running import, for 取消
    bool importing_ = false;
    bool refreshing_ = false;
};

} // namespace numpick::history
