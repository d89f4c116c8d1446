#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: fixed answers per path,
// one request per connection. It runs on the test's own event loop.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

namespace numpick::test {

struct HttpAnswer {
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    bool stall = false; // read the request, never answer
    bool hangUp = false; // read the request, close the connection without an answer
    bool noLength = false; // no Content-Length; the body ends with the connection
    int pieces = 1; // body sent in this many writes ...
    int pieceDelayMs = 0; // ... this far apart
    qsizetype sendBytes = -1; // when set: the whole body's length announced, only this much sent
};

class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    LocalHttpServer();
    ~LocalHttpServer() override;
    quint16 port() const { return port_; }
    QString base() const;
    QUrl url(const QString& path) const;
    void answer(const QString& path, const HttpAnswer& a);
    void answer(const QString& path, const QByteArray& body) { answer(path, HttpAnswer{200, body, {}}); }
    int hits(const QString& path) const { return hits_.value(path); }

private:
    void onConnection();
    void onData(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const HttpAnswer& a);

    QTcpServer* server_;
    quint16 port_ = 0;
    QHash<QString, HttpAnswer> answers_;
    QHash<QString, int> hits_;
    QHash<QTcpSocket*, QByteArray> pending_;
};

// An address on 127.0.0.1 where nothing listens.
QUrl refusedUrl(const QString& path);

} // namespace numpick::test
