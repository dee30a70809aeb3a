#include <atomic>
#include <chrono>
#include <vector>

#include <px/base/Encoding.h>
#include <px/base/Format.h>
#include <px/dispatch/Clock.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/dispatch/OperationQueue.h>
#include <px/net/FormData.h>
#include <px/storage/CookieStorage.h>

#include "NetTestSupport.h"

using namespace px;
using namespace px::net;
using nettest::NetTest;
using nettest::Result;

namespace {

double realNow() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

class HTTPClientTest : public NetTest {};

TEST_F(HTTPClientTest, SyncGetGivesEnvelopeAndResponseHead) {
    Result r = get("/health");
    ASSERT_EQ(r.error, nullptr) << r.error->description();
    ASSERT_NE(r.response, nullptr);
    EXPECT_EQ(r.response->statusCode(), 200);
    EXPECT_EQ(r.response->url(), url("/health"));
    EXPECT_EQ(r.response->MIMEType(), "application/json");
    EXPECT_EQ(r.response->textEncodingName(), "utf-8");
    EXPECT_EQ(r.response->valueForHTTPHeaderField("content-TYPE"), r.response->valueForHTTPHeaderField("Content-Type"));
    EXPECT_EQ(r.response->expectedContentLength(), (long long)r.data.length());
    Value v = NetTest::json(r.data);
    EXPECT_EQ(v["ret"].intValue(), 0);
    EXPECT_EQ(v["content"]["status"].string(), "up");
}

TEST_F(HTTPClientTest, HTTPStatusesAndUnreadableBodiesAreResponsesNotErrors) {
    struct Case {
        const char* path;
        long status;
    } cases[] = {{"/status?code=404", 404}, {"/status?code=500", 500}, {"/malformed", 200}, {"/nowhere", 404}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        Result r = get(c.path);
        EXPECT_EQ(r.error, nullptr);
        ASSERT_NE(r.response, nullptr);
        EXPECT_EQ(r.response->statusCode(), c.status);
        EXPECT_FALSE(r.data.isNil());
    }
    EXPECT_TRUE(NetTest::json(get("/malformed").data).isNil());
}

TEST_F(HTTPClientTest, AsyncCompletionRunsOnTheChosenQueue) {
    std::atomic<bool> onMain{false};
    auto r = std::make_shared<Result>();
    client()->sendAsynchronousRequest(URLRequest::create(url("/health")), dispatch::QueueRef(),
                                      [&, r](const HTTPURLResponseRef& resp, const Data&, const ErrorRef&) {
                                          onMain = dispatch::isMainThread();
                                          r->response = resp;
                                          r->done = true;
                                      });
    ASSERT_TRUE(runUntil([r] { return r->done; }, 20));
    EXPECT_TRUE(onMain);
    EXPECT_EQ(r->response->statusCode(), 200);

    auto serial = dispatch::Queue::createSerial("net.test.completion");
    std::atomic<bool> done{false};
    String label;
    client()->sendAsynchronousRequest(URLRequest::create(url("/health")), serial,
                                      [&](const HTTPURLResponseRef&, const Data&, const ErrorRef&) {
                                          label = dispatch::Queue::currentLabel();
                                          done = true;
                                      });
    ASSERT_TRUE(runUntil([&] { return done.load(); }, 20));
    EXPECT_EQ(label, "net.test.completion");

    auto ops = dispatch::OperationQueue::create();
    std::atomic<bool> opDone{false};
    client()->sendAsynchronousRequest(
        URLRequest::create(url("/health")), ops,
        [&](const HTTPURLResponseRef& resp, const Data&, const ErrorRef& e) { opDone = resp && !e; });
    ASSERT_TRUE(runUntil([&] { return opDone.load(); }, 20));
}

TEST_F(HTTPClientTest, MethodsHeadersAndBodiesReachTheServer) {
    struct Case {
        const char* method;
        const char* body;
    } cases[] = {{"POST", "a=1"}, {"PUT", "{\"k\":1}"}, {"DELETE", ""}, {"PATCH", "x"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.method);
        auto req = URLRequest::create(url("/echo?q=%E4%BD%A0"));
        req->setHTTPMethod(c.method);
        req->setHTTPBody(Data::fromString(c.body));
        req->setValueForHTTPHeaderField("text/plain", "Content-Type");
        req->setValueForHTTPHeaderField("yes", "X-Custom-Field");
        Result r = sync(req);
        ASSERT_EQ(r.error, nullptr);
        Value content = NetTest::content(r);
        EXPECT_EQ(content["method"].string(), c.method);
        EXPECT_EQ(content["query"]["q"].string(), "你");
        EXPECT_EQ(content["headers"]["x-custom-field"].string(), "yes");
        EXPECT_EQ(content["body_hex"].string(), Data::fromString(c.body).hexString());
    }

    auto head = URLRequest::create(url("/health"));
    head->setHTTPMethod("head");
    Result h = sync(head);
    ASSERT_EQ(h.error, nullptr);
    EXPECT_EQ(h.response->statusCode(), 200);
    EXPECT_TRUE(h.data.isEmpty());
    EXPECT_GT(h.response->expectedContentLength(), 0);
}

TEST_F(HTTPClientTest, GB18030FormBodyArrivesByteExact) {
    auto req = URLRequest::create(url("/echo"));
    req->setHTTPMethod("POST");
    ASSERT_TRUE(req->setURLEncodedFormBody({{"name", "张三"}, {"memo", "a b&c=d~"}}, StringEncoding::GB18030));
    Result r = sync(req);
    ASSERT_EQ(r.error, nullptr);
    Value content = NetTest::content(r);
    EXPECT_EQ(content["body_hex"].string(), Data::fromString("name=%D5%C5%C8%FD&memo=a%20b%26c%3Dd%7E").hexString());
    EXPECT_EQ(content["charset"].string(), "GB18030");
    EXPECT_EQ(content["form"]["name"].string(), "张三");
    EXPECT_EQ(content["form"]["memo"].string(), "a b&c=d~");
}

TEST_F(HTTPClientTest, MultipartPartsArriveByteExact) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(uint8_t(i));
    bytes.insert(bytes.end(), {'\r', '\n', '-', '-'});
    MultipartFormData form("5YOCdOoiQx");
    form.addTextPart("title", "价格 100");
    form.addTextPart("empty", "");
    form.addFilePart("file", "photo.jpg", "image/jpeg", Data(bytes));
    auto req = URLRequest::create(url("/echo"));
    req->setHTTPMethod("POST");
    ASSERT_TRUE(req->setMultipartFormBody(form));
    EXPECT_EQ(req->valueForHTTPHeaderField("Content-Type"), "multipart/form-data; charset=utf-8; boundary=5YOCdOoiQx");
    Result r = sync(req);
    ASSERT_EQ(r.error, nullptr);
    Value content = NetTest::content(r);
    EXPECT_EQ(content["form"]["title"].string(), "价格 100");
    EXPECT_EQ(content["form"]["empty"].string(), "");
    Value file = content["files"]["file"];
    EXPECT_EQ(file["filename"].string(), "photo.jpg");
    EXPECT_EQ(file["content_type"].string(), "image/jpeg");
    EXPECT_EQ(file["content_hex"].string(), Data(bytes).hexString());
}

TEST_F(HTTPClientTest, CookiesRoundTripThroughTheStorage) {
    auto jar = storage::CookieStorage::sharedHTTPCookieStorage();
    ASSERT_EQ(get("/cookies/set?sid=abc&lang=zh").error, nullptr);
    auto stored = jar->cookiesForURL(url("/"));
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0]->name(), "sid");
    EXPECT_EQ(stored[0]->value(), "abc");

    Value cookies = NetTest::content(get("/echo"))["cookies"];
    EXPECT_EQ(cookies["sid"].string(), "abc");
    EXPECT_EQ(cookies["lang"].string(), "zh");

    // Without cookie handling nothing is sent and nothing is stored.
    auto plain = URLRequest::create(url("/cookies/set?other=1"));
    plain->setHTTPShouldHandleCookies(false);
    ASSERT_EQ(sync(plain).error, nullptr);
    EXPECT_EQ(jar->cookiesForURL(url("/")).size(), 2u);
    auto echo = URLRequest::create(url("/echo"));
    echo->setHTTPShouldHandleCookies(false);
    EXPECT_TRUE(NetTest::content(sync(echo))["cookies"].dictionary().isEmpty());

    // An explicit Cookie field wins over the storage.
    auto own = URLRequest::create(url("/echo"));
    own->setValueForHTTPHeaderField("mine=1", "Cookie");
    Value ownCookies = NetTest::content(sync(own))["cookies"];
    EXPECT_EQ(ownCookies.count(), 1u);
    EXPECT_EQ(ownCookies["mine"].string(), "1");
}

TEST_F(HTTPClientTest, RedirectsAreFollowedWithCookies) {
    Result r = get("/redirect?to=/echo%3Fx%3D1&cookie=hop%3Dyes");
    ASSERT_EQ(r.error, nullptr);
    EXPECT_EQ(r.response->statusCode(), 200);
    EXPECT_EQ(r.response->url(), url("/echo?x=1"));
    Value content = NetTest::content(r);
    EXPECT_EQ(content["query"]["x"].string(), "1");
    EXPECT_EQ(content["cookies"]["hop"].string(), "yes");

    // 302 turns a POST into a GET without body; 307 keeps both.
    struct Case {
        int status;
        const char* method;
        const char* bodyHex;
    } cases[] = {{302, "GET", ""}, {303, "GET", ""}, {307, "POST", "613d31"}, {308, "POST", "613d31"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.status);
        auto req = URLRequest::create(url(format("/redirect?to=/echo&status=%d", c.status)));
        server().server().route("POST", "/redirect", [&](const sandbox::Request& in) {
            sandbox::Reply reply = sandbox::Reply::envelope(0, "moved", {}, in.queryValue("status").intValue());
            reply.addHeader("Location", in.queryValue("to"));
            return reply;
        });
        req->setHTTPMethod("POST");
        req->setHTTPBody(Data::fromString("a=1"));
        Value content = NetTest::content(sync(req));
        EXPECT_EQ(content["method"].string(), c.method);
        EXPECT_EQ(content["body_hex"].string(), c.bodyHex);
    }

    server().server().route("GET", "/loop", [](const sandbox::Request&) {
        return sandbox::Reply::envelope(0, "again", {}, 302).addHeader("Location", "/loop");
    });
    Result loop = get("/loop");
    ASSERT_NE(loop.error, nullptr);
    EXPECT_EQ(loop.error->code(), URLErrorHTTPTooManyRedirects);
}

TEST_F(HTTPClientTest, TimeOutIsMeasuredInRealTime) {
    auto req = URLRequest::create(url("/slow?delay=30"));
    req->setTimeoutInterval(0.3);
    double start = realNow();
    Result r = async(req);
    double took = realNow() - start;
    ASSERT_NE(r.error, nullptr);
    EXPECT_EQ(r.error->domain(), kURLErrorDomain);
    EXPECT_EQ(r.error->code(), URLErrorTimedOut);
    EXPECT_EQ(r.error->userInfo()[kErrorFailingURLStringKey].string(), url("/slow?delay=30"));
    EXPECT_EQ(r.error->localizedDescription(), "The request timed out.");
    EXPECT_EQ(r.response, nullptr);
    EXPECT_TRUE(r.data.isNil());
    EXPECT_GE(took, 0.25);
    EXPECT_LT(took, 10);
}

TEST_F(HTTPClientTest, CancelStopsARunningRequestWithMinus999) {
    auto r = std::make_shared<Result>();
    auto task =
        client()->sendAsynchronousRequest(URLRequest::create(url("/slow?delay=30")), dispatch::QueueRef(),
                                          [r](const HTTPURLResponseRef& resp, const Data& d, const ErrorRef& e) {
                                              r->response = resp;
                                              r->data = d;
                                              r->error = e;
                                              r->done = true;
                                          });
    ASSERT_TRUE(runUntil([&] { return server().server().requestCount() > 0; }, 20));
    double start = realNow();
    task->cancel();
    ASSERT_TRUE(runUntil([r] { return r->done; }, 20));
    EXPECT_LT(realNow() - start, 5);
    ASSERT_NE(r->error, nullptr);
    EXPECT_EQ(r->error->code(), URLErrorCancelled);
    EXPECT_EQ(task->state(), DataTask::State::Completed);
}

TEST_F(HTTPClientTest, NotReachableFailsWithoutTouchingTheNetwork) {
    auto reach = Reachability::shared();
    int notified = 0;
    bool onMain = false;
    auto token = dispatch::NotificationCenter::defaultCenter()->addObserver(
        kReachabilityChangedNotification, nullptr, nullptr, [&](const dispatch::Notification& n) {
            ++notified;
            onMain = dispatch::isMainThread();
            EXPECT_EQ(n.object, reach);
        });
    reach->setStatus(NetworkStatus::NotReachable);
    EXPECT_EQ(reach->flags(), 0u);
    ASSERT_TRUE(runUntil([&] { return notified == 1; }, 5));
    EXPECT_TRUE(onMain);

    Result sync = get("/health");
    Result asyncResult = async(URLRequest::create(url("/health")));
    for (Result* r : {&sync, &asyncResult}) {
        ASSERT_NE(r->error, nullptr);
        EXPECT_EQ(r->error->code(), URLErrorNotConnectedToInternet);
    }
    EXPECT_EQ(server().server().requestCount(), 0);

    reach->setStatus(NetworkStatus::ReachableViaWWAN);
    EXPECT_EQ(reach->flags(), uint32_t(kReachabilityFlagsReachable | kReachabilityFlagsIsWWAN));
    reach->setStatus(NetworkStatus::ReachableViaWWAN);  // no change, no notification
    ASSERT_TRUE(runUntil([&] { return notified == 2; }, 5));
    drain();
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(get("/health").error, nullptr);
    dispatch::NotificationCenter::defaultCenter()->removeObserver(token);
}

TEST_F(HTTPClientTest, TransportFailuresMapToPlatformCodes) {
    int port = server().port();
    server().stop();
    struct Case {
        String url;
        long code;
    } cases[] = {
        {format("https://127.0.0.1:%d/health", port), URLErrorCannotConnectToHost},
        {"ftp://127.0.0.1/file", URLErrorUnsupportedURL},
        {"not a url", URLErrorBadURL},
        {"https://", URLErrorBadURL},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.url.utf8());
        Result r = sync(URLRequest::create(c.url));
        ASSERT_NE(r.error, nullptr);
        EXPECT_EQ(r.error->domain(), kURLErrorDomain);
        EXPECT_EQ(r.error->code(), c.code);
        EXPECT_EQ(r.error->userInfo()[kErrorFailingURLStringKey].string(), c.url);
        EXPECT_FALSE(r.error->localizedDescription().isEmpty());
    }
}

TEST_F(HTTPClientTest, RequestInFlightHoldsTheMockClock) {
    ASSERT_TRUE(dispatch::Clock::isMock());
    bool timerFired = false;
    bool timerFiredBeforeAnswer = false;
    dispatch::Queue::main()->after(1.0, [&] { timerFired = true; });
    auto r = std::make_shared<Result>();
    client()->sendAsynchronousRequest(URLRequest::create(url("/slow?delay=0.3")), dispatch::QueueRef(),
                                      [&, r](const HTTPURLResponseRef& resp, const Data&, const ErrorRef& e) {
                                          timerFiredBeforeAnswer = timerFired;
                                          r->response = resp;
                                          r->error = e;
                                          r->done = true;
                                      });
    ASSERT_TRUE(runUntil([r] { return r->done; }, 20));
    EXPECT_EQ(r->error, nullptr);
    EXPECT_FALSE(timerFiredBeforeAnswer);
    EXPECT_TRUE(runUntil([&] { return timerFired; }, 5));
}

// Records the delegate messages in order.
class Recorder : public ConnectionDelegate {
public:
    void didReceiveResponse(const DataTaskRef&, const HTTPURLResponseRef& r) override {
        events.push_back("response");
        status = r->statusCode();
        mainThread = mainThread && dispatch::isMainThread();
    }
    void didReceiveData(const DataTaskRef&, const Data& d) override {
        if (events.empty() || events.back() != "data") events.push_back("data");
        bytes.appendData(d);
        mainThread = mainThread && dispatch::isMainThread();
    }
    void didFinishLoading(const DataTaskRef&) override {
        events.push_back("finish");
        done = true;
    }
    void didFailWithError(const DataTaskRef&, const ErrorRef& e) override {
        events.push_back("fail");
        error = e;
        done = true;
    }
    std::vector<std::string> events;
    Data bytes = Data::empty();
    long status = 0;
    ErrorRef error;
    bool done = false;
    bool mainThread = true;
};

TEST_F(HTTPClientTest, StreamingDelegateGetsResponseThenChunksThenFinish) {
    auto rec = std::make_shared<Recorder>();
    client()->startConnection(URLRequest::create(url("/stream?chunks=8&size=4096")), rec);
    ASSERT_TRUE(runUntil([&] { return rec->done; }, 20));
    EXPECT_EQ(rec->events, (std::vector<std::string>{"response", "data", "finish"}));
    EXPECT_EQ(rec->status, 200);
    ASSERT_EQ(rec->bytes.length(), 8u * 4096u);
    EXPECT_EQ(rec->bytes.bytes()[0], 'a');
    EXPECT_EQ(rec->bytes.bytes()[8 * 4096 - 1], 'h');
    EXPECT_TRUE(rec->mainThread);

    auto failing = std::make_shared<Recorder>();
    auto task = client()->startConnection(URLRequest::create(url("/slow?delay=30")), failing);
    ASSERT_TRUE(runUntil([&] { return server().server().requestCount() > 1; }, 20));
    task->cancel();
    ASSERT_TRUE(runUntil([&] { return failing->done; }, 20));
    EXPECT_EQ(failing->events, (std::vector<std::string>{"fail"}));
    EXPECT_EQ(failing->error->code(), URLErrorCancelled);
}

}  // namespace
