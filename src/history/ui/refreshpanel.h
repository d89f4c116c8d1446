#pragma once
// The 开奖记录 page's group "更新开奖记录": "更新数据" fetches the whole file
// from the history data server and hands it to the history store, "恢复"
// puts the backup back. What happened is said through message(); the page
// shows it in its hint.
#include "history/refresh.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QPointer>
#include <QTimer>

class QProgressBar;
class QPushButton;

namespace numpick {
class AppShell;
class HttpClient;
class HttpReply;
} // namespace numpick

namespace numpick::history {

class HistoryStore;

class RefreshPanel : public QGroupBox {
    Q_OBJECT
public:
    RefreshPanel(AppShell& shell, QWidget* parent);

    // "更新数据": the answer is handled when it arrives, and both buttons
    // stay disabled until then.
    void refreshHistory();
    bool isRefreshing() const { return !reply_.isNull(); }
    // How long the server may stay silent before the refresh gives up.
    void setRefreshTimeout(int milliseconds) { timeoutMs_ = milliseconds; }
    // "恢复".
    void restoreHistory();
    // "取消", shown while the file downloads: stops at once, and nothing
    // is written.
    void cancelRefresh();
    // After a download "取消" stays in place, greyed, this long before
    // "恢复" comes back there: a click meant to cancel never restores.
    static constexpr int kSettleMs = 1000;

signals:
    void message(const QString& text, int milliseconds);
    // A refresh is running: nothing else may replace the file meanwhile.
    void busy(bool on);

private:
    void say(const QString& text, int milliseconds = 5000) { emit message(text, milliseconds); }
    void arrived(HttpReply* reply);
    void showProgress(qint64 received, qint64 total);
    void setControlsEnabled(bool on);
    // "取消" and the bar in place of "恢复" while the file downloads.
    void setDownloading(bool on);

    // The download's texts stay up for as long as it may last.
    static constexpr int kProgressTextMs = kRefreshDeadlineMs;
    static constexpr int kProgressTextEveryMs = 200;

    AppShell& shell_;
    QPushButton* refreshButton_ = nullptr;
    QPushButton* restoreButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QProgressBar* progress_ = nullptr;
    HttpClient* http_ = nullptr;
    QPointer<HttpReply> reply_;
    HistoryStore* target_ = nullptr; // the store the download goes to
    int timeoutMs_ = 15000;
    QElapsedTimer lastProgressText_;
    QTimer settle_;
};

} // namespace numpick::history
