// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/LoopbackServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bench {

// Binds a listening socket on the loopback address and answers connections one at a time on a
// background thread until the object is destroyed. The constructor settles the socket and the port
// before it starts the thread, so Serve and Url find both set. The destructor raises the stop flag
// before it shuts the listener down, so that the accept this wakes leads out of the loop and the
// join can return.
LoopbackServer::LoopbackServer(std::string servedFile) : file(std::move(servedFile)) {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The address still holds port 0 here, so bind picks a free port and getsockname reads back
    // which one.
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener, 4) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("no loopback server");
    port = ntohs(address.sin_port);
    thread = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer() {
    stopping = true;
    ::shutdown(listener, SHUT_RDWR);
    ::close(listener);
    thread.join();
}

std::string LoopbackServer::Url() const {
    return "http://127.0.0.1:" + std::to_string(port) + "/firmware/image.bin";
}

void LoopbackServer::Serve() {
    while (!stopping) {
        const int connection = ::accept(listener, nullptr, nullptr);
        if (connection < 0)
            continue;
        Answer(connection);
        ::close(connection);
    }
}

void LoopbackServer::Answer(int connection) const {
    std::string request;
    char buffer[4096];
    // One read may bring only part of the request, so this goes on to the blank line that ends its
    // head.
    while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t got = ::read(connection, buffer, sizeof buffer);
        if (got <= 0)
            return;
        request.append(buffer, static_cast<size_t>(got));
    }
    const int body = ::open(file.c_str(), O_RDONLY);
    struct stat info {};
    if (body < 0 || ::fstat(body, &info) != 0)
        return;
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                             "Content-Length: " +
                             std::to_string(info.st_size) + "\r\nConnection: close\r\n\r\n";
    if (::write(connection, head.data(), head.size()) == static_cast<ssize_t>(head.size())) {
        off_t offset = 0;
        // sendfile may send less than asked and moves offset on by what it sent, so each turn asks
        // for the rest.
        while (offset < info.st_size)
            if (::sendfile(connection, body, &offset, static_cast<size_t>(info.st_size - offset)) <=
                0)
                break;
    }
    ::close(body);
}

} // namespace bench
