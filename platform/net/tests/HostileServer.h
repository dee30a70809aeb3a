#pragma once
// A small misbehaving server on 127.0.0.1 for the transport's tests: plain TCP or TLS with a
// chosen certificate chain, and a conversation per connection written by the test (drip bytes,
// answer too much, redirect elsewhere, record what arrives).
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <px/base/String.h>

namespace nettest {

// The certificates made at build time for the hostile servers (see tests/certs).
std::string hostileCertPath(const std::string& name);
// The content of a build-time file without trailing new lines (a pin).
std::string hostileCertText(const std::string& name);

class HostileServer;

// One accepted connection, as a conversation sees it.
class HostileConnection {
public:
    // Reads one request head and its Content-Length body; "" when the peer closed first.
    std::string readRequest();
    // Writes all bytes; false when the peer is gone or the server stops.
    bool write(const std::string& bytes);
    // Waits up to `seconds` (real time) unless the server stops first; true when it stopped.
    bool pause(double seconds);

private:
    friend class HostileServer;
    HostileConnection(HostileServer& server, int fd, void* ssl) : server_(server), fd_(fd), ssl_(ssl) {}
    int readSome(char* buf, int len);
    HostileServer& server_;
    int fd_;
    void* ssl_;
    std::string buffer_;
};

class HostileServer {
public:
    using Conversation = std::function<void(HostileConnection&)>;
    struct Tls {
        std::string chainFile;  // PEM: the leaf first, then whatever else is sent
        std::string keyFile;
    };

    explicit HostileServer(Conversation conversation);
    HostileServer(Conversation conversation, Tls tls);
    ~HostileServer();
    HostileServer(const HostileServer&) = delete;
    HostileServer& operator=(const HostileServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:PORT/path" (https with TLS).
    px::String url(const std::string& path) const;
    // Connections that completed the TLS handshake (all of them for plain TCP).
    int connections() const { return connections_; }
    // Every request head and body read so far, joined.
    std::string received() const;

private:
    friend class HostileConnection;
    void start(Conversation conversation);
    void serve(int fd);
    bool stopping() const { return stopping_; }

    void* ctx_ = nullptr;  // SSL_CTX, nullptr for plain TCP
    int listener_ = -1;
    int port_ = 0;
    Conversation conversation_;
    std::thread acceptor_;
    std::vector<std::thread> workers_;
    std::vector<int> open_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::string received_;
};

}  // namespace nettest
