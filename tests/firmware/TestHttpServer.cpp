// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/firmware/TestHttpServer.h"

#include <QFile>
#include <QMetaObject>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// Answers each connection's one request with the reply a test registered for its path, or with a
// 404. Serve gathers bytes up to the blank line, then Answer notes the target, looks up the reply
// and sends head and body, at once or in timed pieces. Core does this on the server thread, while
// tests register replies and read the records from their own, so one mutex guards the tables they
// share.
QByteArray TestData(const char* name) {
    QFile file(QStringLiteral(TEST_DATA_DIR "/firmware/") + QLatin1String(name));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QByteArray Head(const Reply& reply) {
    const char* reason = reply.status == 200 ? "OK" : reply.status == 404 ? "Not Found" : "Status";
    QByteArray text = "HTTP/1.1 " + QByteArray::number(reply.status) + " " + reason + "\r\n";
    if (!reply.location.empty())
        text += "Location: " + QByteArray::fromStdString(reply.location) + "\r\n";
    // A 10-byte body with announcedLength 20 is announced as 20, so the client sees it end early.
    if (reply.sendLength)
        text += "Content-Length: " +
                QByteArray::number(quint64(reply.announcedLength.value_or(reply.body.size()))) +
                "\r\n";
    return text + "Connection: close\r\n\r\n";
}

} // namespace

class TestHttpServer::Core : public QObject {
public:
    Core(TestHttpServer& owner, Security security) : owner(owner), security(security) {}

    // Runs on the server thread, so that the server and its sockets belong to the thread whose
    // event loop serves them.
    int Listen() {
        if (security == Security::Tls) {
            auto* tls = new QSslServer(this);
            QSslConfiguration config = QSslConfiguration::defaultConfiguration();
            config.setLocalCertificate(QSslCertificate(TestData("untrusted-cert.pem")));
            config.setPrivateKey(QSslKey(TestData("untrusted-key.pem"), QSsl::Rsa));
            tls->setSslConfiguration(config);
            QObject::connect(
                tls, &QSslServer::alertReceived, this,
                [this](QSslSocket*, QSsl::AlertLevel, QSsl::AlertType type, const QString&) {
                    if (type == QSsl::AlertType::UnknownCa)
                        owner.NoteUnknownAuthority();
                });
            server = tls;
        } else {
            server = new QTcpServer(this);
        }
        // Under TLS this signal comes once the handshake is done, so Serve gets a socket ready for
        // the request.
        QObject::connect(server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (server->hasPendingConnections())
                Serve(server->nextPendingConnection());
        });
        // Port 0 lets the system pick a free port, which the next line reads back.
        server->listen(QHostAddress::LocalHost, 0);
        return server->serverPort();
    }

private:
    void Serve(QTcpSocket* socket) {
        auto request = std::make_shared<QByteArray>();
        const auto readRequest = [this, socket, request] {
            // Whatever arrives after the head is ignored, so a connection is answered once.
            if (request->contains("\r\n\r\n"))
                return;
            request->append(socket->readAll());
            // "GET /firmware/update.txt HTTP/1.1" gives "/firmware/update.txt"; a line without
            // spaces gives an empty target.
            if (request->contains("\r\n\r\n"))
                Answer(socket, request->left(request->indexOf("\r\n")).split(' ').value(1));
        };
        QObject::connect(socket, &QTcpSocket::readyRead, socket, readRequest);
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Bytes that came before the connect above may raise no further signal, so they are read
        // here.
        readRequest();
    }

    void Answer(QTcpSocket* socket, const QByteArray& target) {
        owner.NoteRequest(target.toStdString());
        Reply reply = owner.ReplyFor(target.toStdString())
                          .value_or(Reply{.status = 404, .body = "no such file"});
        socket->write(Head(reply));
        // The smallest limit wins: a 100-byte body with dropAfter 40 stops at 40, and an unset
        // limit counts as SIZE_MAX.
        const std::size_t end = std::min({reply.body.size(), reply.dropAfter.value_or(SIZE_MAX),
                                          reply.holdAfter.value_or(SIZE_MAX)});
        const bool close = !reply.holdAfter;
        if (reply.pieceBytes == 0) {
            socket->write(reply.body.data(), qint64(end));
            if (close)
                socket->disconnectFromHost();
            return;
        }
        // As the socket's child, the timer ends with it when the client leaves early.
        auto* timer = new QTimer(socket);
        auto sent = std::make_shared<std::size_t>(0);
        QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, sent, end, close, reply] {
            // With end 10 and pieceBytes 4 the ticks send 4, 4 and 2 bytes.
            const std::size_t piece = std::min(reply.pieceBytes, end - *sent);
            socket->write(reply.body.data() + *sent, qint64(piece));
            *sent += piece;
            if (*sent < end)
                return;
            timer->stop();
            if (close)
                socket->disconnectFromHost();
        });
        timer->start(reply.pause);
    }

    TestHttpServer& owner;
    Security security;
    QTcpServer* server = nullptr;
};

// The thread must run before the blocking call, which would otherwise wait forever. Blocking also
// means the port is known when the constructor returns, so Address() works at once.
TestHttpServer::TestHttpServer(Security chosen) : security(chosen) {
    core = new Core(*this, security);
    core->moveToThread(&thread);
    thread.start();
    QMetaObject::invokeMethod(
        core, [this] { port = core->Listen(); }, Qt::BlockingQueuedConnection);
}

// Core is deleted on its own thread, where its sockets and timers live, while the event loop still
// runs to do it. Only then may the loop quit.
TestHttpServer::~TestHttpServer() {
    QMetaObject::invokeMethod(
        core, [this] { delete core; }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
}

std::string TestHttpServer::Address() const {
    return std::string(security == Security::Tls ? "https" : "http") +
           "://127.0.0.1:" + std::to_string(port);
}

void TestHttpServer::Serve(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex);
    // Serving a path again replaces its reply for later requests; answers under way keep their
    // copy.
    replies[path] = std::move(reply);
}

std::vector<std::string> TestHttpServer::Requests() const {
    std::lock_guard lock(mutex);
    return seen;
}

int TestHttpServer::UnknownAuthorityAlerts() const {
    std::lock_guard lock(mutex);
    return unknownAuthority;
}

std::optional<Reply> TestHttpServer::ReplyFor(const std::string& path) {
    std::lock_guard lock(mutex);
    const auto found = replies.find(path);
    // The reply is copied out, so the lock isn't held while it is sent.
    return found == replies.end() ? std::nullopt : std::optional<Reply>(found->second);
}

void TestHttpServer::NoteRequest(const std::string& target) {
    std::lock_guard lock(mutex);
    seen.push_back(target);
}

void TestHttpServer::NoteUnknownAuthority() {
    std::lock_guard lock(mutex);
    ++unknownAuthority;
}
