// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace bench {

// A plain HTTP server on 127.0.0.1 that answers every GET with the bytes of one file, sent by the
// kernel straight from the page cache so that the server costs both clients the same.
class LoopbackServer {
public:
    explicit LoopbackServer(std::string file);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "http://127.0.0.1:PORT/firmware/image.bin"
    std::string Url() const;

private:
    void Serve();
    void Answer(int connection) const;

    std::string file;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::thread thread;
};

} // namespace bench
