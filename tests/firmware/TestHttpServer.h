// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QThread>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// What the test server answers for one path.
struct Reply {
    int status = 200;
    std::string body;
    // Sent as the Location header when not empty, for a redirect.
    std::string location = {};
    // False: no Content-Length; the end of the body is the end of the connection.
    bool sendLength = true;
    // The Content-Length sent in place of the body's true length.
    std::optional<std::uint64_t> announcedLength = std::nullopt;
    // More than 0: the body goes out in pieces of this many bytes, one every `pause`.
    std::size_t pieceBytes = 0;
    std::chrono::milliseconds pause{20};
    // The connection is closed after this many body bytes, whatever the length said.
    std::optional<std::size_t> dropAfter = std::nullopt;
    // Nothing more is sent after this many body bytes, but the connection stays open until the
    // client leaves.
    std::optional<std::size_t> holdAfter = std::nullopt;
};

// A small HTTP/1.1 server on 127.0.0.1 with a port of its own, running on its own thread so it
// answers while the test's thread is busy or asleep. Unknown paths get 404. With Security::Tls it
// speaks https with a self-signed certificate that no authority vouches for.
class TestHttpServer {
public:
    enum class Security { Plain, Tls };

    explicit TestHttpServer(Security security = Security::Plain);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // "http://127.0.0.1:PORT" (or https).
    std::string Address() const;
    void Serve(const std::string& path, Reply reply);

    // The request targets in arrival order.
    std::vector<std::string> Requests() const;
    // How many TLS alerts saying "unknown certificate authority" clients have sent.
    int UnknownAuthorityAlerts() const;

private:
    class Core;

    // Called on the server thread.
    std::optional<Reply> ReplyFor(const std::string& path);
    void NoteRequest(const std::string& target);
    void NoteUnknownAuthority();

    Security security;
    QThread thread;
    Core* core = nullptr;
    int port = 0;
    mutable std::mutex mutex;
    std::map<std::string, Reply> replies;
    std::vector<std::string> seen;
    int unknownAuthority = 0;
};
