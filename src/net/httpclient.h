#pragma once
// GET requests for the pages: asynchronous on the caller's thread, with a
// transfer timeout, a deadline for the whole request, a size cap and
// redirects kept to the request's scheme and host. Every failure ends with
// a message the user can read.
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <optional>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace numpick {

struct HttpOptions {
    // Milliseconds without any data before the request is given up.
    int timeoutMs = 15000;
    // Milliseconds for the whole request, however steadily the bytes come;
    // a server that trickles them cannot hold the caller for ever.
    int deadlineMs = 60000;
    // When set, the deadline grows by the time this rate needs for the
    // body's size (as announced, or as received so far), for downloads
    // whose size is not known in advance.
    qint64 minBytesPerSecond = 0;
    qint64 maxBytes = 64LL * 1024 * 1024;
    // When set, the body is written here as it arrives instead of being kept.
    QIODevice* sink = nullptr;
};

enum class HttpError {
    None,
    InvalidUrl,
    Refused,
    HostNotFound,
    Timeout,
    HttpStatus,
    TooLarge,
    Redirect,
    Write,
    Cancelled,
    Network
};

class HttpReply : public QObject {
    Q_OBJECT
public:
    bool isFinished() const { return done_; }
    bool ok() const { return done_ && error_ == HttpError::None; }
    HttpError error() const { return error_; }
    QString errorText() const { return errorText_; }
    int status() const { return status_; }
    // The body, unless a sink took it.
    const QByteArray& body() const { return body_; }
    qint64 bytesReceived() const { return received_; }
    // -1 while the size is unknown.
    qint64 bytesTotal() const { return total_; }
    QUrl url() const { return url_; }

    // Ends the request with HttpError::Cancelled.
    void abort();

signals:
    void progress(qint64 received, qint64 total);
    // Emitted once, always after get() has returned.
    void finished();

private:
    friend class HttpClient;
    HttpReply(const QUrl& url, const HttpOptions& options, QObject* parent);
    void start(QNetworkAccessManager& manager);
    void send(const QUrl& url);
    // Where the redirect answer in reply_ leads, when it may be followed;
    // otherwise the reason is set as the error.
    std::optional<QUrl> redirectTarget();
    void onMetaData();
    void onReadyRead();
    void onFinished();
    void fail(HttpError error, const QString& text);
    void finish();
    bool statusIsSuccess() const { return status_ >= 200 && status_ < 300; }
    qint64 allowedMs() const;
    void armDeadline();

    QUrl url_;
    HttpOptions options_;
    QNetworkAccessManager* manager_ = nullptr;
    QPointer<QNetworkReply> reply_;
    QTimer* deadline_ = nullptr;
    QElapsedTimer started_;
    QList<QUrl> visited_; // every address of this request, redirects included
    QByteArray body_;
    qint64 received_ = 0;
    qint64 total_ = -1;
    int status_ = 0;
    HttpError error_ = HttpError::None;
    QString errorText_;
    bool done_ = false;
};

// What went wrong, in Chinese, for every QNetworkReply::NetworkError:
// "连接被中断", "代理服务器拒绝连接" …, and "未知的网络错误" for any other
// value, never a bare code.
QString networkErrorName(int networkError);

// A size for the user: "1,572,864 字节".
QString byteCountText(qint64 bytes);
// What a download has brought so far, with the total when it is known:
// "已收到 1,572,864 字节，共 3,145,728 字节".
QString receivedText(qint64 received, qint64 total);

class HttpClient : public QObject {
    Q_OBJECT
public:
    explicit HttpClient(QObject* parent = nullptr);
    // Requests go through this manager instead of the network's own (a
    // stand-in that answers without a socket); the client takes it over.
    HttpClient(QNetworkAccessManager* manager, QObject* parent);
    ~HttpClient() override;
    // The reply belongs to the client; delete it (deleteLater) when done.
    HttpReply* get(const QUrl& url, const HttpOptions& options = {});

private:
    QNetworkAccessManager* manager_;
};

} // namespace numpick
