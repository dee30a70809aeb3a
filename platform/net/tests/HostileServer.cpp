/*
 * Hands sockets accepted on a loopback port to a conversation supplied by the test, each on its
 * own worker thread. An acceptor thread polls the listener and starts the workers; a worker
 * completes the TLS handshake if a context exists, then wraps the socket in a connection that
 * reads whole requests and writes raw bytes. The threads share the request log under one mutex and
 * watch an atomic stop flag between blocking steps. Teardown sets the flag, joins the acceptor,
 * then the workers, and closes the sockets last.
 */
#include "HostileServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <openssl/err.h>
#include <openssl/ssl.h>

#ifndef PX_HOSTILE_CERT_DIR
#error "PX_HOSTILE_CERT_DIR must name the hostile servers' certificate folder"
#endif

namespace nettest {

std::string hostileCertPath(const std::string& name) { return std::string(PX_HOSTILE_CERT_DIR) + "/" + name; }

std::string hostileCertText(const std::string& name) {
    std::ifstream in(hostileCertPath(name));
    std::stringstream ss;
    ss << in.rdbuf();
    std::string s = ss.str();
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

int HostileConnection::readSome(char* buf, int len) {
    // Poll so that a stopping server is noticed.
    while (!server_.stopping()) {
        // Bytes already decrypted inside OpenSSL no longer make the socket readable, so polling
        // alone could wait for data that has arrived.
        if (ssl_ && SSL_pending(static_cast<SSL*>(ssl_)) > 0) break;
        pollfd p{fd_, POLLIN, 0};
        int r = ::poll(&p, 1, 100);
        if (r < 0) return -1;
        if (r > 0) break;
    }
    if (server_.stopping()) return -1;
    return ssl_ ? SSL_read(static_cast<SSL*>(ssl_), buf, len) : int(::recv(fd_, buf, std::size_t(len), 0));
}

std::string HostileConnection::readRequest() {
    char buf[4096];
    std::size_t end;
    while ((end = buffer_.find("\r\n\r\n")) == std::string::npos) {
        int n = readSome(buf, sizeof buf);
        if (n <= 0) return {};
        buffer_.append(buf, std::size_t(n));
    }
    std::string head = buffer_.substr(0, end + 4);
    std::size_t length = 0;
    // Each pass begins just after a newline, so the name matches only at the start of a header
    // line; with no such header the length stays 0.
    for (std::size_t at = 0; (at = head.find('\n', at)) != std::string::npos;) {
        ++at;
        if (head.compare(at, 15, "Content-Length:") == 0 || head.compare(at, 15, "content-length:") == 0)
            length = std::strtoul(head.c_str() + at + 15, nullptr, 10);
    }
    while (buffer_.size() < end + 4 + length) {
        int n = readSome(buf, sizeof buf);
        if (n <= 0) break;
        buffer_.append(buf, std::size_t(n));
    }
    // A peer that closes in mid-body leaves fewer bytes than announced, hence the minimum. Bytes
    // beyond this request stay in buffer_ for the next call.
    std::string request = buffer_.substr(0, std::min(buffer_.size(), end + 4 + length));
    buffer_.erase(0, request.size());
    {
        std::lock_guard<std::mutex> lock(server_.mutex_);
        server_.received_ += request;
    }
    return request;
}

bool HostileConnection::write(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (server_.stopping()) return false;
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE
        // that would end the test process.
        int n = ssl_ ? SSL_write(static_cast<SSL*>(ssl_), bytes.data() + done, int(bytes.size() - done))
                     : int(::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL));
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

bool HostileConnection::pause(double seconds) {
    std::unique_lock<std::mutex> lock(server_.mutex_);
    return server_.wake_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return server_.stopping(); });
}

HostileServer::HostileServer(Conversation conversation) { start(std::move(conversation)); }

HostileServer::HostileServer(Conversation conversation, Tls tls) {
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    EXPECT_TRUE(ctx);
    EXPECT_EQ(SSL_CTX_use_certificate_chain_file(ctx, tls.chainFile.c_str()), 1) << tls.chainFile;
    EXPECT_EQ(SSL_CTX_use_PrivateKey_file(ctx, tls.keyFile.c_str(), SSL_FILETYPE_PEM), 1) << tls.keyFile;
    // Must be set before start(), because the workers read it to choose between TLS and plain TCP.
    ctx_ = ctx;
    start(std::move(conversation));
}

void HostileServer::start(Conversation conversation) {
    conversation_ = std::move(conversation);
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname reads back below.
    addr.sin_port = 0;
    EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    EXPECT_EQ(::listen(listener_, 16), 0);
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] {
        while (!stopping_) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            std::lock_guard<std::mutex> lock(mutex_);
            open_.push_back(fd);
            workers_.emplace_back([this, fd] { serve(fd); });
        }
    });
}

// The descriptor is only shut down here, never closed: open_ still holds it, and a number closed
// early could be reused before the destructor closes it again.
void HostileServer::serve(int fd) {
    SSL* ssl = nullptr;
    if (ctx_) {
        ssl = SSL_new(static_cast<SSL_CTX*>(ctx_));
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) != 1) {
            ERR_clear_error();
            SSL_free(ssl);
            return;
        }
    }
    ++connections_;
    HostileConnection connection(*this, fd, ssl);
    conversation_(connection);
    if (ssl) {
        SSL_shutdown(ssl);
        SSL_free(ssl);
    }
    ::shutdown(fd, SHUT_RDWR);
}

px::String HostileServer::url(const std::string& path) const {
    return px::String((ctx_ ? "https" : "http") + std::string("://127.0.0.1:") + std::to_string(port_) + path);
}

std::string HostileServer::received() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

HostileServer::~HostileServer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Changed under the mutex so that a pause() between testing its predicate and going to
        // sleep cannot miss the notification.
        stopping_ = true;
    }
    wake_.notify_all();
    // Once the acceptor has ended, open_ and workers_ can no longer grow.
    if (acceptor_.joinable()) acceptor_.join();
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Wakes workers blocked in a socket call, which would otherwise hold up the joins.
        for (int fd : open_) ::shutdown(fd, SHUT_RDWR);
        // Moved out so that the joins run without the mutex, which a finishing worker may still
        // need.
        workers.swap(workers_);
    }
    for (auto& t : workers) t.join();
    for (int fd : open_) ::close(fd);
    if (listener_ >= 0) ::close(listener_);
    if (ctx_) SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
}

}  // namespace nettest
