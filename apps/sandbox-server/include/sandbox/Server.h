#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <px/base/Data.h>
#include <px/base/String.h>
#include <px/base/Value.h>

namespace httplib {
class Server;
struct Response;
}  // namespace httplib

namespace sandbox {

// The platform's value types are the sandbox's vocabulary too (texts, bytes, property-list values).
using px::Array;
using px::Data;
using px::Date;
using px::Dictionary;
using px::String;
using px::Value;

// Which certificate the HTTPS listener presents.
enum class Certificate {
    Valid,        // 127.0.0.1 / localhost, signed by the test CA
    Expired,      // same key, signed by the test CA, validity ended in 2020
    NotYetValid,  // same key, signed by the test CA, valid from 2090
    SelfSigned,   // 127.0.0.1 / localhost, self-signed, not from the test CA
};

enum class Scheme { Https, Http };

struct Options {
    Scheme scheme = Scheme::Https;
    Certificate certificate = Certificate::Valid;
    // Ask every client for a certificate signed by the test CA.
    bool requireClientCertificate = false;
    int port = 0;  // 0: an ephemeral port
    // A plain-HTTP listener beside the HTTPS one (on its own ephemeral port), serving the same
    // routes and recording every request, so that tests can see what went over plain HTTP.
    bool plainListener = false;
};

// The sandbox's host names, under the reserved ".test" domain (they never resolve: clients map
// them to 127.0.0.1). The account hosts share the "acct.sandbox.test" cookie domain; the
// server certificate names each of them, covers any other single label under it with a
// wildcard, and names the payment host.
inline constexpr const char* kAccountCookieDomain = "acct.sandbox.test";
inline constexpr const char* kPassportHost = "passport.acct.sandbox.test";
inline constexpr const char* kMobileLoginHost = "mobile-login.acct.sandbox.test";
inline constexpr const char* kPortraitHost = "portrait.acct.sandbox.test";
inline constexpr const char* kStaticHost = "static.acct.sandbox.test";
inline constexpr const char* kStatisticsHost = "statistics.acct.sandbox.test";
inline constexpr const char* kPaymentHost = "payment.sandbox.test";

// One part of a multipart/form-data body that carried a file name.
struct FilePart {
    String name;
    String filename;
    String contentType;
    Data content;
};

// A request as a route handler sees it.
struct Request {
    String method;
    String host;  // the Host field's name in lower case, without the port
    String path;
    String target;                                 // the request target as sent: path and query, not decoded
    std::vector<std::pair<String, String>> query;  // in order, percent-decoded (UTF-8)
    Dictionary form;  // url-encoded fields and multipart text parts, decoded from the body's charset
    std::vector<FilePart> files;
    std::vector<std::pair<String, String>> headers;  // in order, names as sent
    Dictionary cookies;                              // from the Cookie header
    Data body;                                       // the raw body bytes
    String charset;                                  // the body's declared charset ("" when none)
    class Server* server = nullptr;                  // the server that received it

    // A header value by case-insensitive name (nil when absent).
    String header(const String& name) const;
    String queryValue(const String& name) const;
    // A form field, else a query parameter (nil when absent).
    String param(const String& name) const;
};

// The bytes of a file ("" when it cannot be read); the server's data, keys and certificates.
std::string readFile(const std::string& path);

// A route's answer.
struct Reply {
    int status = 200;
    std::vector<std::pair<String, String>> headers;
    String contentType = "application/json; charset=utf-8";
    Data body = Data::empty();
    // Close the connection after the status line and headers, without the body (the client
    // sees a connection lost mid-answer).
    bool dropConnection = false;

    // The payment server's envelope: {"ret": ret, "msg": msg, "content": {...}}.
    static Reply envelope(long ret, const String& msg, const Dictionary& content = {}, int status = 200);
    static Reply json(const Value& v, int status = 200);
    static Reply text(const String& text, int status = 200, const String& contentType = "text/plain; charset=utf-8");
    Reply& addHeader(const String& name, const String& value);
    Reply& setCookie(const String& setCookieLine) { return addHeader("Set-Cookie", setCookieLine); }
};

using Handler = std::function<Reply(const Request&)>;

// One operation the sandbox accepted: a payment, a card bound, a payment password set or
// changed, a real-name application, a login. Kept in order and readable as JSON through
// GET /_sandbox/records; each is also written as one log line
// ("sandbox record: {...}", the same JSON object).
struct Record {
    long seq = 0;     // 1, 2, ... in order of acceptance (set by the server)
    double time = 0;  // seconds since 1970 on the sandbox's clock (set by the server)
    String what;      // "pay", "bind", "password", "realname", "login"
    String who;       // the user: the payment user's user_id, or the account's uid
    String amount;    // cents as text ("" when the operation moves no money)
    String method;    // pay: "card", "balance", "balance+card", "credit"; bind: "card";
                      // password: "set", "change", "reset"; login: "password", "dpass", "sms",
                      // "qrcode", "face"; realname: "apply"
    String order;     // the order number ("" when none)
    String merchant;  // the merchant (sp_no, "" when none)
    String card;      // the card used or bound, masked as the server shows it ("" when none)

    Dictionary toDictionary() const;
};

// Records an account's login on the server that received `request` (what "login").
void recordLogin(const struct Request& request, const String& uid, const char* method);

// The local payment and account server on 127.0.0.1: HTTPS with the test CA (or plain HTTP),
// an ephemeral port, routes registered by path and method. Built-in routes:
//   GET  /health                          envelope ret 0
//   *    /echo                            envelope whose content describes the request
//   GET  /cookies/set?name=value...       sets each query parameter as a cookie (Path=/)
//   GET  /redirect?to=PATH[&status=302][&cookie=name=value]
//   *    /slow?delay=SECONDS              answers after the delay (or when the server stops)
//   GET  /status?code=N                   envelope ret -1 with HTTP status N
//   GET  /malformed                       a JSON answer cut short
//   GET  /stream?chunks=N&size=M[&interval=S]  N chunks of M bytes ("a", "b", ... repeated), S
//                                         seconds apart
//   POST /carrier/sms  from, to, body     the mobile network: a text message a device sent
//                                         ("to": recipients joined by ","), see carrierMessages()
//   GET  /_sandbox/records[?what=W][&since=N]  {"records": [...]}: the records (of kind W, with a
//                                         seq above N), oldest first (sandbox only: a test or a
//                                         host asks the server what it accepted)
class Server {
public:
    explicit Server(Options options = {});
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds 127.0.0.1 and serves on a background thread; false when binding fails.
    bool start();
    // Stops serving and wakes slow handlers; safe to call twice.
    void stop();
    bool isRunning() const { return running_; }

    int port() const { return port_; }
    // "https://127.0.0.1:PORT" (or http).
    String baseURL() const;
    const Options& options() const { return options_; }

    // Adds or replaces a route; method "*" matches any method. Handlers run on server threads.
    void route(const String& method, const String& path, Handler handler);
    // A route that answers only requests for `host` (the Host field's name, case-insensitive).
    // For such a host it wins over a route of the same path without a host; other hosts never
    // reach it.
    void routeForHost(const String& host, const String& method, const String& path, Handler handler);

    // The named hosts above.
    static const std::vector<String>& hostNames();
    // Where each named host connects: {"name:443": "127.0.0.1:PORT"} for the HTTPS listener
    // and, with the plain listener, {"name:80": "127.0.0.1:PLAINPORT"} (for an HTTP-only
    // server, "name:80" goes to its port). The form the HTTP client's host map reads, so URLs
    // such as "https://passport.acct.sandbox.test/path" need no port.
    Dictionary hostMap() const;

    // The text messages devices sent through the carrier route, in order of arrival.
    struct TextMessage {
        String from;
        std::vector<String> recipients;
        String body;
    };
    std::vector<TextMessage> carrierMessages() const;
    // Called on a server thread, after the message is recorded, for each text message the
    // carrier route receives (the account server's uplink-SMS registration listens here).
    void addCarrierListener(std::function<void(const TextMessage&)> listener);

    // The plain-HTTP listener (0 / nil without one) and what reached it, as
    // "METHOD host path" texts in order.
    int plainPort() const { return plainPort_; }
    String plainBaseURL() const;
    std::vector<String> plainRequestLog() const;

    // Sees each request as it arrives, on a server thread, before any route answers it (nil
    // stops it): what a client sent, for a benchmark or a log to send again.
    void setRequestObserver(std::function<void(const Request&)> observer);

    // How many requests reached a handler since start.
    long requestCount() const { return requests_; }

    // Records an accepted operation: stamps its seq and time, keeps it and writes its log line.
    // The latest kKeptRecords are kept (seq keeps counting).
    static constexpr std::size_t kKeptRecords = 10000;
    Record record(Record r);
    std::vector<Record> records() const;
    // Where the log lines go (nil: standard error).
    void setRecordLog(std::function<void(const std::string&)> sink);

    // The sandbox's clock (seconds since 1970): the system's clock plus what a test advanced it
    // by. One-time codes expire and records are stamped on it.
    double now() const;
    void advanceClock(double seconds);

    // Waits up to `seconds` (real time) unless the server stops first; true when it stopped.
    bool waitUnlessStopped(double seconds);

    // The files made at build time.
    static String caCertificatePath();
    static String caKeyPath();
    static String certificatePath(Certificate c);
    static String privateKeyPath(Certificate c);
    // Base64 SHA-256 of the certificate's SubjectPublicKeyInfo.
    static String publicKeyPin(Certificate c);
    // The account server's 1024-bit login certificate (signed by the test CA; PEM and DER),
    // its private key, the same key expired (2020) and self-signed, and its key's pin.
    static String loginCertificatePath();
    static String loginCertificateDerPath();
    static String loginPrivateKeyPath();
    static String loginExpiredCertificatePath();
    static String loginSelfSignedCertificatePath();
    static String loginPublicKeyPin();

private:
    struct Route {
        String host;  // lower case; nil for any host
        String method;
        String path;
        Handler handler;
    };
    void addDefaultRoutes();
    void addRoute(const String& host, const String& method, const String& path, Handler handler);
    bool dispatch(const Request& req, Reply& out);
    void answer(const Request& req, httplib::Response& res);
    bool listen(httplib::Server& s, int wantedPort, int& port, std::thread& thread, bool plain);

    Options options_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::unique_ptr<httplib::Server> plainServer_;
    std::thread plainThread_;
    int plainPort_ = 0;
    std::vector<String> plainLog_;
    std::function<void(const Request&)> observer_;
    std::vector<TextMessage> carrierMessages_;
    std::vector<std::function<void(const TextMessage&)>> carrierListeners_;
    std::atomic<bool> running_{false};
    std::atomic<long> requests_{0};
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::vector<Route> routes_;
    std::vector<Record> records_;
    long lastSeq_ = 0;
    std::function<void(const std::string&)> recordLog_;
    double clockOffset_ = 0;
};

// JSON text of a value (UTF-8; invalid text is replaced); used for envelopes.
std::string toJson(const Value& v);

}  // namespace sandbox
