#pragma once
// The 开奖记录 page's group "CSV 文件": "导入CSV" makes a checked CSV the
// history (through the history store), "导出CSV" writes the loaded draws as
// CSV. Both dialogs open in the program directory.
#include <QGroupBox>

class QPushButton;

namespace numpick {
class AppShell;
}

namespace numpick::history {

class CsvPanel : public QGroupBox {
    Q_OBJECT
public:
    CsvPanel(AppShell& shell, QWidget* parent);

    void importCsvFile(const QString& csvPath);
    void exportCsvFile(const QString& csvPath);
    // No import while a refresh may replace the file.
    void setImportEnabled(bool on);

signals:
    void message(const QString& text, int milliseconds);

private:
    void say(const QString& text) { emit message(text, 5000); }
    QString programDirText() const;
    void chooseImportFile();
    void chooseExportFile();

    AppShell& shell_;
    QPushButton* importButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
};

} // namespace numpick::history
