#pragma once
// 开奖记录: the draw history grid, the query grid on top of it, the
// query group, the grid font settings, the CSV import and export, and the
// refresh from the history data server with its restore, and a button that
// brings the 走势分析 view in front of it all.
#include "history/drawrecord.h"
#include "platform/result.h"
#include "widgets/page.h"

#include <QPointer>
#include <QSpinBox>

class QAbstractItemModel;
class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace numpick {
class HintLabel;
class HttpClient;
class HttpReply;
} // namespace numpick

namespace numpick::analysis {
class AnalysisView;
}

namespace numpick::history {

class HistoryGridModel;
class QueryGridModel;

// The grid font size box, 8 to 30: its arrows wrap from 8 down to 30 and
// from 30 up to 8.
class FontSizeBox : public QSpinBox {
    Q_OBJECT
public:
    static constexpr int kMinSize = 8;
    static constexpr int kMaxSize = 30;
    explicit FontSizeBox(QWidget* parent = nullptr);
    void stepBy(int steps) override;

signals:
    void stepped(int size);

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

class HistoryPage : public Page {
    Q_OBJECT
public:
    explicit HistoryPage(AppShell& shell, QWidget* parent = nullptr);

    // Every switch to the page: the missing-file message, or the first load,
    // or nothing when the grid already holds draws.
    void activated() override;

    // The steps the page, the refresh and the restore are made of.
    // Reads and decrypts the history file with the password setting and
    // replaces the DrawHistory; on failure the grid and the history stay as
    // they were.
    Result<void> loadHistory();
    void fillGrid();
    void setUpHeaders();
    void applyDisplaySettings();
    void resetMainGrid();
    void showMessage(const QString& text, int milliseconds = 5000);
    // Column 1 of the main grid's last row, empty without rows.
    QString lastGridIssueCode() const;
    SharedHistory history() const { return history_; }

    // "查  询" and Enter in the input box.
    void runQuery();
    // "取消查询": the main grid in front again, the results kept behind it.
    void cancelQuery();
    // The colour picker's choice, applied to both grids and not saved.
    void pickColour(const QColor& colour);
    // The size box's arrows.
    void stepFontSize(int steps);
    // "保存": the colour and size into the settings file.
    void saveDisplaySettings();

    void importCsvFile(const QString& csvPath);
    void exportCsvFile(const QString& csvPath);

    // "更新数据": fetches the whole file from the history data server; the
    // answer is handled when it arrives, and both buttons stay disabled
    // until then.
    void refreshHistory();
    bool isRefreshing() const { return !refreshReply_.isNull(); }
    // How long the server may stay silent before the refresh gives up.
    void setRefreshTimeout(int milliseconds) { refreshTimeoutMs_ = milliseconds; }
    // "恢复": the backup back in place of the history file, the grid rebuilt.
    void restoreHistory();
    // "走势分析": the analysis of the loaded history over the whole page,
    // built on first use; "返回开奖记录" hides it again.
    void showAnalysis();
    void hideAnalysis();
    analysis::AnalysisView* analysisView() const { return analysis_; }

    // Whether the query grid is in front of the main grid.
    bool queryInFront() const;

private:
    QString programDirText() const;
    QTableView* makeGrid(const QString& name, QAbstractItemModel* model);
    void setPickerColour(const QColor& colour);
    void applyLook(const QColor& colour, int size);
    void chooseColour();
    void chooseImportFile();
    void chooseExportFile();
    std::string historyKeyBytes() const;
    // Loads the file; a failure is shown in the message label.
    bool loadHistoryOrSay();
    // Fill, headers and display settings, as after every load.
    void showWholeHistory();
    void refreshArrived(HttpReply* reply);
    void showRefreshProgress(qint64 received, qint64 total);
    void setRefreshControlsEnabled(bool on);
    // The issue code of the newest well-formed draw in the main grid.
    QString lastShownIssue() const;

    QStackedWidget* grids_ = nullptr;
    QTableView* mainGrid_ = nullptr;
    QTableView* queryGrid_ = nullptr;
    HistoryGridModel* mainModel_ = nullptr;
    QueryGridModel* queryModel_ = nullptr;
    HintLabel* hint_ = nullptr;
    QLineEdit* input_ = nullptr;
    QPushButton* queryButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QCheckBox* showNext_ = nullptr;
    QCheckBox* addToStatistics_ = nullptr;
    QPushButton* colourPicker_ = nullptr;
    FontSizeBox* sizeBox_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* importButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QPushButton* refreshButton_ = nullptr;
    QPushButton* restoreButton_ = nullptr;
    QProgressBar* refreshProgress_ = nullptr;
    HttpClient* http_ = nullptr;
    QPointer<HttpReply> refreshReply_;
    int refreshTimeoutMs_ = 15000;
    QPushButton* analysisButton_ = nullptr;
    analysis::AnalysisView* analysis_ = nullptr;
    QColor pickerColour_ = Qt::black;
    SharedHistory history_;
};

} // namespace numpick::history
