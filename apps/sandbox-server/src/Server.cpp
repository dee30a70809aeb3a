#include <sandbox/Server.h>
#include <sandbox/AccountPageRoutes.h>
#include <sandbox/AccountSmsCodeRoutes.h>
#include <sandbox/AccountWebLoginRoutes.h>
#include <sandbox/PageRoutes.h>
#include <sandbox/ResultRoutes.h>
#include <sandbox/ScriptPageRoutes.h>

#include <httplib.h>
#include <unicode/unistr.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include <px/base/Format.h>

using namespace px;

#ifndef PX_SANDBOX_CERT_DIR
#error "PX_SANDBOX_CERT_DIR must name the folder of the generated certificates"
#endif

namespace sandbox {

namespace {

bool iequals(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent-decoding of a form or query component into raw bytes ('+' is a space).
std::string percentDecode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < s.size() && hexDigit(s[i + 1]) >= 0 && hexDigit(s[i + 2]) >= 0) {
            out += char(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// Bytes in the given charset as UTF-8 text (unconvertible bytes become U+FFFD).
String decodeCharset(const std::string& bytes, const std::string& charset) {
    if (charset.empty() || iequals(charset, "utf-8") || iequals(charset, "utf8")) {
        String s = String::fromUtf8Bytes(bytes.data(), bytes.size());
        return s.isNil() ? String(std::string(bytes)) : s;
    }
    icu::UnicodeString u(bytes.data(), int32_t(bytes.size()), charset.c_str());
    std::string out;
    u.toUTF8String(out);
    return String(out);
}

std::vector<std::pair<std::string, std::string>> splitPairs(std::string_view s, char sep) {
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t pos = 0;
    while (pos <= s.size()) {
        std::size_t end = s.find(sep, pos);
        if (end == std::string_view::npos) end = s.size();
        std::string_view item = s.substr(pos, end - pos);
        if (!item.empty()) {
            std::size_t eq = item.find('=');
            if (eq == std::string_view::npos) out.emplace_back(std::string(item), std::string());
            else out.emplace_back(std::string(item.substr(0, eq)), std::string(item.substr(eq + 1)));
        }
        pos = end + 1;
    }
    return out;
}

std::string trimmed(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return std::string(s.substr(b, e - b));
}

// A parameter of a header value such as `charset` or `boundary`.
std::string headerParameter(const std::string& value, const std::string& name) {
    for (auto& [k, v] : splitPairs(value, ';')) {
        if (iequals(trimmed(k), name)) {
            std::string t = trimmed(v);
            if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
            return t;
        }
    }
    return {};
}

Request makeRequest(const httplib::Request& hr, std::string body,
                    const std::vector<httplib::MultipartFormData>* parts) {
    Request r;
    r.method = String(hr.method);
    r.path = String(hr.path);
    r.target = String(hr.target);
    {
        std::string host = hr.get_header_value("Host");
        if (!host.empty() && host.front() == '[') {
            host = host.substr(1, host.find(']') == std::string::npos ? std::string::npos : host.find(']') - 1);
        } else {
            host = host.substr(0, host.find(':'));
        }
        for (char& c : host) c = char(std::tolower(static_cast<unsigned char>(c)));
        r.host = String(host);
    }
    std::size_t q = hr.target.find('?');
    if (q != std::string::npos)
        for (auto& [k, v] : splitPairs(std::string_view(hr.target).substr(q + 1), '&'))
            r.query.emplace_back(decodeCharset(percentDecode(k), ""), decodeCharset(percentDecode(v), ""));
    std::string contentType;
    for (auto& [k, v] : hr.headers) {
        // The library records the socket's addresses as headers; they were never sent.
        if (iequals(k, "LOCAL_ADDR") || iequals(k, "LOCAL_PORT") || iequals(k, "REMOTE_ADDR") ||
            iequals(k, "REMOTE_PORT"))
            continue;
        r.headers.emplace_back(String(k), String(v));
        if (iequals(k, "Content-Type")) contentType = v;
        if (iequals(k, "Cookie"))
            for (auto& [ck, cv] : splitPairs(v, ';')) r.cookies.set(String(trimmed(ck)), String(trimmed(cv)));
    }
    r.charset = String(headerParameter(contentType, "charset"));
    std::string mime = trimmed(contentType.substr(0, contentType.find(';')));
    if (iequals(mime, "application/x-www-form-urlencoded")) {
        for (auto& [k, v] : splitPairs(body, '&'))
            r.form.set(decodeCharset(percentDecode(k), r.charset.utf8()),
                       decodeCharset(percentDecode(v), r.charset.utf8()));
    } else if (parts) {
        for (const auto& p : *parts) {
            if (!p.filename.empty()) {
                r.files.push_back(
                    {String(p.name), String(p.filename), String(p.content_type), Data::fromString(p.content)});
            } else {
                std::string partCharset = headerParameter(p.content_type, "charset");
                r.form.set(String(p.name),
                           decodeCharset(p.content, partCharset.empty() ? r.charset.utf8() : partCharset));
            }
        }
    }
    r.body = Data::fromString(body);
    return r;
}

nlohmann::ordered_json toJsonValue(const Value& v) {
    using K = Value::Kind;
    switch (v.kind()) {
    case K::Nil:
    case K::Null:
        return nullptr;
    case K::Bool:
        return v.boolValue();
    case K::Int:
        return v.integerValue();
    case K::Double:
        return v.doubleValue();
    case K::String:
        return v.string().utf8();
    case K::Data:
        return v.data().hexString().utf8();
    case K::Date:
        return v.date()->timeIntervalSince1970();
    case K::Array: {
        auto a = nlohmann::ordered_json::array();
        for (const Value& e : v.array()) a.push_back(toJsonValue(e));
        return a;
    }
    case K::Dictionary: {
        auto o = nlohmann::ordered_json::object();
        for (const auto& [k, e] : v.dictionary()) o[k.utf8()] = toJsonValue(e);
        return o;
    }
    case K::Object:
        if (v.isArray() || v.isDictionary()) return toJsonValue(v.isArray() ? Value(v.array()) : Value(v.dictionary()));
        return v.description().utf8();
    }
    return nullptr;
}

const char* certificateName(Certificate c) {
    switch (c) {
    case Certificate::Valid:
        return "server";
    case Certificate::Expired:
        return "expired";
    case Certificate::NotYetValid:
        return "notyetvalid";
    case Certificate::SelfSigned:
        return "selfsigned";
    }
    return "server";
}

}  // namespace

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string toJson(const Value& v) {
    return toJsonValue(v).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

String Request::header(const String& name) const {
    for (auto& [k, v] : headers)
        if (iequals(k.utf8(), name.utf8())) return v;
    return String();
}

String Request::queryValue(const String& name) const {
    for (auto& [k, v] : query)
        if (k == name) return v;
    return String();
}

String Request::param(const String& name) const {
    String f = form[name].string();
    return f.isNil() ? queryValue(name) : f;
}

Reply Reply::envelope(long ret, const String& msg, const Dictionary& content, int status) {
    Dictionary d;
    d.set("ret", Value(ret));
    d.set("msg", msg.isNil() ? Value(String("")) : Value(msg));
    d.set("content", Value(content));
    return json(Value(d), status);
}

Reply Reply::json(const Value& v, int status) {
    Reply r;
    r.status = status;
    r.body = Data::fromString(toJson(v));
    return r;
}

Reply Reply::text(const String& text, int status, const String& contentType) {
    Reply r;
    r.status = status;
    r.contentType = contentType;
    r.body = Data::fromString(text.utf8());
    return r;
}

Reply& Reply::addHeader(const String& name, const String& value) {
    headers.emplace_back(name, value);
    return *this;
}

Server::Server(Options options) : options_(options) {
    addDefaultRoutes();
    addPageRoutes(*this);
    addScriptPageRoutes(*this);
    addResultRoutes(*this);
    addAccountPageRoutes(*this);
    addAccountWebLoginRoutes(*this);
    addAccountSmsCodeRoutes(*this);
}

Server::~Server() { stop(); }

String Server::caCertificatePath() { return String(PX_SANDBOX_CERT_DIR "/ca.pem"); }
String Server::caKeyPath() { return String(PX_SANDBOX_CERT_DIR "/ca.key"); }
String Server::certificatePath(Certificate c) {
    return String(std::string(PX_SANDBOX_CERT_DIR "/") + certificateName(c) + ".pem");
}
String Server::privateKeyPath(Certificate c) {
    return String(c == Certificate::SelfSigned ? PX_SANDBOX_CERT_DIR "/selfsigned.key"
                                               : PX_SANDBOX_CERT_DIR "/server.key");
}
String Server::publicKeyPin(Certificate c) {
    std::string pin = readFile(c == Certificate::SelfSigned ? PX_SANDBOX_CERT_DIR "/selfsigned.pin"
                                                            : PX_SANDBOX_CERT_DIR "/server.pin");
    return String(trimmed(pin));
}

String Server::loginCertificatePath() { return String(PX_SANDBOX_CERT_DIR "/login.pem"); }
String Server::loginCertificateDerPath() { return String(PX_SANDBOX_CERT_DIR "/login.der"); }
String Server::loginPrivateKeyPath() { return String(PX_SANDBOX_CERT_DIR "/login.key"); }
String Server::loginExpiredCertificatePath() { return String(PX_SANDBOX_CERT_DIR "/login-expired.pem"); }
String Server::loginSelfSignedCertificatePath() { return String(PX_SANDBOX_CERT_DIR "/login-selfsigned.pem"); }
String Server::loginPublicKeyPin() { return String(trimmed(readFile(PX_SANDBOX_CERT_DIR "/login.pin"))); }

const std::vector<String>& Server::hostNames() {
    static const std::vector<String> names{kPassportHost, kMobileLoginHost, kPortraitHost,
                                           kStaticHost,   kStatisticsHost,  kPaymentHost};
    return names;
}

Dictionary Server::hostMap() const {
    Dictionary map;
    for (const String& name : hostNames()) {
        if (options_.scheme == Scheme::Https) {
            map.set(name + ":443", format("127.0.0.1:%d", port_));
            if (plainPort_) map.set(name + ":80", format("127.0.0.1:%d", plainPort_));
        } else {
            map.set(name + ":80", format("127.0.0.1:%d", port_));
        }
    }
    return map;
}

String Server::plainBaseURL() const { return plainPort_ ? format("http://127.0.0.1:%d", plainPort_) : String(); }

std::vector<Server::TextMessage> Server::carrierMessages() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return carrierMessages_;
}

void Server::addCarrierListener(std::function<void(const TextMessage&)> listener) {
    std::lock_guard<std::mutex> lock(mutex_);
    carrierListeners_.push_back(std::move(listener));
}

std::vector<String> Server::plainRequestLog() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return plainLog_;
}

String Server::baseURL() const {
    return format("%s://127.0.0.1:%d", options_.scheme == Scheme::Https ? "https" : "http", port_);
}

void Server::route(const String& method, const String& path, Handler handler) {
    addRoute(String(), method, path, std::move(handler));
}

void Server::routeForHost(const String& host, const String& method, const String& path, Handler handler) {
    addRoute(host.lowercaseString(), method, path, std::move(handler));
}

void Server::addRoute(const String& host, const String& method, const String& path, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& r : routes_) {
        if (r.host == host && r.method == method && r.path == path) {
            r.handler = std::move(handler);
            return;
        }
    }
    routes_.push_back({host, method, path, std::move(handler)});
}

bool Server::waitUnlessStopped(double seconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    return stopped_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_; });
}

void Server::setRequestObserver(std::function<void(const Request&)> observer) {
    std::lock_guard<std::mutex> lock(mutex_);
    observer_ = std::move(observer);
}

bool Server::dispatch(const Request& req, Reply& out) {
    Handler h;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Routes bound to the request's host first, then those for any host; in each, an exact
        // method before "*".
        for (bool hostBound : {true, false}) {
            for (auto& r : routes_) {
                if (r.path != req.path) continue;
                if (hostBound ? r.host != req.host : !r.host.isNil()) continue;
                if (r.method == "*" || r.method == req.method || (req.method == "HEAD" && r.method == "GET")) {
                    h = r.handler;
                    if (r.method != "*") break;
                }
            }
            if (h) break;
        }
    }
    if (!h) return false;
    ++requests_;
    out = h(req);
    return true;
}

bool Server::start() {
    if (running_) return true;
    if (options_.scheme == Scheme::Https) {
        std::string cert = certificatePath(options_.certificate).utf8();
        std::string key = privateKeyPath(options_.certificate).utf8();
        std::string ca = caCertificatePath().utf8();
        server_ = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str(),
                                                       options_.requireClientCertificate ? ca.c_str() : nullptr);
        if (!static_cast<httplib::SSLServer*>(server_.get())->is_valid()) {
            server_.reset();
            return false;
        }
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = false;
        plainLog_.clear();
        carrierMessages_.clear();
    }
    requests_ = 0;
    if (!listen(*server_, options_.port, port_, thread_, false)) {
        server_.reset();
        return false;
    }
    if (options_.plainListener && options_.scheme == Scheme::Https) {
        plainServer_ = std::make_unique<httplib::Server>();
        if (!listen(*plainServer_, 0, plainPort_, plainThread_, true)) {
            plainServer_.reset();
            stop();
            return false;
        }
    }
    running_ = true;
    return true;
}

bool Server::listen(httplib::Server& server, int wantedPort, int& boundPort, std::thread& thread, bool plain) {
    server.new_task_queue = [] { return new httplib::ThreadPool(8); };
    server.set_keep_alive_timeout(1);
    // Answers go out at once (accepted sockets inherit TCP_NODELAY on Linux); without it the
    // library's separate header and body writes meet the client's delayed ACK.
    server.set_socket_options([](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    });

    auto record = [this, plain](const Request& req) {
        std::function<void(const Request&)> observer;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (plain) plainLog_.push_back(req.method + " " + req.host + " " + req.path);
            observer = observer_;
        }
        if (observer) observer(req);
    };
    auto simple = [this, record](const httplib::Request& hr, httplib::Response& res) {
        Request req = makeRequest(hr, hr.body, nullptr);
        req.server = this;
        record(req);
        answer(req, res);
    };
    auto withBody = [this, record](const httplib::Request& hr, httplib::Response& res,
                                   const httplib::ContentReader& reader) {
        std::string body;
        std::vector<httplib::MultipartFormData> parts;
        if (hr.is_multipart_form_data()) {
            // The library hands multipart bodies over part by part.
            reader(
                [&](const httplib::MultipartFormData& part) {
                    parts.push_back(part);
                    return true;
                },
                [&](const char* data, size_t n) {
                    parts.back().content.append(data, n);
                    return true;
                });
        } else {
            reader([&](const char* data, size_t n) {
                body.append(data, n);
                return true;
            });
        }
        Request req = makeRequest(hr, std::move(body), &parts);
        req.server = this;
        record(req);
        answer(req, res);
    };
    server.Get(".*", simple);
    server.Post(".*", withBody);
    server.Put(".*", withBody);
    server.Patch(".*", withBody);
    server.Delete(".*", withBody);
    server.Options(".*", simple);

    int port = wantedPort;
    if (port == 0) {
        port = server.bind_to_any_port("127.0.0.1");
        if (port <= 0) return false;
    } else if (!server.bind_to_port("127.0.0.1", port)) {
        return false;
    }
    boundPort = port;
    httplib::Server* s = &server;
    auto finished = std::make_shared<std::atomic<bool>>(false);
    thread = std::thread([s, finished] {
        s->listen_after_bind();
        *finished = true;
    });
    // stop() only reaches a listener that is running: wait until it accepts.
    while (!s->is_running() && !*finished) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (*finished) {
        thread.join();
        return false;
    }
    return true;
}

void Server::stop() {
    if (!server_) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
    if (plainServer_) {
        plainServer_->stop();
        if (plainThread_.joinable()) plainThread_.join();
        plainServer_.reset();
    }
    plainPort_ = 0;
    running_ = false;
}

void Server::answer(const Request& req, httplib::Response& res) {
    Reply reply;
    if (!dispatch(req, reply)) reply = Reply::envelope(-1, "not found", {}, 404);
    res.status = reply.status;
    for (auto& [k, v] : reply.headers) res.headers.emplace(k.utf8(), v.utf8());
    if (reply.dropConnection) {
        res.set_content_provider(64, reply.contentType.utf8(),
                                 [](size_t, size_t, httplib::DataSink&) { return false; });
        return;
    }
    if (req.path == "/stream" && reply.status == 200) {
        // Chunked transfer: one chunk of `size` bytes at a time.
        auto all = std::make_shared<std::string>(reply.body.toStdString());
        std::size_t size = std::size_t(std::max(1, req.queryValue("size").intValue()));
        // A slow network: `interval` seconds between chunks.
        double interval = std::max(0.0, req.queryValue("interval").doubleValue());
        res.set_chunked_content_provider(reply.contentType.utf8(),
                                         [this, all, size, interval](size_t offset, httplib::DataSink& sink) {
                                             if (offset > 0 && interval > 0 && waitUnlessStopped(interval))
                                                 return false;
                                             if (offset >= all->size()) {
                                                 sink.done();
                                                 return true;
                                             }
                                             std::size_t n = std::min(size, all->size() - offset);
                                             return sink.write(all->data() + offset, n);
                                         });
        return;
    }
    res.set_content(reply.body.toStdString(), reply.contentType.utf8().c_str());
}

Dictionary Record::toDictionary() const {
    return Dictionary{{"seq", seq},       {"time", time},   {"what", what},         {"who", who},  {"amount", amount},
                      {"method", method}, {"order", order}, {"merchant", merchant}, {"card", card}};
}

void recordLogin(const Request& request, const String& uid, const char* method) {
    if (!request.server) return;
    Record r;
    r.what = "login";
    r.who = uid;
    r.method = method;
    request.server->record(r);
}

Record Server::record(Record r) {
    std::function<void(const std::string&)> sink;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        r.seq = ++lastSeq_;
        r.time =
            std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() + clockOffset_;
        records_.push_back(r);
        if (records_.size() > kKeptRecords) records_.erase(records_.begin());
        sink = recordLog_;
    }
    const std::string line = "sandbox record: " + toJson(r.toDictionary());
    if (sink) sink(line);
    else std::fprintf(stderr, "%s\n", line.c_str());
    return r;
}

std::vector<Record> Server::records() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return records_;
}

void Server::setRecordLog(std::function<void(const std::string&)> sink) {
    std::lock_guard<std::mutex> lock(mutex_);
    recordLog_ = std::move(sink);
}

double Server::now() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() + clockOffset_;
}

void Server::advanceClock(double seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    clockOffset_ += seconds;
}

void Server::addDefaultRoutes() {
    route("GET", "/_sandbox/records", [this](const Request& req) {
        const String what = req.queryValue("what");
        const long since = req.queryValue("since").isNil() ? 0 : long(req.queryValue("since").longLongValue());
        Array list;
        for (const Record& r : records())
            if (r.seq > since && (what.isEmpty() || r.what == what)) list.addObject(r.toDictionary());
        return Reply::json(Dictionary{{"records", list}});
    });
    route("GET", "/health", [](const Request&) { return Reply::envelope(0, "ok", {{"status", "up"}}); });

    route("*", "/echo", [](const Request& r) {
        Dictionary query, headers, files;
        for (auto& [k, v] : r.query) query.set(k, v);
        for (auto& [k, v] : r.headers) {
            String prev = headers[k.lowercaseString()].string();
            headers.set(k.lowercaseString(), prev.isNil() ? v : prev + ", " + v);
        }
        for (auto& f : r.files)
            files.set(f.name, Dictionary{{"filename", f.filename},
                                         {"content_type", f.contentType},
                                         {"size", Value(f.content.length())},
                                         {"content_hex", f.content.hexString()}});
        Dictionary content{{"method", r.method},   {"path", r.path},       {"query", query},
                           {"form", r.form},       {"files", files},       {"headers", headers},
                           {"cookies", r.cookies}, {"charset", r.charset}, {"body_hex", r.body.hexString()}};
        return Reply::envelope(0, "ok", content);
    });

    route("GET", "/cookies/set", [](const Request& r) {
        Reply reply = Reply::envelope(0, "ok");
        for (auto& [k, v] : r.query) reply.setCookie(k + "=" + v + "; Path=/");
        return reply;
    });

    route("GET", "/redirect", [](const Request& r) {
        int status = r.queryValue("status").isNil() ? 302 : r.queryValue("status").intValue();
        String to = r.queryValue("to");
        Reply reply = Reply::envelope(0, "moved", {}, status);
        reply.addHeader("Location", to.isNil() ? String("/echo") : to);
        String cookie = r.queryValue("cookie");
        if (!cookie.isNil()) reply.setCookie(cookie + "; Path=/");
        return reply;
    });

    route("*", "/slow", [this](const Request& r) {
        double delay = r.queryValue("delay").doubleValue();
        bool stopped = waitUnlessStopped(delay);
        return Reply::envelope(0, stopped ? "stopped" : "slow", {{"delay", delay}});
    });

    route("GET", "/status", [](const Request& r) {
        int code = r.queryValue("code").intValue();
        if (code < 100 || code > 599) code = 500;
        return Reply::envelope(-1, format("status %d", code), {}, code);
    });

    route("GET", "/malformed", [](const Request&) {
        Reply reply;
        reply.body = Data::fromString("{\"ret\": 0, \"msg\": \"ok\", \"content\": {\"a\": ");
        return reply;
    });

    route("POST", "/carrier/sms", [this](const Request& r) {
        TextMessage m{r.param("from"), {}, r.param("body")};
        if (m.from.isEmpty() || m.body.isNil()) return Reply::envelope(-1, "from and body are required", {}, 400);
        for (const String& to : r.param("to").componentsSeparatedByString(","))
            if (!to.trim().isEmpty()) m.recipients.push_back(to.trim());
        if (m.recipients.empty()) return Reply::envelope(-1, "no recipient", {}, 400);
        std::vector<std::function<void(const TextMessage&)>> listeners;
        long count = 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            carrierMessages_.push_back(m);
            count = long(carrierMessages_.size());
            listeners = carrierListeners_;
        }
        for (const auto& listener : listeners) listener(m);
        return Reply::envelope(0, "ok", {{"count", Value(count)}});
    });

    route("GET", "/stream", [](const Request& r) {
        int chunks = std::max(1, r.queryValue("chunks").intValue());
        int size = std::max(1, r.queryValue("size").intValue());
        std::string body;
        for (int i = 0; i < chunks; ++i) body.append(std::size_t(size), char('a' + i % 26));
        Reply reply;
        reply.contentType = "application/octet-stream";
        reply.body = Data::fromString(body);
        return reply;
    });
}

}  // namespace sandbox
