/*
 * Runs a GET as one HttpReply that may span several Qt requests, one for each redirect followed.
 * Data arrives through the metadata and read handlers, which enforce the size limit and pass the
 * bytes to a sink or to memory. Failures are recorded once, in error_ and errorText_, and each
 * outcome ends in finish(), which emits finished a single time. One overall deadline covers the
 * entire chain, while Qt's transfer timeout watches for silence within each request.
 */
#include "net/httpclient.h"

#include "platform/systemreason.h"

#include <QIODevice>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <optional>

namespace numpick {

namespace {

// The port appears only when the address spells one out.
QString hostOf(const QUrl& url)
{
    return url.port() >= 0 ? QStringLiteral("%1:%2").arg(url.host()).arg(url.port()) : url.host();
}

constexpr int kMaxRedirects = 5;

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// An https address with port 443 written out matches one without a port. The default comes from
// a's scheme and is used for both, so the schemes must have been compared first, as redirectTarget
// does.
bool sameHost(const QUrl& a, const QUrl& b)
{
    const int defaultPort = a.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
    return a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(defaultPort) == b.port(defaultPort);
}

bool allowedScheme(const QUrl& url)
{
    const QString s = url.scheme().toLower();
    return s == QLatin1String("http") || s == QLatin1String("https");
}

// "identity" means the body was sent as it is, so it counts as uncompressed.
bool isCompressed(const QNetworkReply& reply)
{
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    return !encoding.isEmpty() && encoding != "identity";
}

} // namespace

QString networkErrorName(int networkError)
{
    // Every kind the toolkit has; a kind a later toolkit adds falls through
    // to the last line (and -Wswitch names it here at the next build). The
    // enum holds 0..511 (its largest kind is 499); nothing else is cast.
    if (networkError < 0 || networkError > 511)
        return QStringLiteral("未知的网络错误");
    switch (QNetworkReply::NetworkError(networkError)) {
    // Neither kind says anything useful to the user, so both leave the switch for the general text
    // at the end.
    case QNetworkReply::NoError:
    case QNetworkReply::UnknownNetworkError:
        break;
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("连接被拒绝");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("连接被中断");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("找不到服务器");
    case QNetworkReply::TimeoutError:
        return QStringLiteral("连接超时");
    case QNetworkReply::OperationCanceledError:
        return QStringLiteral("连接已取消");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("证书错误，无法建立安全连接");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return QStringLiteral("网络连接已断开");
    case QNetworkReply::BackgroundRequestNotAllowedError:
        return QStringLiteral("系统不允许在后台联网");
    case QNetworkReply::TooManyRedirectsError:
        return QStringLiteral("重定向次数太多");
    case QNetworkReply::InsecureRedirectError:
        return QStringLiteral("安全连接被重定向到不安全的地址");
    case QNetworkReply::ProxyConnectionRefusedError:
        return QStringLiteral("代理服务器拒绝连接");
    case QNetworkReply::ProxyConnectionClosedError:
        return QStringLiteral("代理服务器中断了连接");
    case QNetworkReply::ProxyNotFoundError:
        return QStringLiteral("找不到代理服务器");
    case QNetworkReply::ProxyTimeoutError:
        return QStringLiteral("代理服务器连接超时");
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return QStringLiteral("代理服务器要求登录");
    case QNetworkReply::UnknownProxyError:
        return QStringLiteral("代理服务器出错");
    case QNetworkReply::ContentAccessDenied:
        return QStringLiteral("服务器拒绝访问");
    case QNetworkReply::ContentOperationNotPermittedError:
        return QStringLiteral("服务器不允许这个操作");
    case QNetworkReply::ContentNotFoundError:
        return QStringLiteral("服务器上没有这个文件");
    case QNetworkReply::AuthenticationRequiredError:
        return QStringLiteral("服务器要求登录");
    case QNetworkReply::ContentReSendError:
        return QStringLiteral("无法重新发送请求");
    case QNetworkReply::ContentConflictError:
        return QStringLiteral("服务器上的内容有冲突");
    case QNetworkReply::ContentGoneError:
        return QStringLiteral("服务器上的文件已不存在");
    case QNetworkReply::UnknownContentError:
        return QStringLiteral("服务器发来的内容出错");
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::ProtocolFailure:
        return QStringLiteral("服务器的应答无法识别");
    case QNetworkReply::InternalServerError:
        return QStringLiteral("服务器内部出错");
    case QNetworkReply::OperationNotImplementedError:
        return QStringLiteral("服务器不支持这个操作");
    case QNetworkReply::ServiceUnavailableError:
        return QStringLiteral("服务器暂时无法提供服务");
    case QNetworkReply::UnknownServerError:
        return QStringLiteral("服务器出错");
    }
    return QStringLiteral("未知的网络错误");
}

QString byteCountText(qint64 bytes)
{
    return QStringLiteral("%1 字节").arg(QLocale(QLocale::Chinese, QLocale::China).toString(bytes));
}

// A total of -1 (unknown) or 0 leaves out the second half.
QString receivedText(qint64 received, qint64 total)
{
    QString text = QStringLiteral("已收到 %1").arg(byteCountText(received));
    if (total > 0)
        text += QStringLiteral("，共 %1").arg(byteCountText(total));
    return text;
}

HttpReply::HttpReply(const QUrl& url, const HttpOptions& options, QObject* parent)
    : QObject(parent),
      url_(url),
      options_(options)
{
}

// Checks the address, then sets up everything send() and the deadline need before the first
// request goes out. The early exit leaves manager_ and deadline_ unset, and its zero timer gives
// the caller time to connect to finished.
void HttpReply::start(QNetworkAccessManager& manager)
{
    if (!url_.isValid() || !allowedScheme(url_) || url_.host().isEmpty()) {
        // Reported from the event loop, as every other outcome.
        error_ = HttpError::InvalidUrl;
        errorText_ = QStringLiteral("网址无效：%1").arg(url_.toString());
        QTimer::singleShot(0, this, &HttpReply::finish);
        return;
    }
    manager_ = &manager;
    // The first address counts as visited, so a redirect back to it is caught as a loop.
    visited_ = {url_};
    // Started once for the entire chain; redirects do not reset the clock.
    started_.start();
    deadline_ = new QTimer(this);
    deadline_->setSingleShot(true);
    connect(deadline_, &QTimer::timeout, this, [this] {
        fail(HttpError::Timeout, QStringLiteral("服务器 %1 在 %2 秒内没有传完，已放弃。")
                                     .arg(hostOf(url_))
                                     .arg(QString::number(double(allowedMs()) / 1000.0, 'f', 0)));
    });
    armDeadline();
    send(url_);
}

// Called for the first address and again for each accepted redirect, replacing reply_ each time.
// The caller must have detached the old reply by then.
void HttpReply::send(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "*/*");
    request.setRawHeader("User-Agent", "numpick");
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // Redirects are followed here, one request each (redirectTarget): Qt's
    // own following ends a chain of them with no error and a status of 100.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Limits the time without any data moving, not the length of the transfer; a slow but steady
    // server is left to the deadline.
    request.setTransferTimeout(options_.timeoutMs);
    reply_ = manager_->get(request);
    connect(reply_, &QNetworkReply::metaDataChanged, this, &HttpReply::onMetaData);
    connect(reply_, &QNetworkReply::readyRead, this, &HttpReply::onReadyRead);
    // Bytes are counted as they are taken (received_), the total from Qt.
    connect(reply_, &QNetworkReply::downloadProgress, this, [this](qint64, qint64 total) {
        // Qt reports -1 for an unknown size, which must not overwrite a total already taken from
        // Content-Length. Sizes of redirect and error bodies are ignored too.
        if (total >= 0 && statusIsSuccess())
            total_ = total;
        if (!done_ && error_ == HttpError::None && statusIsSuccess())
            emit progress(received_, total_);
    });
    connect(reply_, &QNetworkReply::finished, this, &HttpReply::onFinished);
}

// The fixed allowance grows with the size at the slowest accepted rate. With deadlineMs 60000,
// 50000 bytes per second and a total of 5000000, it is 60000 + 100000 ms, or 160 seconds. While
// the total is unknown (-1), the bytes received so far stand in for it.
qint64 HttpReply::allowedMs() const
{
    qint64 ms = options_.deadlineMs;
    if (options_.minBytesPerSecond > 0)
        ms += std::max(total_, received_) * 1000 / options_.minBytesPerSecond;
    return ms;
}

// Restarts the timer with what remains of the allowance, counted from the start of the chain: 160
// seconds allowed and 20 elapsed leave 140. A deadlineMs of zero or less means no deadline. An
// overdue result is clamped to 0 and fires on the next turn of the event loop; the upper clamp
// keeps the value within the timer's int.
void HttpReply::armDeadline()
{
    if (!deadline_ || options_.deadlineMs <= 0 || done_)
        return;
    deadline_->start(int(std::clamp<qint64>(allowedMs() - started_.elapsed(), 0, INT_MAX)));
}

// Returns the next address and records it as visited, or sets error_ and returns nothing. Scheme
// and host are compared with the original address, not the previous hop, so a chain cannot drift
// away step by step.
std::optional<QUrl> HttpReply::redirectTarget()
{
    const QUrl location(QString::fromUtf8(reply_->rawHeader("Location")));
    // Location may be relative, so it is resolved against the address that sent it, which is the
    // last one visited.
    const QUrl target = visited_.last().resolved(location);
    // Any change of scheme is refused, from http to https as well.
    if (target.scheme().compare(url_.scheme(), Qt::CaseInsensitive) != 0) {
        error_ = HttpError::Redirect;
        errorText_ = QStringLiteral("服务器把请求转到了另一种协议的地址（%1），已拒绝。").arg(target.toString());
        return std::nullopt;
    }
    // The settings name the server to trust; another one is not asked.
    if (!sameHost(target, url_)) {
        error_ = HttpError::Redirect;
        errorText_ = QStringLiteral("服务器把请求转到了另一台服务器的地址（%1），已拒绝。").arg(target.toString());
        return std::nullopt;
    }
    if (visited_.contains(target)) {
        error_ = HttpError::Redirect;
        errorText_ =
            QStringLiteral("服务器 %1 的转向绕回了已经去过的地址（%2），已放弃。").arg(hostOf(url_), target.toString());
        return std::nullopt;
    }
    // visited_ includes the first address: after five redirects it holds six entries, and the
    // sixth redirect is refused.
    if (visited_.size() > kMaxRedirects) {
        error_ = HttpError::Redirect;
        errorText_ = QStringLiteral("服务器 %1 的转向太多，已放弃。").arg(hostOf(url_));
        return std::nullopt;
    }
    visited_.append(target);
    return target;
}

// Runs when headers arrive and again from onFinished, so it must stay harmless when repeated.
void HttpReply::onMetaData()
{
    if (!reply_)
        return;
    status_ = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (statusIsSuccess() && length.isValid()) {
        total_ = length.toLongLong();
        // The total has just become known, so the allowance may have grown.
        armDeadline();
        // Stops an oversized download on its announced length, before the body is read.
        // onReadyRead still counts, since the length may be missing.
        if (total_ > options_.maxBytes)
            fail(HttpError::TooLarge, QStringLiteral("下载的内容有 %1，超过上限 %2，已停止下载。")
                                          .arg(byteCountText(total_), byteCountText(options_.maxBytes)));
    }
}

void HttpReply::onReadyRead()
{
    // After fail() the reply may be closed while signals are still arriving; nothing more may
    // reach the sink or body_ by then.
    if (!reply_ || done_ || error_ != HttpError::None || !reply_->isOpen())
        return;
    // Read even when the bytes are then dropped, so that an unwanted body does not pile up in the
    // reply's buffer.
    const QByteArray chunk = reply_->readAll();
    // Bodies of error and redirect answers are not the document asked for.
    if (!statusIsSuccess() || chunk.isEmpty())
        return;
    // Checked before the chunk is stored, so neither the sink nor body_ ever gets more than
    // maxBytes.
    if (received_ + chunk.size() > options_.maxBytes) {
        fail(HttpError::TooLarge,
             QStringLiteral("下载的内容超过上限 %1，已停止下载。").arg(byteCountText(options_.maxBytes)));
        return;
    }
    received_ += chunk.size();
    // Without a minimum rate the allowance does not depend on the bytes received, so the timer
    // needs no change.
    if (options_.minBytesPerSecond > 0)
        armDeadline();
    if (options_.sink) {
        // A short write counts as a failure, just as -1 does, because the rest of the chunk would
        // be lost. With a sink set, body_ stays empty.
        if (options_.sink->write(chunk) != chunk.size()) {
            fail(HttpError::Write, QStringLiteral("无法写入下载的文件：%1")
                                       .arg(QString::fromStdU16String(
                                           systemReasonFromText(options_.sink->errorString().toStdU16String()))));
            return;
        }
    } else {
        body_ += chunk;
    }
}

// Decides the outcome once Qt is done with a request: follow a redirect, succeed, or pick the
// error text. Only an accepted redirect leaves without calling finish().
void HttpReply::onFinished()
{
    if (done_)
        return;
    // fail() has already recorded the reason and aborted the reply. Going on would replace that
    // reason with the cancellation Qt reports.
    if (error_ != HttpError::None) {
        finish();
        return;
    }
    // Picks up the status and any bytes not yet signalled, so the decisions below see the complete
    // answer. Either call can record an error, hence the second check.
    onMetaData();
    onReadyRead();
    if (error_ != HttpError::None) {
        finish();
        return;
    }
    const QNetworkReply::NetworkError e = reply_->error();
    const QString host = hostOf(url_);
    if (isRedirect(status_) && reply_->hasRawHeader("Location")) {
        // When the target is refused, redirectTarget has set the error and control falls through
        // to finish() at the end.
        if (const std::optional<QUrl> target = redirectTarget()) {
            // The old reply is detached before reply_ is replaced, so its late signals cannot be
            // taken for the new one's. Its deletion is deferred because this code runs inside its
            // own finished signal.
            reply_->disconnect(this);
            reply_->deleteLater();
            // The next answer is judged afresh. received_ needs no reset, since redirect bodies
            // are never counted.
            status_ = 0;
            total_ = -1;
            send(*target);
            return;
        }
    } else if (e == QNetworkReply::NoError && statusIsSuccess()) {
        // The last progress report counts every byte.
        emit progress(received_, total_ >= 0 ? total_ : received_);
    } else if (status_ != 0 && !statusIsSuccess() && e != QNetworkReply::OperationCanceledError) {
        // A status such as 404 tells the user more than Qt's error kind. A redirect status without
        // a Location header also ends here, but a cancelled request goes to the switch, even if a
        // status had arrived.
        error_ = HttpError::HttpStatus;
        errorText_ = QStringLiteral("服务器 %1 返回错误 HTTP %2（%3）。").arg(host).arg(status_).arg(url_.path());
    } else {
        // A cancellation seen here is not one made by fail(), because those left at the first
        // error check.
        switch (e) {
        case QNetworkReply::ConnectionRefusedError:
            error_ = HttpError::Refused;
            errorText_ = QStringLiteral("无法连接服务器 %1：连接被拒绝。").arg(host);
            break;
        case QNetworkReply::HostNotFoundError:
            error_ = HttpError::HostNotFound;
            errorText_ = QStringLiteral("找不到服务器 %1。").arg(host);
            break;
        case QNetworkReply::OperationCanceledError: // the transfer timeout ends a request this way
        case QNetworkReply::TimeoutError:
            error_ = HttpError::Timeout;
            errorText_ = QStringLiteral("服务器 %1 连接超时：%2 秒内没有应答，已放弃。")
                             .arg(host)
                             .arg(QString::number(options_.timeoutMs / 1000.0, 'g', 3));
            break;
        case QNetworkReply::UnknownContentError:
            // Qt stops a compressed body that unpacks to far more than was
            // sent (a compression bomb) this way.
            if (statusIsSuccess() && isCompressed(*reply_)) {
                error_ = HttpError::TooLarge;
                errorText_ = QStringLiteral("下载的内容解压后远远超过发来的大小，超出安全上限，已停止下载。");
                break;
            }
            [[fallthrough]];
        default:
            error_ = HttpError::Network;
            if (statusIsSuccess()) {
                // The answer had begun: the body broke off, which is not a
                // server that cannot be reached.
                errorText_ = QStringLiteral("从服务器 %1 下载时连接中断：%2，下载不完整。")
                                 .arg(host, receivedText(received_, total_));
                break;
            }
            // Qt's own text is English; the user reads the kind.
            errorText_ = QStringLiteral("无法连接服务器 %1：%2。").arg(host, networkErrorName(int(e)));
            break;
        }
    }
    finish();
}

// The first error wins; later calls change nothing. The error must be recorded before abort(),
// since Qt can emit finished from inside that call and onFinished then reads it.
void HttpReply::fail(HttpError error, const QString& text)
{
    if (done_ || error_ != HttpError::None)
        return;
    error_ = error;
    errorText_ = text;
    if (reply_)
        reply_->abort(); // finished follows, and reports this error
    else
        QTimer::singleShot(0, this, &HttpReply::finish);
}

// Has no effect once the reply is done or has failed for another reason.
void HttpReply::abort()
{
    fail(HttpError::Cancelled, QStringLiteral("已取消。"));
}

// The single exit for each outcome. done_ is set before the signal goes out, so a second route
// here, such as a pending timer or a call from a listener, returns at once.
void HttpReply::finish()
{
    if (done_)
        return;
    done_ = true;
    if (deadline_)
        deadline_->stop();
    if (reply_) {
        reply_->disconnect(this);
        // Deferred, because finish() can be running inside one of this reply's signals.
        reply_->deleteLater();
    }
    emit finished();
}

HttpClient::HttpClient(QObject* parent) : QObject(parent), manager_(new QNetworkAccessManager(this))
{
}

// Takes ownership of the manager passed in: as a child of the client it is deleted with it, so the
// caller must not delete it separately.
HttpClient::HttpClient(QNetworkAccessManager* manager, QObject* parent) : QObject(parent), manager_(manager)
{
    manager_->setParent(this);
}

HttpClient::~HttpClient() = default;

// The reply belongs to the client and lives until the client is destroyed, unless it is deleted
// sooner. Connecting to finished after this returns is early enough, even for an invalid address.
HttpReply* HttpClient::get(const QUrl& url, const HttpOptions& options)
{
    auto* reply = new HttpReply(url, options, this);
    reply->start(*manager_);
    return reply;
}

} // namespace numpick
