/*
 * Each accepted socket gathers bytes until the blank line that ends the request head; then the
 * path picks a stored answer, or a 404, and timers write the body. It all runs in slots and
 * timers, so a test must keep its event loop turning while it waits. An answer is looked up when
 * the request arrives and has to be stored by then.
 */
#include "support/http_server.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace numpick::test {

LocalHttpServer::LocalHttpServer() : server_(new QTcpServer(this))
{
    if (!server_->listen(QHostAddress::LocalHost, 0))
        qFatal("test server cannot listen: %s", qPrintable(server_->errorString()));
    port_ = server_->serverPort();
    connect(server_, &QTcpServer::newConnection, this, &LocalHttpServer::onConnection);
}

LocalHttpServer::~LocalHttpServer()
{
    server_->close();
}

QString LocalHttpServer::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

QUrl LocalHttpServer::url(const QString& path) const
{
    return QUrl(base() + path);
}

void LocalHttpServer::answer(const QString& path, const HttpAnswer& a)
{
    answers_.insert(path, a);
}

void LocalHttpServer::onConnection()
{
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            pending_.remove(socket);
            // Deferred, because the socket is still emitting the signal that runs this.
            socket->deleteLater();
        });
    }
}

void LocalHttpServer::onData(QTcpSocket* socket)
{
    QByteArray& buf = pending_[socket];
    buf += socket->readAll();
    if (!buf.contains("\r\n\r\n"))
        return;
    const QList<QByteArray> requestLine = buf.left(buf.indexOf("\r\n")).split(' ');
    // Emptied before respond(): a hang-up aborts the socket, whose disconnected handler removes
    // this entry, and buf must not be used after that.
    buf.clear();
    QString path = requestLine.size() >= 2 ? QString::fromUtf8(requestLine[1]) : QString();
    if (const qsizetype q = path.indexOf(QLatin1Char('?')); q >= 0)
        path.truncate(q);
    // Counted without the query and before an answer is chosen: /a?x=1 adds to /a, and stalled or
    // unknown paths count too.
    hits_[path] += 1;
    auto it = answers_.constFind(path);
    respond(socket, it != answers_.constEnd() ? *it : HttpAnswer{404, "not found", {}});
}

namespace {
QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}
} // namespace

void LocalHttpServer::respond(QTcpSocket* socket, const HttpAnswer& a)
{
    if (a.stall)
        return;
    if (a.hangUp) {
        socket->abort();
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + reason(a.status) + "\r\n";
    head += "Connection: close\r\n";
    if (!a.noLength)
        head += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
    for (const auto& [name, value] : a.headers)
        head += name + ": " + value + "\r\n";
    head += "\r\n";
    socket->write(head);
    // The length announced above stays that of the whole body: 10 bytes with sendBytes 4 announce
    // 10 and deliver 4.
    const QByteArray sent = a.sendBytes >= 0 ? a.body.left(a.sendBytes) : a.body;
    const int pieces = qMax(1, a.pieces);
    // Rounded up so the pieces cover everything: 10 bytes in 3 pieces go as 4, 4 and 2. With 5
    // bytes in 4 pieces the last is empty, yet it still closes the connection.
    const qsizetype step = (sent.size() + pieces - 1) / pieces;
    // The client may leave before a later timer fires; the guard turns null once the socket is
    // deleted.
    QPointer<QTcpSocket> guard(socket);
    for (int i = 0; i < pieces; ++i) {
        const QByteArray piece = sent.mid(i * step, step);
        const bool last = i == pieces - 1;
        QTimer::singleShot(a.pieceDelayMs * i, this, [guard, piece, last] {
            if (!guard)
                return;
            guard->write(piece);
            if (last)
                guard->disconnectFromHost();
        });
    }
}

QUrl refusedUrl(const QString& path)
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path));
}

} // namespace numpick::test
