// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LaterStart.h"

#include "platform/RuntimeFolder.h"

#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int answerWaitMs = 5000;
// One line each way: the request, then the running copy's answer.
constexpr QByteArrayView raiseRequest = "raise";
constexpr QByteArrayView openRequest = "open ";
constexpr QByteArrayView takenAnswer = "taken\n";
constexpr qint64 longestRequest = 8192;

std::optional<QString> SocketPath() {
    const auto folder = platform::runtimeFolder();
    if (!folder)
        return std::nullopt;
    return QString::fromStdString((*folder / "action-companion-window").string());
}

} // namespace

LaterStartListener::LaterStartListener(Handler handler) : onLaterStart(std::move(handler)) {
    const auto path = SocketPath();
    if (!path)
        return;
    // The folder is private already; the socket itself is the user's alone as well.
    server.setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(*path);
    server.listen(*path);
    connect(&server, &QLocalServer::newConnection, this, &LaterStartListener::TakeConnection);
}

void LaterStartListener::TakeConnection() {
    while (QLocalSocket* connection = server.nextPendingConnection()) {
        connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
        QPointer<QLocalSocket> guarded(connection);
        connect(connection, &QLocalSocket::readyRead, this, [this, guarded] {
            if (!guarded || !guarded->canReadLine()) {
                if (guarded && guarded->bytesAvailable() > longestRequest)
                    guarded->abort();
                return;
            }
            const QByteArray line = guarded->readLine(longestRequest).trimmed();
            std::optional<std::filesystem::path> folder;
            if (line.startsWith(openRequest))
                folder = std::filesystem::path(
                    QString::fromUtf8(line.mid(openRequest.size())).toStdString());
            else if (line != raiseRequest) {
                guarded->abort();
                return;
            }
            guarded->write(takenAnswer.data(), takenAnswer.size());
            guarded->flush();
            // Answered first: what it does may ask the user, and the later copy need not wait.
            QTimer::singleShot(0, this, [this, folder] { onLaterStart(folder); });
        });
    }
}

void BringToFront(QWidget& window) {
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

bool HandToRunningCopy(const std::optional<std::filesystem::path>& folder) {
    const auto path = SocketPath();
    if (!path)
        return false;
    // A folder name with a line break in it can't travel in the one line: the window only rises.
    const bool sendsFolder = folder && folder->string().find('\n') == std::string::npos;
    QLocalSocket socket;
    socket.connectToServer(*path);
    if (!socket.waitForConnected(answerWaitMs))
        return false;
    QByteArray request =
        sendsFolder ? openRequest.toByteArray() + QString::fromStdString(folder->string()).toUtf8()
                    : raiseRequest.toByteArray();
    request += '\n';
    socket.write(request);
    if (!socket.waitForBytesWritten(answerWaitMs))
        return false;
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(answerWaitMs))
            return false;
    return socket.readLine() == takenAnswer;
}
