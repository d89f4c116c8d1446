#pragma once
// 更新: offered by the update check when the server names a newer
// build. The download is verified against the published digest before the
// window closes and the executable is swapped.
#include "widgets/page.h"

#include <QTimer>

#include <filesystem>
#include <memory>
#include <optional>

class QFile;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace numpick {

class FileInUse;
class HttpClient;
class HttpReply;

class UpdatePage : public Page {
    Q_OBJECT
public:
    explicit UpdatePage(AppShell& shell, QWidget* parent = nullptr);
    ~UpdatePage() override;

    // UpdateCheck: asks the server and, for a newer build, shows this page
    // with navigation locked.
    void runCheck();

    // The executable the update replaces; the download lands beside it.
    void setRunningExecutable(const std::filesystem::path& path) { runningExecutable_ = path; }
    const std::filesystem::path& runningExecutable() const { return runningExecutable_; }
    std::filesystem::path tempFile() const;

    // A download that finished and matched its digest.
    bool downloadVerified() const { return verified_; }
    // ReplaceOnExit: swaps a verified download in and starts it; true when
    // the new executable was started.
    bool replaceOnExit();
    // The user kept the program running at the close question: the
    // verified download waits for the next close.
    void keepForNextClose();

    // Page: the update check runs on the window's timer, the swap when the
    // window goes; quitRequested follows a verified download.
    void windowEvent(WindowEvent event) override;
    void quitDeclined() override { keepForNextClose(); }

    QLabel* latestVersionLabel() const { return latest_; }
    QLabel* currentVersionLabel() const { return current_; }
    QPlainTextEdit* notesBox() const { return notes_; }
    QPushButton* downloadButton() const { return download_; }
    QPushButton* cancelButton() const { return cancel_; }
    QProgressBar* progressBar() const { return progress_; }
    QLabel* percentLabel() const { return percent_; }
    QLabel* hintLabel() const { return hint_; }
    QTimer* progressTimer() { return &timer_; }

private:
    void cancelUpdate();
    void startDownload();
    bool isDownloading() const { return downloadReply_ || digestReply_; }
    // 取消下载: stops the download at once; the program stays as it was.
    void cancelDownload();
    void downloadFinished();
    void digestFinished();
    void tick();
    void failDownload(const QString& text);
    // Removes the download file this run made, and only that.
    void removeOwnTempFile();

    HttpClient* http_;
    bool checked_ = false;
    HttpReply* downloadReply_ = nullptr;
    HttpReply* digestReply_ = nullptr;
    QFile* tempOut_ = nullptr;
    // Held from the download's start to the swap, so that the start of
    // another copy of the program does not take it for a leftover.
    std::unique_ptr<FileInUse> tempInUse_;
    qint64 received_ = 0;
    qint64 total_ = 0;
    bool verified_ = false;
    bool cancelled_ = false;
    std::u16string latestVersion_;
    std::filesystem::path runningExecutable_;

    QLabel* latest_;
    QLabel* current_;
    QPlainTextEdit* notes_;
    QPushButton* download_;
    QPushButton* cancel_;
    QProgressBar* progress_;
    QLabel* percent_;
    QLabel* hint_;
    QTimer timer_;
};

} // namespace numpick
