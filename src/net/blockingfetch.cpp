/*
 * Wraps the asynchronous HttpClient in a local event loop, so that a caller gets the finished
 * result as a return value. Qt strings and addresses are converted at the edges.
 */
#include "net/blockingfetch.h"

#include "net/httpclient.h"
#include "net/networkcheck.h"
#include "net/siteurl.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <memory>

namespace numpick {
namespace {

QString qstr(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

} // namespace

BlockingFetch fetchBlocking(std::u16string_view url, int timeoutMs, bool checkConnection, int deadlineMs)
{
    // Declared first so that it is destroyed last, after the client and the loop that need it.
    std::unique_ptr<QCoreApplication> app;
    // QCoreApplication keeps references to argc and argv, so they must outlive it.
    static int argc = 1;
    static char name[] = "numpick-cli";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, argv);

    BlockingFetch result;
    const QUrl target(qstr(url), QUrl::StrictMode);
    if (checkConnection && !isConnectedFor(target)) {
        // error stays empty here; the status alone tells the caller.
        result.status = FetchStatus::NotConnected;
        return result;
    }
    HttpClient client;
    HttpOptions options;
    options.timeoutMs = timeoutMs;
    options.deadlineMs = deadlineMs;
    // The reply is a child of client, which deletes it on return; the body is therefore copied
    // out.
    HttpReply* reply = client.get(target, options);
    QEventLoop loop;
    QObject::connect(reply, &HttpReply::finished, &loop, &QEventLoop::quit);
    // finished always comes from the event loop, after get() has returned.
    loop.exec();
    if (reply->ok()) {
        result.status = FetchStatus::Ok;
        result.body.assign(reply->body().constData(), size_t(reply->body().size()));
    } else {
        result.error = reply->errorText().toStdU16String();
    }
    return result;
}

SiteAddress siteAddress(std::u16string_view base, std::u16string_view path)
{
    const SiteUrl joined = joinSiteUrl(qstr(base), qstr(path));
    if (!joined.error.isEmpty())
        return {std::u16string(), joined.error.toStdU16String()};
    return {joined.url.toString(QUrl::FullyEncoded).toStdU16String(), std::u16string()};
}

} // namespace numpick
