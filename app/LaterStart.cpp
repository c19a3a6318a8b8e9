// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LaterStart.h"

#include "platform/RuntimeFolder.h"

#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

namespace {

// Carries a one-line request from a later start to the running copy over a Unix stream socket, and
// a one-line answer back. HandToRunningCopy connects, sends and blocks for the answer; on the
// other side the notifier fires in the Qt event loop and TakeConnection checks the peer, reads,
// answers, closes and only then queues the handler. Both sides get the address from SocketFile and
// AddressOf, so they meet at one path. The answer says the request was understood, not that the
// handler has run.
constexpr int answerWaitMs = 5000;
constexpr int requestWaitMs = 2000;
// One line each way: the request, then the running copy's answer.
constexpr std::string_view raiseRequest = "raise";
constexpr std::string_view openRequest = "open ";
constexpr std::string_view takenAnswer = "taken\n";
// ReadLine gives up once it holds this many characters without a line break, so the longest
// accepted line has 8191, which leaves 8186 for a folder after "open ".
constexpr std::size_t longestLine = 8192;

std::optional<std::filesystem::path> SocketFile() {
    const auto folder = platform::RuntimeFolder();
    if (!folder)
        return std::nullopt;
    return *folder / "action-companion-window";
}

// The socket's address; nothing when the path does not fit in one.
std::optional<sockaddr_un> AddressOf(const std::filesystem::path& file) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = file.string();
    // Equal is already too long: the copy below takes size + 1 bytes, the last being the
    // terminating zero.
    if (path.size() >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

// Reads one line (without its line break) from `fd` within `waitMs`; nothing when none came.
std::optional<std::string> ReadLine(int fd, int waitMs) {
    std::string line;
    // One deadline covers the whole line, so a sender that trickles single bytes can't stretch the
    // wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (line.size() < longestLine) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        pollfd readable{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0)
            return std::nullopt;
        char c = 0;
        // Reads byte by byte to stop exactly at the line break. A peer that closes early gives 0
        // here, and the partial line is dropped.
        if (::read(fd, &c, 1) != 1)
            return std::nullopt;
        if (c == '\n')
            return line;
        line += c;
    }
    return std::nullopt;
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        // MSG_NOSIGNAL makes a closed peer an error return instead of a SIGPIPE that would end the
        // program. A send may take only part of the text, hence the loop.
        const ssize_t written = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
        if (written <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

LaterStartListener::LaterStartListener(Handler handler) : onLaterStart(std::move(handler)) {
    const auto file = SocketFile();
    const auto address = file ? AddressOf(*file) : std::nullopt;
    if (!address)
        return;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    ::unlink(file->c_str());
    // The folder is private already; the socket itself is the user's alone as well.
    const mode_t oldMask = ::umask(0077);
    const bool bound =
        ::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
    ::umask(oldMask);
    if (!bound || ::listen(fd, 4) != 0) {
        ::close(fd);
        return;
    }
    // Set only after bind and listen succeeded, so the destructor unlinks nothing when set-up
    // stopped early.
    listening = fd;
    socketFile = *file;
    notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(notifier.get(), &QSocketNotifier::activated, this, &LaterStartListener::TakeConnection);
}

LaterStartListener::~LaterStartListener() {
    // The notifier goes first, while the descriptor it watches is still open.
    notifier.reset();
    if (listening >= 0) {
        ::close(listening);
        ::unlink(socketFile.c_str());
    }
}

void LaterStartListener::TakeConnection() {
    const int connection = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0)
        return;
    ucred peer{};
    socklen_t size = sizeof peer;
    const bool sameUser = ::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
                          peer.uid == ::geteuid();
    const auto line = sameUser ? ReadLine(connection, requestWaitMs) : std::nullopt;
    std::optional<std::filesystem::path> folder;
    // "open /media/cam" gives the folder "/media/cam"; a bare "open " is not understood and the
    // connection closes unanswered.
    const bool understood = line && (*line == raiseRequest || (line->starts_with(openRequest) &&
                                                               line->size() > openRequest.size()));
    if (understood && *line != raiseRequest)
        folder = std::filesystem::path(line->substr(openRequest.size()));
    if (understood)
        WriteAll(connection, takenAnswer);
    ::close(connection);
    // Answered first: what it does may ask the user, and the later copy need not wait.
    if (understood)
        QTimer::singleShot(0, this, [this, folder] { onLaterStart(folder); });
}

void BringToFront(QWidget& window) {
    // Clears only the minimised bit, so a maximised window comes back maximised.
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

bool HandToRunningCopy(const std::optional<std::filesystem::path>& folder) {
    const auto file = SocketFile();
    const auto address = file ? AddressOf(*file) : std::nullopt;
    if (!address)
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A folder name with a line break in it can't travel in the one line: the window only rises.
    const bool sendsFolder = folder && folder->string().find('\n') == std::string::npos;
    const std::string request =
        (sendsFolder ? std::string(openRequest) + folder->string() : std::string(raiseRequest)) +
        "\n";
    // The steps run in order and the first failure ends them. ReadLine strips the line break, so
    // the answer is compared without it; no answer at all compares unequal and gives false.
    const bool taken =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0 &&
        WriteAll(fd, request) &&
        ReadLine(fd, answerWaitMs) == std::string(takenAnswer.substr(0, takenAnswer.size() - 1));
    ::close(fd);
    return taken;
}
