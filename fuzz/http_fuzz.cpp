// The HTTP client's handling of answers, without a socket: a stand-in
// network manager plays answers made from the input (status, Location,
// Content-Length, Content-Encoding, the body in pieces, how the transfer
// ends) for every request the client makes, and 取消 now and then. Checked:
// the request ends once and only from the event loop, a cancel before the
// end ends it as cancelled; a success is a 2xx answer whose body, under
// the size cap, is every byte delivered; a failure says why; redirects stay
// on the first address's scheme, host and port, never go back to an address
// already asked and stop after five.
#include "input.h"
#include "net/httpclient.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

using namespace numpick;
using numpick::fuzz::Bytes;
using numpick::fuzz::check;

namespace {

QByteArray bytes(std::string_view piece)
{
    return QByteArray(piece.data(), qsizetype(piece.size()));
}

const QUrl kFirst(QStringLiteral("http://fuzz.test:8080/soft/start.txt"));

// One answer as the stand-in plays it.
struct Answer {
    int status = 200; // 0: none (the connection failed first)
    QByteArray location; // empty: no Location header
    qint64 length = -1; // Content-Length; -1: none
    bool compressed = false;
    std::vector<QByteArray> pieces;
    QNetworkReply::NetworkError end = QNetworkReply::NoError;
};

Answer answerFrom(Bytes& in, int index)
{
    static const int statuses[] = {200, 200, 204, 206, 301, 302, 303, 307, 308, 404, 500, 0};
    static const QNetworkReply::NetworkError ends[] = {
        QNetworkReply::NoError,
        QNetworkReply::NoError,
        QNetworkReply::RemoteHostClosedError,
        QNetworkReply::UnknownContentError,
        QNetworkReply::OperationCanceledError,
        QNetworkReply::TimeoutError,
        QNetworkReply::HostNotFoundError,
        QNetworkReply::ConnectionRefusedError,
        QNetworkReply::ProtocolFailure,
    };
    Answer a;
    a.status = statuses[in.byte() % std::size(statuses)];
    switch (in.byte() % 9) {
    case 0:
        break;
    case 1:
        a.location = "/soft/next" + QByteArray::number(index) + ".txt";
        break;
    case 2:
        a.location = "http://fuzz.test:8080/p" + QByteArray::number(index);
        break;
    case 3:
        a.location = "http://other.test:8080/p";
        break;
    case 4:
        a.location = "https://fuzz.test:8080/p";
        break;
    case 5:
        a.location = "http://fuzz.test:8081/p";
        break;
    case 6:
        a.location = kFirst.toEncoded();
        break;
    case 7:
        a.location = "/soft/again.txt";
        break;
    default:
        a.location = bytes(in.take(in.byte() % 24));
        break;
    }
    const std::uint8_t pieces = in.byte() % 5;
    qint64 total = 0;
    for (int i = 0; i < pieces; ++i) {
        a.pieces.push_back(bytes(in.take(size_t(in.byte()) * 8)));
        total += a.pieces.back().size();
    }
    switch (in.byte() % 5) {
    case 0:
        break;
    case 1:
    case 2:
        a.length = total;
        break;
    case 3:
        a.length = total + 1 + in.byte();
        break;
    default:
        a.length = std::max<qint64>(0, total - 1 - in.byte());
        break;
    }
    a.compressed = in.byte() % 4 == 0;
    a.end = ends[in.byte() % std::size(ends)];
    return a;
}

class StandInReply : public QNetworkReply {
public:
    StandInReply(const QNetworkRequest& request, Answer answer, QObject* parent)
        : QNetworkReply(parent),
          answer_(std::move(answer))
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(QNetworkAccessManager::GetOperation);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        QTimer::singleShot(0, this, [this] { play(); });
    }

    void abort() override
    {
        if (isFinished())
            return;
        end(QNetworkReply::OperationCanceledError);
    }
    qint64 bytesAvailable() const override { return unread_.size() + QIODevice::bytesAvailable(); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 n = std::min<qint64>(maxSize, unread_.size());
        std::copy_n(unread_.constData(), n, data);
        unread_.remove(0, n);
        return n;
    }

private:
    // Headers first, then a piece at each turn of the event loop, then the end.
    void play()
    {
        if (isFinished())
            return;
        if (step_ == 0) {
            if (answer_.status != 0) {
                setAttribute(QNetworkRequest::HttpStatusCodeAttribute, answer_.status);
                if (!answer_.location.isEmpty())
                    setRawHeader("Location", answer_.location);
                if (answer_.length >= 0)
                    setHeader(QNetworkRequest::ContentLengthHeader, answer_.length);
                if (answer_.compressed)
                    setRawHeader("Content-Encoding", "gzip");
                emit metaDataChanged();
            }
        } else if (answer_.status != 0 && size_t(step_ - 1) < answer_.pieces.size()) {
            const QByteArray& piece = answer_.pieces[size_t(step_ - 1)];
            unread_ += piece;
            delivered_ += piece.size();
            emit readyRead();
            if (isFinished())
                return;
            emit downloadProgress(delivered_, answer_.length);
        } else {
            end(answer_.end);
            return;
        }
        if (isFinished())
            return;
        ++step_;
        QTimer::singleShot(0, this, [this] { play(); });
    }

    void end(QNetworkReply::NetworkError error)
    {
        if (error != QNetworkReply::NoError) {
            setError(error, QStringLiteral("stand-in failure"));
            emit errorOccurred(error);
        }
        setFinished(true);
        emit finished();
    }

    Answer answer_;
    QByteArray unread_;
    qint64 delivered_ = 0;
    int step_ = 0;
};

class StandInNetwork : public QNetworkAccessManager {
public:
    explicit StandInNetwork(Bytes& in) : in_(in) { }
    std::vector<QUrl> asked;
    std::vector<Answer> answers;

protected:
    QNetworkReply* createRequest(Operation, const QNetworkRequest& request, QIODevice*) override
    {
        asked.push_back(request.url());
        answers.push_back(answerFrom(in_, int(asked.size())));
        return new StandInReply(request, answers.back(), this);
    }

private:
    Bytes& in_;
};

bool sameServer(const QUrl& a, const QUrl& b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(80) == b.port(80);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_http";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;

    Bytes in(data, size);
    HttpOptions options;
    options.deadlineMs = 0; // the stand-in plays at once; no timer decides
    options.maxBytes = in.byte() % 2 ? qint64(in.byte()) * 16 : 64LL * 1024 * 1024;
    QBuffer sink;
    const bool sunk = in.byte() % 4 == 0;
    if (sunk) {
        sink.open(QIODevice::WriteOnly);
        options.sink = &sink;
    }

    // 取消 pressed after this many progress reports (0: never).
    const int cancelAt = in.byte() % 8;
    auto* network = new StandInNetwork(in);
    auto client = std::make_unique<HttpClient>(network, nullptr);
    bool returned = false;
    int finishedCount = 0;
    qint64 lastReceived = 0;
    HttpReply* reply = client->get(kFirst, options);
    QObject::connect(reply, &HttpReply::finished, [&] {
        check(returned);
        ++finishedCount;
    });
    int reports = 0;
    bool cancelled = false;
    QObject::connect(reply, &HttpReply::progress, [&](qint64 received, qint64) {
        check(received >= lastReceived && received <= options.maxBytes);
        lastReceived = received;
        if (++reports == cancelAt)
            QTimer::singleShot(0, reply, [&] {
                cancelled = !reply->isFinished();
                reply->abort();
            });
    });
    returned = true;
    for (int turns = 0; finishedCount == 0 && turns < 10000; ++turns)
        QCoreApplication::processEvents();
    check(finishedCount == 1);
    check(reply->isFinished());

    // Redirects: the first server only, no address twice, at most five.
    check(!network->asked.empty() && network->asked.size() <= 6);
    for (size_t i = 0; i < network->asked.size(); ++i) {
        check(sameServer(network->asked[i], kFirst));
        for (size_t j = 0; j < i; ++j)
            check(network->asked[j] != network->asked[i]);
    }

    const QByteArray got = sunk ? sink.data() : reply->body();
    if (reply->ok()) {
        const Answer& last = network->answers.back();
        check(reply->status() >= 200 && reply->status() < 300 && reply->status() == last.status);
        check(reply->errorText().isEmpty());
        QByteArray delivered;
        for (const QByteArray& piece : last.pieces)
            delivered += piece;
        check(got == delivered && got.size() <= options.maxBytes);
        check(reply->bytesReceived() == got.size());
    } else {
        check(reply->error() != HttpError::None && !reply->errorText().isEmpty());
    }
    // A cancel before the end always wins, whatever was still to come.
    if (cancelled)
        check(reply->error() == HttpError::Cancelled);
    check(got.size() <= options.maxBytes);

    QObject::disconnect(reply, nullptr, nullptr, nullptr);
    client.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
