/*
 * Runs one download of draw records at a time and hands the finished body to a history store.
 * refreshHistory() works out the address, checks it and the connection, then starts the request;
 * its signals lead to showProgress() and, at the end, to arrived(). reply_ is the running state:
 * it is set once the request starts and cleared in arrived(). Once the controls are disabled, each
 * way out has to enable them again, or both buttons stay grey and busy(false) is never sent.
 */
#include "history/ui/refreshpanel.h"

#include "history/refresh.h"
#include "history/store.h"
#include "lottery/list.h"
#include "net/httpclient.h"
#include "net/networkcheck.h"
#include "platform/settingkeys.h"
#include "widgets/appshell.h"
#include "widgets/controls.h"
#include "widgets/qtext.h"

#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace numpick::history {

RefreshPanel::RefreshPanel(AppShell& shell, QWidget* parent)
    : QGroupBox(QStringLiteral("更新开奖记录"), parent),
      shell_(shell)
{
    setObjectName(QStringLiteral("G分组框_更新开奖记录"));
    refreshButton_ =
        placed<QPushButton>(this, QStringLiteral("更新数据"), QStringLiteral("G按钮_更新数据"), QRect(10, 22, 95, 28));
    restoreButton_ =
        placed<QPushButton>(this, QStringLiteral("恢复"), QStringLiteral("G按钮_恢复"), QRect(10, 54, 95, 28));
    // In the place of "恢复", which cannot run during a refresh anyway, and
    // away from "更新数据", so a double click there starts and keeps it.
    cancelButton_ =
        placed<QPushButton>(this, QStringLiteral("取消"), QStringLiteral("G按钮_取消更新"), QRect(10, 54, 95, 28));
    cancelButton_->hide();
    progress_ = placed<QProgressBar>(this, QStringLiteral("G进度条_更新开奖记录"), QRect(10, 86, 95, 8));
    progress_->setTextVisible(false);
    progress_->hide();
    http_ = new HttpClient(this);
    connect(refreshButton_, &QPushButton::clicked, this, &RefreshPanel::refreshHistory);
    connect(restoreButton_, &QPushButton::clicked, this, &RefreshPanel::restoreHistory);
    connect(cancelButton_, &QPushButton::clicked, this, &RefreshPanel::cancelRefresh);
    // One shot for each finished download: the swap back to "恢复" happens once, not every second.
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, [this] {
        cancelButton_->hide();
        restoreButton_->show();
    });
}

void RefreshPanel::setControlsEnabled(bool on)
{
    refreshButton_->setEnabled(on);
    restoreButton_->setEnabled(on);
    emit busy(!on);
}

// The two directions differ. On swaps the buttons at once; off only greys "取消" and leaves the swap
// back to settle_.
void RefreshPanel::setDownloading(bool on)
{
    cancelButton_->setEnabled(on);
    progress_->setVisible(on);
    if (on) {
        // A new refresh can start within the second after the last one. Without the stop, the old
        // timeout would hide "取消" in the middle of the new download.
        settle_.stop();
        restoreButton_->hide();
        cancelButton_->show();
    } else {
        settle_.start();
    }
}

void RefreshPanel::cancelRefresh()
{
    if (reply_)
        reply_->abort(); // arrived() follows and says so
}

void RefreshPanel::refreshHistory()
{
    if (isRefreshing())
        return;
    setControlsEnabled(false);
    const lottery::Lottery& lottery = shell_.lotteries().current();
    SiteUrl site;
    if (lottery.first) {
        site = shell_.publisherUrl(qs(kRefreshPath));
        if (!site.error.isEmpty()) {
            // A site that is empty or only blanks gets the text that it is missing; any other bad
            // address is said with its own error.
            const bool unset = qs(shell_.settings().siteUrl).trimmed().isEmpty();
            say(unset ? qs(kSiteMissingText) : site.error);
            setControlsEnabled(true);
            return;
        }
    } else {
        // Another lottery's history comes from its own site and path, once
        // the player has set them.
        const lottery::LotterySource source =
            lottery::readLotterySource(shell_.programDir().configFile(), false, lottery.name);
        if (!source.hasAddress()) {
            say(qs(lottery::sourceMissingText(lottery.name)));
            setControlsEnabled(true);
            return;
        }
        site = joinSiteUrl(qs(source.site), qs(source.path));
        if (!site.error.isEmpty()) {
            say(site.error);
            setControlsEnabled(true);
            return;
        }
    }
    if (!isConnectedFor(site.url)) {
        say(qs(kNotConnectedText));
        setControlsEnabled(true);
        return;
    }
    HttpOptions options;
    options.timeoutMs = timeoutMs_;
    options.deadlineMs = kRefreshDeadlineMs;
    progress_->setRange(0, 0); // busy until the size is known
    setDownloading(true);
    say(QStringLiteral("正在下载开奖记录。。。"), kProgressTextMs);
    // Makes the first progress report show its text at once, however recent the last download's
    // text is.
    lastProgressText_.invalidate();
    HttpReply* reply = http_->get(site.url, options);
    reply_ = reply;
    // The download is the lottery's it began in, whatever is in force when
    // it arrives.
    target_ = &shell_.history();
    connect(reply, &HttpReply::progress, this, &RefreshPanel::showProgress);
    connect(reply, &HttpReply::finished, this, [this, reply] { arrived(reply); });
}

void RefreshPanel::showProgress(qint64 received, qint64 total)
{
    if (total > 0) {
        progress_->setRange(0, 100);
        // 512 of 2048 bytes gives 25. The cap holds the bar at 100 if more arrives than was
        // announced.
        progress_->setValue(int(std::min(received, total) * 100 / total));
    } else {
        progress_->setRange(0, 0);
    }
    // Each text is painted at once; a fast download needs only a few.
    if (lastProgressText_.isValid() && lastProgressText_.elapsed() < kProgressTextEveryMs)
        return;
    lastProgressText_.start();
    say(QStringLiteral("正在下载开奖记录：%1。").arg(receivedText(received, total)), kProgressTextMs);
}

void RefreshPanel::arrived(HttpReply* reply)
{
    // This runs inside the reply's own signal, so the reply may only be deleted later; its body
    // and error stay readable below.
    reply->deleteLater();
    // Cleared by hand, since the reply lives on until the event loop deletes it and isRefreshing()
    // would stay true until then.
    reply_.clear();
    setDownloading(false);
    // Asked before the general failure, so a cancel is not reported as an unreadable download.
    if (reply->error() == HttpError::Cancelled) {
        say(QStringLiteral("已取消更新，原有的开奖记录保持不变。"));
        setControlsEnabled(true);
        return;
    }
    if (!reply->ok()) {
        say(qs(kUnreadableText) + QLatin1Char('\n') + reply->errorText());
        setControlsEnabled(true);
        return;
    }
    say(qs(kCheckingText), 10000);

    const QByteArray& body = reply->body();
    // The view points into the reply's body without a copy. target_ is used because the lottery in
    // force may have changed since the start.
    const RefreshOutcome stored = target_->storeDownload(std::string_view(body.constData(), size_t(body.size())));
    const bool kept = stored.status == RefreshStatus::Stored || stored.status == RefreshStatus::UpToDate;
    say(qs(kept ? refreshedText(stored) : stored.message));
    setControlsEnabled(true);
}

void RefreshPanel::restoreHistory()
{
    // A restore and an arriving download would both replace the history file.
    if (isRefreshing())
        return;
    auto restored = shell_.history().restoreBackup([this] { say(qs(kRestoringText), 10000); });
    say(restored ? qs(kRestoredText) : qs(restored.error().message));
}

} // namespace numpick::history
