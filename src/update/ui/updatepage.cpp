#include "update/ui/updatepage.h"

#include "net/httpclient.h"
#include "net/networkcheck.h"
#include "net/siteurl.h"
#include "platform/files.h"
#include "platform/programdir.h"
#include "platform/systemreason.h"
#include "platform/text.h"
#include "update/update.h"
#include "widgets/appshell.h"
#include "widgets/controls.h"
#include "widgets/qtext.h"

#include <QCryptographicHash>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>
#include <cstdio>

namespace numpick {

namespace {

const QString kCancelledText = QStringLiteral("已取消下载，程序没有改变。");

QString pathText(const std::filesystem::path& p)
{
    return qs(pathToU16(p));
}

// The toolkit's English reason for a file error, in Chinese where known.
QString reasonText(const QString& systemText)
{
    return qs(systemReasonFromText(u16(systemText)));
}

} // namespace

UpdatePage::UpdatePage(AppShell& shell, QWidget* parent)
    : Page(shell, parent),
      http_(new HttpClient(this)),
      runningExecutable_(executablePath())
{
    setObjectName(QStringLiteral("Page_更新"));
    auto* group =
        placed<QGroupBox>(this, QStringLiteral("在线更新"), QStringLiteral("UpdateGroup"), {16, 16, 932, 612});

    placed<QLabel>(group, QStringLiteral("最新版本："), {}, {60, 40, 90, 24});
    latest_ = placed<QLabel>(group, QStringLiteral("LatestVersion"), {150, 40, 200, 24});
    placed<QLabel>(group, QStringLiteral("当前版本："), {}, {60, 72, 90, 24});
    current_ = placed<QLabel>(group, QStringLiteral("CurrentVersion"), {150, 72, 200, 24});
    placed<QLabel>(group, QStringLiteral("更新内容："), {}, {60, 104, 90, 24});
    notes_ = placed<QPlainTextEdit>(group, QStringLiteral("UpdateNotes"), {150, 104, 600, 300});
    notes_->setReadOnly(true);

    download_ =
        placed<QPushButton>(group, QStringLiteral("下载更新"), QStringLiteral("DownloadUpdate"), {150, 424, 140, 40});
    cancel_ =
        placed<QPushButton>(group, QStringLiteral("取消更新"), QStringLiteral("CancelUpdate"), {310, 424, 140, 40});

    progress_ = placed<QProgressBar>(group, QStringLiteral("UpdateProgress"), {150, 484, 500, 32});
    progress_->setRange(0, 100);
    progress_->setTextVisible(false);
    progress_->hide();
    percent_ = placed<QLabel>(group, QStringLiteral("UpdatePercent"), {660, 484, 80, 32});
    percent_->hide();
    hint_ = placed<QLabel>(group, QStringLiteral("UpdateHint"), {150, 530, 600, 48});

    hint_->setWordWrap(true);
    hint_->hide();

    timer_.setInterval(500);
    connect(&timer_, &QTimer::timeout, this, &UpdatePage::tick);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (isDownloading())
            cancelDownload();
        else
            cancelUpdate();
    });
    connect(download_, &QPushButton::clicked, this, &UpdatePage::startDownload);
}

UpdatePage::~UpdatePage()
{
    // A download cut short by closing the window leaves no half file.
    if (downloadReply_ && !downloadReply_->isFinished()) {
        downloadReply_->disconnect(this);
        downloadReply_->abort();
        delete tempOut_;
        tempOut_ = nullptr;
        removeOwnTempFile();
    }
}

std::filesystem::path UpdatePage::tempFile() const
{
    return updateTempFile(runningExecutable_);
}

void UpdatePage::removeOwnTempFile()
{
    if (!tempInUse_)
        return;
    tempInUse_.reset();
    (void)removeFile(tempFile());
}

void UpdatePage::runCheck()
{
    // Once a run, as the timer's first tick.
    if (checked_)
        return;
    checked_ = true;
    // What an earlier run left (a download cut short by a kill, a swap that
    // failed) goes before this run downloads anything; a download another
    // copy of the program is making right now holds its file and stays.
    if (!tempInUse_)
        removeLeftoverFile(tempFile());
    // Its package manager updates an installed copy.
    if (isInstalledCopy(runningExecutable_.parent_path()))
        return;
    if (!isNetworkConnected())
        return;
    const SiteUrl site = shell_.publisherUrl(qs(kUpdateInfoPath));
    if (!site.error.isEmpty())
        return;
    HttpOptions options;
    options.maxBytes = 1 << 20;
    HttpReply* reply = http_->get(site.url, options);
    connect(reply, &HttpReply::finished, this, [this, reply] {
        // A failed request reads as an empty text: no update.
        const QByteArray body = reply->ok() ? reply->body() : QByteArray();
        reply->deleteLater();
        const std::optional<UpdateInfo> info = parseUpdateInfo(std::string_view(body.constData(), size_t(body.size())));
        if (!info)
            return;
        latestVersion_ = info->latestVersion;
        emit showRequested();
        emit navigationAllowed(false);
        latest_->setText(qs(info->latestVersion));
        current_->setText(qs(kCurrentVersion));
        notes_->setPlainText(notes_->toPlainText() + displayText(updateNotesText(*info)));
    });
}

void UpdatePage::cancelUpdate()
{
    emit navigationAllowed(true);
    emit leaveRequested();
}

void UpdatePage::startDownload()
{
    download_->setEnabled(false);
    // The one way out of a download the user no longer wants to wait for.
    cancel_->setText(QStringLiteral("取消下载"));
    cancelled_ = false;
    hint_->hide();
    emit closeAllowed(false);

    const SiteUrl site = shell_.publisherUrl(qs(kUpdateDownloadPath));
    if (!site.error.isEmpty()) {
        failDownload(site.error);
        return;
    }
    const std::filesystem::path temp = tempFile();
    removeLeftoverFile(temp);
    // A new file of its own, never one of that name that is still there: a
    // link would be written through, another copy's download overwritten.
    tempOut_ = new QFile(pathText(temp), this);
    if (!tempOut_->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        failDownload(
            QStringLiteral("无法在程序目录中写入 %1：%2").arg(pathText(temp), reasonText(tempOut_->errorString())));
        return;
    }
    tempInUse_ = std::make_unique<FileInUse>(temp);
    if (!tempInUse_->held()) {
        // Taken for a leftover by another copy between the open and the hold.
        tempInUse_.reset();
        failDownload(QStringLiteral("无法在程序目录中写入 %1：文件已被其他程序删除").arg(pathText(temp)));
        return;
    }
    received_ = 0;
    total_ = 0;
    progress_->setValue(0);
    percent_->setText(QStringLiteral("0%"));
    progress_->show();
    percent_->show();
    timer_.start();

    // DownloadTask: in the background of the event loop, into the temporary file.
    HttpOptions options;
    options.sink = tempOut_;
    // However big the build, a download slower than this on average is
    // given up rather than left hanging.
    options.minBytesPerSecond = 32 * 1024;
    downloadReply_ = http_->get(site.url, options);
    connect(downloadReply_, &HttpReply::progress, this, [this](qint64 received, qint64 total) {
        received_ = received;
        if (total > 0)
            total_ = total;
    });
    connect(downloadReply_, &HttpReply::finished, this, &UpdatePage::downloadFinished);
}

void UpdatePage::tick()
{
    const int percent = total_ > 0 ? int(std::lround(double(received_) / double(total_) * 100.0)) : 0;
    progress_->setValue(qBound(0, percent, 100));
    percent_->setText(QStringLiteral("%1%").arg(percent));
    // A server that sends no size still shows that bytes come.
    hint_->setText(QStringLiteral("正在下载更新：%1。").arg(receivedText(received_, total_)));
    hint_->show();
}

void UpdatePage::cancelDownload()
{
    cancelled_ = true;
    // Each ends in its finished handler, which removes the half file.
    if (downloadReply_)
        downloadReply_->abort();
    else if (digestReply_)
        digestReply_->abort();
}

void UpdatePage::downloadFinished()
{
    timer_.stop();
    HttpReply* reply = std::exchange(downloadReply_, nullptr);
    reply->deleteLater();
    const bool flushed = tempOut_->flush();
    // The system's reason, before closing forgets it.
    const QString writeError = reasonText(tempOut_->errorString());
    tempOut_->close();
    if (!reply->ok() || !flushed) {
        failDownload(cancelled_    ? kCancelledText
                     : reply->ok() ? QStringLiteral("无法写入 %1：%2").arg(tempOut_->fileName(), writeError)
                                   : reply->errorText());
        return;
    }
    tick();

    const SiteUrl site = shell_.publisherUrl(qs(kUpdateDigestPath));
    HttpOptions options;
    options.maxBytes = 64 * 1024;
    digestReply_ = http_->get(site.url, options);
    connect(digestReply_, &HttpReply::finished, this, &UpdatePage::digestFinished);
}

void UpdatePage::digestFinished()
{
    HttpReply* reply = std::exchange(digestReply_, nullptr);
    reply->deleteLater();
    if (cancelled_) {
        failDownload(kCancelledText);
        return;
    }
    if (!reply->ok()) {
        // Without its digest the download cannot be checked; that is not a
        // download found altered.
        failDownload(reply->error() == HttpError::HttpStatus && reply->status() == 404
                         ? QStringLiteral("服务器上缺少更新文件的校验文件（%1），无法校验，已取消更新。")
                               .arg(reply->url().path())
                         : QStringLiteral("无法取得更新文件的校验文件：%1 已取消更新。").arg(reply->errorText()));
        return;
    }
    const QByteArray body = reply->body();
    const std::optional<std::string> expected =
        parseSha256Digest(std::string_view(body.constData(), size_t(body.size())));

    QByteArray actual;
    QFile file(tempOut_->fileName());
    if (expected && file.open(QIODevice::ReadOnly)) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (hash.addData(&file))
            actual = hash.result().toHex();
    }
    if (!expected || actual.isEmpty() || actual != QByteArray::fromStdString(*expected)) {
        failDownload(QStringLiteral("更新文件校验失败，已取消更新。"));
        return;
    }
    verified_ = true;
    // Nothing is left to cancel: the build waits for the window to close.
    cancel_->setText(QStringLiteral("取消更新"));
    cancel_->setEnabled(false);
    emit quitRequested();
}

void UpdatePage::windowEvent(WindowEvent event)
{
    if (event == WindowEvent::Settled)
        runCheck();
    else if (event == WindowEvent::Destroying)
        replaceOnExit();
}

void UpdatePage::keepForNextClose()
{
    hint_->setText(QStringLiteral("更新已经下载并校验完毕，关闭程序时完成更新。"));
    hint_->show();
    emit navigationAllowed(true);
    emit closeAllowed(true);
}

void UpdatePage::failDownload(const QString& text)
{
    timer_.stop();
    if (tempOut_) {
        tempOut_->close();
        tempOut_->deleteLater();
        tempOut_ = nullptr;
    }
    // Nothing unverified stays behind to be swapped in; a file this run did
    // not make is not its to remove.
    removeOwnTempFile();
    progress_->hide();
    percent_->hide();
    hint_->setText(text);
    hint_->show();
    download_->setEnabled(true);
    cancel_->setText(QStringLiteral("取消更新"));
    cancel_->setEnabled(true);
    emit closeAllowed(true);
}

bool UpdatePage::replaceOnExit()
{
    if (!verified_)
        return false;
    // Windows renames no file that is open.
    tempInUse_.reset();
    auto swapped = replaceExecutable(tempFile(), runningExecutable_,
                                     updatedExecutablePath(swappedExecutable(runningExecutable_), latestVersion_));
    if (!swapped) {
        std::fprintf(stderr, "numpick: %s\n", toUtf8(swapped.error().message).c_str());
        return false;
    }
    if (!*swapped)
        return false;
    const QString program = pathText(std::filesystem::absolute(**swapped));
    // Started as this process was, environment included, so the new build
    // keeps the user's memo, history and settings.
    const LaunchCommand launch = launchCommand();
    QStringList arguments;
    for (const std::string& a : launch.arguments)
        arguments << QString::fromLocal8Bit(a.c_str());
    return QProcess::startDetached(program, arguments, pathText(launch.workingDirectory));
}

} // namespace numpick
