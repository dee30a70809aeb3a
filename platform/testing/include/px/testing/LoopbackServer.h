#pragma once
#include <memory>

#include <px/base/String.h>
#include <px/net/HostMap.h>
#include <px/sandbox/Server.h>

namespace px::testing {

// The sandbox server on 127.0.0.1 for one test: started in-process on an ephemeral port by the
// constructor (the test fails at once when it cannot listen), stopped by the destructor.
//
//   px::testing::LoopbackServer server;                       // HTTPS, test CA certificate
//   auto url = server.url("/echo");                          // "https://127.0.0.1:PORT/echo"
//   px::net::TrustStore::shared()->addCertificateAuthorityFile(server.caPath());
//
// Named hosts: `mapNamedHosts()` points the sandbox's ".test" names at this server in the
// session's host map, so `namedURL(px::sandbox::kPassportHost, "/echo")` is
// "https://passport.acct.sandbox.test/echo" (with the plain listener, "http://" URLs of those
// names reach it too, and `server().plainRequestLog()` shows them).
class LoopbackServer {
public:
    LoopbackServer();
    explicit LoopbackServer(px::sandbox::Options options);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "https://127.0.0.1:PORT" (or http).
    String baseURL() const;
    // The base URL followed by `path` ("/echo?x=1").
    String url(const String& path) const;
    int port() const;
    // The test CA's certificate (PEM) that signed the server's certificate.
    static String caPath();
    // The pin (base64 SHA-256 of the SubjectPublicKeyInfo) of the certificate in use.
    String publicKeyPin() const;

    // Maps the sandbox's host names to this server in `map` (nil: the session's host map).
    void mapNamedHosts(const px::net::HostMapRef& map = nullptr) const;
    // "https://" + host + path (no port: the host map gives it).
    static String namedURL(const String& host, const String& path);

    px::sandbox::Server& server() { return *server_; }
    void stop();

private:
    std::unique_ptr<px::sandbox::Server> server_;
};

}  // namespace px::testing
