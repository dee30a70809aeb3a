#include <px/net/HTTPClient.h>

#include <string>

#include <px/base/URL.h>
#include <px/dispatch/OperationQueue.h>
#include <px/net/Errors.h>
#include <px/system/Session.h>

#include "UrlParts.h"

namespace px::net {

void ConnectionDelegate::didReceiveResponse(const DataTaskRef&, const HTTPURLResponseRef&) {}
void ConnectionDelegate::didReceiveData(const DataTaskRef&, const Data&) {}
void ConnectionDelegate::didFinishLoading(const DataTaskRef&) {}
void ConnectionDelegate::didFailWithError(const DataTaskRef&, const ErrorRef&) {}

struct DataTask::Impl {
    Cancellation cancellation;
    std::mutex mutex;
    HTTPURLResponseRef response;
};

void DataTask::cancel() {
    State expected = State::Running;
    if (state_.compare_exchange_strong(expected, State::Canceling)) impl_->cancellation.cancel();
}

HTTPURLResponseRef DataTask::response() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->response;
}

String DataTask::className() const { return "NSURLSessionDataTask"; }

namespace {

struct Outcome {
    HTTPURLResponseRef response;
    Data data;
    ErrorRef error;
};

bool isRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

constexpr int kMaxRedirects = 16;

storage::CookieStorageRef cookiesOf(const HTTPClient::Configuration& c) {
    if (c.cookies) return c.cookies;
    if (system::Session::current()) return storage::CookieStorage::sharedHTTPCookieStorage();
    static storage::CookieStorageRef process = storage::CookieStorage::create(String());
    return process;
}

// Collects one hop: stores cookies, holds back redirect bodies, hands the final response on.
class HopSink : public TransportSink {
public:
    HopSink(const String& url, bool followRedirects, const storage::CookieStorageRef& cookies,
            std::function<void(const HTTPURLResponseRef&)> onResponse, std::function<void(const Data&)> onData)
        : url_(url), follow_(followRedirects), cookies_(cookies), onResponse_(std::move(onResponse)),
          onData_(std::move(onData)) {}

    void onResponse(const TransportResponse& head) override {
        head_ = head;
        gotHead_ = true;
        if (cookies_) {
            Array lines;
            for (auto& [k, v] : head.headers)
                if (detail::iequals(k.utf8(), "Set-Cookie")) lines.addObject(v);
            if (!lines.isEmpty()) cookies_->setCookiesFromResponseHeaderFields(Dictionary{{"Set-Cookie", lines}}, url_);
        }
        if (follow_ && isRedirect(head.statusCode) && !head.redirectURL.isEmpty()) {
            redirect_ = true;
            return;
        }
        response_ = HTTPURLResponse::create(url_, head.statusCode, head.headers);
        if (onResponse_) onResponse_(response_);
    }
    void onData(const uint8_t* bytes, std::size_t length) override {
        if (redirect_) return;
        if (onData_) onData_(Data(bytes, length));
    }

    bool gotHead_ = false;
    bool redirect_ = false;
    TransportResponse head_;
    HTTPURLResponseRef response_;

private:
    String url_;
    bool follow_;
    storage::CookieStorageRef cookies_;
    std::function<void(const HTTPURLResponseRef&)> onResponse_;
    std::function<void(const Data&)> onData_;
};

}  // namespace

struct HTTPClient::Exchange {
    // Streaming: called on the running thread as the response and the chunks arrive.
    std::function<void(const HTTPURLResponseRef&)> onResponse;
    std::function<void(const Data&)> onData;
    bool collectBody = true;
};

namespace {

// Scheme, host and port (the scheme's default when none is written) of two URL texts agree.
bool sameOrigin(const String& a, const String& b) {
    auto origin = [](const String& text) {
        auto u = px::URL::URLWithString(text);
        if (!u) return std::string();
        const std::string scheme = detail::lower(u->scheme().utf8());
        long port = u->port() ? *u->port() : (scheme == "https" ? 443 : scheme == "http" ? 80 : -1);
        return scheme + "://" + detail::lower(u->host().utf8()) + ":" + std::to_string(port);
    };
    const std::string oa = origin(a);
    return !oa.empty() && oa == origin(b);
}

Outcome run(const HTTPClient::Configuration& config, const URLRequestRef& request, DataTask::Impl& task,
            HTTPClient::Exchange& exchange) {
    Outcome out;
    String url = request->url();
    ReachabilityRef reach = config.reachability ? config.reachability : Reachability::shared();
    if (!reach->isReachable()) {
        out.error = makeURLError(URLErrorNotConnectedToInternet, url);
        return out;
    }
    TransportRef transport = config.transport ? config.transport : Transport::curl();
    TrustStoreRef trust = config.trustStore ? config.trustStore : TrustStore::shared();
    HostMapRef hosts = config.hostMap ? config.hostMap : HostMap::shared();
    storage::CookieStorageRef cookies = request->HTTPShouldHandleCookies() ? cookiesOf(config) : nullptr;

    String method = request->HTTPMethod();
    Data body = request->HTTPBody();
    std::vector<std::pair<String, String>> headers = request->headerFields();
    bool explicitCookie = !request->valueForHTTPHeaderField("Cookie").isNil();
    Data collected = Data::empty();
    // One deadline for the whole request, redirects included.
    const double timeout = request->timeoutInterval();
    const double deadline = timeout > 0 ? steadyClockSeconds() + timeout : 0;

    for (int hop = 0;; ++hop) {
        TransportRequest tr;
        tr.url = url;
        tr.method = method;
        tr.headers = headers;
        tr.body = body;
        tr.timeoutInterval = timeout;
        tr.deadline = deadline;
        tr.maxBodyLength = config.maximumResponseLength;
        tr.extraCAFiles = trust->certificateAuthorityFiles();
        tr.pinnedKeys = trust->pinnedPublicKeys(String(detail::hostOf(url.utf8())));
        if (auto u = px::URL::URLWithString(url)) {
            const std::string scheme = detail::lower(u->scheme().utf8());
            int port = u->port() ? int(*u->port()) : (scheme == "https" ? 443 : 80);
            HostMap::Target target = hosts->targetFor(String(detail::hostOf(url.utf8())), port);
            if (target.isMapped()) {
                tr.connectAddress = target.address;
                tr.connectPort = target.port;
            }
        }
        if (cookies && !explicitCookie) {
            String c = cookies->requestHeaderFieldsForURL(url)["Cookie"].string();
            if (!c.isEmpty()) tr.headers.emplace_back("Cookie", c);
        }
        HopSink sink(
            url, true, cookies,
            [&](const HTTPURLResponseRef& r) {
                {
                    std::lock_guard<std::mutex> lock(task.mutex);
                    task.response = r;
                }
                if (exchange.onResponse) exchange.onResponse(r);
            },
            [&](const Data& d) {
                if (exchange.collectBody) collected.appendData(d);
                if (exchange.onData) exchange.onData(d);
            });
        ErrorRef err = transport->perform(tr, sink, task.cancellation);
        if (err) {
            out.error = err;
            return out;
        }
        if (!sink.redirect_) {
            out.response = sink.response_;
            if (!out.response) {
                out.error = makeURLError(URLErrorBadServerResponse, url);
                return out;
            }
            out.data = collected;
            return out;
        }
        if (hop + 1 > kMaxRedirects) {
            out.error = makeURLError(URLErrorHTTPTooManyRedirects, url);
            return out;
        }
        long status = sink.head_.statusCode;
        const String from = url;
        url = sink.head_.redirectURL;
        // A redirect never lowers the scheme: what was asked over TLS never goes out in the clear.
        if (detail::lower(detail::schemeOf(from.utf8())) == "https" &&
            detail::lower(detail::schemeOf(url.utf8())) != "https") {
            out.error = makeURLError(URLErrorAppTransportSecurityRequiresSecureConnection, url, 0, 0,
                                     String("redirect from https to another scheme refused"));
            return out;
        }
        if (!sameOrigin(from, url)) {
            // The caller's own credentials stay with the origin they were given for; cookies of
            // the storage for the new address go instead.
            std::erase_if(headers, [](const std::pair<String, String>& h) {
                return detail::iequals(h.first.utf8(), "Cookie") || detail::iequals(h.first.utf8(), "Authorization");
            });
            explicitCookie = false;
        }
        if (status == 303 || ((status == 301 || status == 302) && method == "POST")) {
            if (method != "HEAD") method = "GET";
            body = Data();
            std::erase_if(headers, [](const std::pair<String, String>& h) {
                return detail::iequals(h.first.utf8(), "Content-Type") ||
                       detail::iequals(h.first.utf8(), "Content-Length");
            });
        }
        if (task.cancellation.isCancelled()) {
            out.error = makeURLError(URLErrorCancelled, url);
            return out;
        }
    }
}

}  // namespace

std::shared_ptr<HTTPClient> HTTPClient::create(Configuration configuration) {
    std::shared_ptr<HTTPClient> c(new HTTPClient());
    c->config_ = std::move(configuration);
    return c;
}

std::shared_ptr<HTTPClient> HTTPClient::create() { return create(Configuration{}); }

std::shared_ptr<HTTPClient> HTTPClient::shared() {
    if (system::Session::current()) return system::session().singleton<HTTPClient>();
    static std::shared_ptr<HTTPClient> process = create();
    return process;
}

String HTTPClient::className() const { return "PXHTTPClient"; }

namespace {

DataTaskRef makeTask() {
    struct Maker : DataTask {};
    auto t = std::make_shared<Maker>();
    return t;
}

}  // namespace

DataTaskRef HTTPClient::start(const URLRequestRef& request, std::shared_ptr<Exchange>) {
    DataTaskRef task = makeTask();
    task->request_ = request ? request->copy() : URLRequest::create(String());
    task->impl_ = std::make_shared<DataTask::Impl>();
    return task;
}

DataTaskRef HTTPClient::sendAsynchronousRequest(const URLRequestRef& request, const dispatch::QueueRef& queue,
                                                CompletionHandler completion) {
    DataTaskRef task = start(request, nullptr);
    dispatch::QueueRef q = queue ? queue : dispatch::Queue::main();
    auto self = this->self<HTTPClient>();
    dispatch::Queue::global()->async([self, task, q, completion = std::move(completion)] {
        Exchange ex;
        Outcome o = run(self->config_, task->request_, *task->impl_, ex);
        task->state_ = DataTask::State::Completed;
        if (completion) q->async([completion, o] { completion(o.response, o.data, o.error); });
    });
    return task;
}

DataTaskRef HTTPClient::sendAsynchronousRequest(const URLRequestRef& request, const dispatch::OperationQueueRef& queue,
                                                CompletionHandler completion) {
    DataTaskRef task = start(request, nullptr);
    dispatch::OperationQueueRef q = queue ? queue : dispatch::OperationQueue::mainQueue();
    auto self = this->self<HTTPClient>();
    dispatch::Queue::global()->async([self, task, q, completion = std::move(completion)] {
        Exchange ex;
        Outcome o = run(self->config_, task->request_, *task->impl_, ex);
        task->state_ = DataTask::State::Completed;
        // The exchange's thread is free now: the completion runs on it when the queue has room.
        if (completion) q->addOperationAsLastStep([completion, o] { completion(o.response, o.data, o.error); });
    });
    return task;
}

Data HTTPClient::sendSynchronousRequest(const URLRequestRef& request, HTTPURLResponseRef* response, ErrorRef* error) {
    DataTaskRef task = start(request, nullptr);
    Exchange ex;
    Outcome o = run(config_, task->request_, *task->impl_, ex);
    task->state_ = DataTask::State::Completed;
    if (response) *response = o.response;
    if (error) *error = o.error;
    return o.error ? Data() : o.data;
}

DataTaskRef HTTPClient::startConnection(const URLRequestRef& request, std::shared_ptr<ConnectionDelegate> delegate,
                                        const dispatch::QueueRef& delegateQueue) {
    DataTaskRef task = start(request, nullptr);
    dispatch::QueueRef q = delegateQueue ? delegateQueue : dispatch::Queue::main();
    auto self = this->self<HTTPClient>();
    dispatch::Queue::global()->async([self, task, q, delegate] {
        Exchange ex;
        ex.collectBody = false;
        std::weak_ptr<DataTask> weak = task;
        // Messages after a cancel are dropped; the last message then says -999.
        ex.onResponse = [q, delegate, weak](const HTTPURLResponseRef& r) {
            q->async([delegate, weak, r] {
                auto t = weak.lock();
                if (t && t->state() != DataTask::State::Canceling && delegate) delegate->didReceiveResponse(t, r);
            });
        };
        ex.onData = [q, delegate, weak](const Data& d) {
            q->async([delegate, weak, d] {
                auto t = weak.lock();
                if (t && t->state() != DataTask::State::Canceling && delegate) delegate->didReceiveData(t, d);
            });
        };
        Outcome o = run(self->config_, task->request_, *task->impl_, ex);
        q->async([task, delegate, o] {
            task->state_ = DataTask::State::Completed;
            if (!delegate) return;
            if (o.error) delegate->didFailWithError(task, o.error);
            else delegate->didFinishLoading(task);
        });
    });
    return task;
}

}  // namespace px::net
