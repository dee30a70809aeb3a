#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include <px/base/Exception.h>
#include <px/net/Reachability.h>

#include "TulvanWalletRequestTestSupport.h"
#include "commonlogic/Utils/NetWork/TulvanWalletNetworkClient.h"

using namespace qxw;
using namespace qxw::testsupport;
using px::String;
using px::Value;

namespace {

class TulvanWalletNetworkClientTest : public WalletServerTest {
protected:
    TulvanWalletNetworkClientRef client() { return TulvanWalletNetworkClient::shareNetworkClient(); }

    std::shared_ptr<RequestOutcome> submit(const TulvanWalletRequestRef& request, std::vector<int>* order = nullptr,
                                           int tag = 0) {
        auto out = std::make_shared<RequestOutcome>();
        client()->getDataWithRequestSuccessBlockFailureBlock(
            request,
            [out, order, tag](const Value& answer) {
                out->successes++;
                out->answer = answer;
                out->onMain = out->onMain && px::dispatch::isMainThread();
                if (order) order->push_back(tag);
            },
            [out, order, tag](const px::ErrorRef& error) {
                out->failures++;
                out->error = error;
                out->onMain = out->onMain && px::dispatch::isMainThread();
                if (order) order->push_back(tag);
            });
        return out;
    }
    // Pumps until the client's queue has run everything submitted so far and the main queue
    // has delivered the results.
    void settle() {
        std::atomic<bool> idle{false};
        client()->requestQueue()->async([&idle] { px::dispatch::Queue::main()->async([&idle] { idle = true; }); });
        ASSERT_TRUE(runUntil([&] { return idle.load(); }, 60));
        drain();
    }
};

TEST_F(TulvanWalletNetworkClientTest, OneClientPerLaunchWithItsSerialQueue) {
    EXPECT_EQ(client(), TulvanWalletNetworkClient::shareNetworkClient());
    EXPECT_EQ(client()->requestQueue()->label(), "com.tulvan.wallet.tulvanCoreRequestQueue");
    EXPECT_EQ(client()->requestQueue()->kind(), px::dispatch::Queue::Kind::Serial);
    auto first = client();
    relaunch();
    EXPECT_NE(client(), first);
}

TEST_F(TulvanWalletNetworkClientTest, AnswersComeBackOnTheMainQueueInSubmissionOrder) {
    recordingRoute("POST", "/a", R"({"ret":"0","content":{"n":1}})");
    recordingRoute("POST", "/b", R"({"ret":"5003","msg":"b"})");
    recordingRoute("POST", "/c", R"({"ret":"0","content":{"n":3}})");
    std::vector<int> order;
    auto a = submit(TestRequest::create(url("/a")), &order, 1);
    auto b = submit(TestRequest::create(url("/b")), &order, 2);
    auto c = submit(TestRequest::create(url("/c")), &order, 3);
    EXPECT_FALSE(a->done());  // nothing is delivered before the main queue runs
    ASSERT_TRUE(runUntil([&] { return c->done(); }, 60));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(a->onMain && b->onMain && c->onMain);
    EXPECT_EQ(a->answer["content"]["n"].integerValue(), 1);
    EXPECT_EQ(b->failures, 1);
    // The login was read on the thread that submitted, never on the queue.
    EXPECT_FALSE(login_->askedOffMain());
    EXPECT_EQ(client()->recordedRequest(url("/a")), nullptr);
}

TEST_F(TulvanWalletNetworkClientTest, ASecondRequestForAURLInFlightIsDropped) {
    recordingRoute("POST", "/dup");
    auto first = submit(TestRequest::create(url("/dup"), 0, px::Dictionary{{"n", "1"}}));
    // Same URL, other parameters: still the same record.
    auto second = submit(TestRequest::create(url("/dup"), 0, px::Dictionary{{"n", "2"}}));
    auto noURL = submit(TestRequest::create(String()));
    settle();
    EXPECT_EQ(first->successes, 1);
    EXPECT_FALSE(second->done());
    EXPECT_FALSE(noURL->done());
    ASSERT_EQ(recorded().size(), 1u);
    EXPECT_EQ(recorded()[0].form["n"].string(), "1");

    // Once answered, the URL can be sent again.
    auto third = submit(TestRequest::create(url("/dup")));
    settle();
    EXPECT_EQ(third->successes, 1);
    EXPECT_EQ(recorded().size(), 2u);
}

TEST_F(TulvanWalletNetworkClientTest, ACancelledRequestCallsNothingAndLeavesItsSuccessorsRecord) {
    recordingRoute("POST", "/pay/cancel");
    auto old = TestRequest::create(url("/pay/cancel"));
    auto cancelled = submit(old);
    client()->cancelRequest(old);
    EXPECT_EQ(client()->recordedRequest(url("/pay/cancel")), nullptr);

    auto fresh = TestRequest::create(url("/pay/cancel"));
    auto next = submit(fresh);
    EXPECT_EQ(client()->recordedRequest(url("/pay/cancel")), fresh);
    // Cancelling the old request once more leaves its successor in flight: it is sent and its
    // answer block runs.
    client()->cancelRequest(old);
    EXPECT_EQ(client()->recordedRequest(url("/pay/cancel")), fresh);
    ASSERT_TRUE(runUntil([&] { return next->done(); }, 60));
    settle();
    EXPECT_FALSE(cancelled->done());
    EXPECT_EQ(next->successes, 1);
    // So does a cancel of a request that has already answered.
    auto third = submit(TestRequest::create(url("/pay/cancel")));
    client()->cancelRequest(fresh);
    ASSERT_TRUE(runUntil([&] { return third->done(); }, 60));
    EXPECT_EQ(third->successes, 1);

    // A throw-away request for the same URL frees the URL, as the user-info fetch does; the
    // request that was in flight then calls nothing.
    auto inFlight = submit(TestRequest::create(url("/pay/cancel")));
    client()->cancelRequest(TestRequest::create(url("/pay/cancel")));
    auto after = submit(TestRequest::create(url("/pay/cancel")));
    settle();
    EXPECT_FALSE(inFlight->done());
    EXPECT_EQ(after->successes, 1);

    auto a = submit(TestRequest::create(url("/pay/cancel")));
    auto b = submit(TestRequest::create(url("/a-other")));
    client()->cancelAllRequests();
    settle();
    EXPECT_FALSE(a->done());
    EXPECT_FALSE(b->done());
    client()->cancelRequest(nullptr);  // not a request: nothing happens
}

TEST_F(TulvanWalletNetworkClientTest, FailuresCarryTheServerCodeAndTheMessageAsDomain) {
    struct Case {
        const char* body;
        int status;
        long code;
        const char* domain;
    };
    const std::vector<Case> cases = {
        {R"({"ret":"5003","msg":"x"})", 200, 5003, "x"},
        {R"({"ret":"5003","msg":"x","result_info":"详细原因"})", 200, 5003, "详细原因"},
        {R"({"ret":"5003"})", 200, 5003, "网络错误，请稍后再试"},
        {R"({"ret":"5003","msg":null})", 200, 5003, "网络错误，请稍后再试"},
        {R"({"ret":"38601","msg":"folded"})", 200, 38601, "folded"},
        {R"({"ret":"80306","msg":"other"})", 200, 80306, "other"},
        {R"({"msg":"no code"})", 200, -1, "no code"},
        {"not json", 200, -1, "网络不给力，请稍后重试"},
        {R"({"ret":"0"})", 500, 2, "网络不给力，请稍后重试"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const std::string path = "/fail" + std::to_string(i++);
        recordingRoute("POST", path.c_str(), c.body, c.status);
        auto request = TestRequest::create(url(path.c_str()));
        auto out = submit(request);
        ASSERT_TRUE(runUntil([&] { return out->done(); }, 60));
        ASSERT_EQ(out->failures, 1);
        EXPECT_EQ(out->error->code(), c.code);
        EXPECT_EQ(out->error->domain(), c.domain);
        if (c.status == 200 && String(c.body).hasPrefix("{")) {
            EXPECT_EQ(Value(out->error->userInfo()), request->resultDictionary());
        }
        if (c.code == 38601) {
            EXPECT_EQ(request->resultCode(), 88888);
        }
    }

    px::net::Reachability::shared()->setStatus(px::net::NetworkStatus::NotReachable);
    auto offline = submit(TestRequest::create(url("/fail0")));
    ASSERT_TRUE(runUntil([&] { return offline->done(); }, 60));
    EXPECT_EQ(offline->error->code(), 1);
    EXPECT_EQ(offline->error->domain(), "网络不给力，请稍后重试");
}

TEST_F(TulvanWalletNetworkClientTest, TheLoginOfTheMomentOfSubmissionIsSent) {
    recordingRoute("POST", "/who");
    auto out = submit(TestRequest::create(url("/who")));
    login_->setToken("sandbox-login-bob");  // changes after the submission
    ASSERT_TRUE(runUntil([&] { return out->done(); }, 60));
    EXPECT_EQ(lastRecorded().cookies["QXUSS"].string(), kAliceToken);
    EXPECT_EQ(routes_->check(lastRecorded()).loginToken, kAliceToken);
    EXPECT_FALSE(login_->askedOffMain());
}

TEST_F(TulvanWalletNetworkClientTest, AnExceptionRaisedByACallbackIsDropped) {
    recordingRoute("POST", "/raise");
    // The platform's exception and any other the caller's code may throw.
    const std::vector<std::function<void()>> raisers = {
        [] { throw px::Exception("NSInternalInconsistencyException", "caller's fault"); },
        [] { throw std::out_of_range("caller's index"); },
    };
    for (std::size_t i = 0; i < raisers.size(); ++i) {
        SCOPED_TRACE(i);
        bool raised = false;
        client()->getDataWithRequestSuccessBlockFailureBlock(
            TestRequest::create(url("/raise")),
            [&raised, raise = raisers[i]](const Value&) {
                raised = true;
                raise();
            },
            nullptr);
        settle();
        EXPECT_TRUE(raised);
        EXPECT_EQ(client()->recordedRequest(url("/raise")), nullptr);
        auto again = submit(TestRequest::create(url("/raise")));
        settle();
        EXPECT_EQ(again->successes, 1);
    }
}

TEST_F(TulvanWalletNetworkClientTest, AdHocRequestsHaveNoRecordAndReportTheLocalCode) {
    recordingRoute("GET", "/adhoc", R"({"ret":"38601","msg":"折叠"})");
    recordingRoute("POST", "/adhoc-post", R"({"ret":"0","content":{"ok":true}})");
    int failures = 0, successes = 0;
    px::ErrorRef error;
    for (int i = 0; i < 2; ++i)  // no drop rule: both go out
        client()->getDataWithPathParametersNetworkTypeProtocolTypeUseGBKParamsStringSuccessBlockFailureBlock(
            url("/adhoc"), {}, 1, 1, true, "?q=1", [&](const Value&) { successes++; },
            [&](const px::ErrorRef& e) {
                failures++;
                error = e;
            });
    client()->getDataWithPathParametersNetworkTypeProtocolTypeUseGBKParamsStringSuccessBlockFailureBlock(
        url("/adhoc-post"), px::Dictionary{{"名", "值"}}, 0, 0, true, String(), [&](const Value&) { successes++; },
        nullptr);
    settle();
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(error->code(), 88888);
    EXPECT_EQ(error->domain(), "折叠");
    EXPECT_TRUE(error->userInfo().isEmpty());
    auto recs = recorded();
    ASSERT_EQ(recs.size(), 3u);
    EXPECT_EQ(recs[0].queryValue("q"), "1");
    EXPECT_TRUE(routes_->check(recs[0]).valid);
    EXPECT_EQ(recs[2].form["名"].string(), "值");
    EXPECT_EQ(recs[2].charset.lowercaseString(), "gb18030");
}

}  // namespace

namespace {

// A request that notes whether each hook was asked off the main thread; its parameters can be
// changed after it was submitted.
class HookThreadRequest : public TulvanWalletRequest {
public:
    static std::shared_ptr<HookThreadRequest> create(String url, int32_t method = kTulvanWalletMethodPOST) {
        auto r = std::shared_ptr<HookThreadRequest>(new HookThreadRequest());
        r->init();
        r->url_ = std::move(url);
        r->setRequestMethod(method);
        return r;
    }
    String requestURL() override { return note(url_); }
    Value requestParams() override { return note(Value(px::Dictionary{{"n", n_.load()}})); }
    String requestGetParamsString() override { return note(String::empty()); }
    bool requestUseGBK() override { return note(true); }
    int32_t requestMethod() override { return note(TulvanWalletRequest::requestMethod()); }

    std::atomic<int> n_{1};
    std::atomic<bool> askedOffMain_{false};

private:
    HookThreadRequest() = default;
    template <class T>
    T note(T value) {
        if (!px::dispatch::isMainThread()) askedOffMain_ = true;
        return value;
    }
    String url_;
};

// A request that implements only its URL: the base's parameter hook raises.
class URLOnlyRequest : public TulvanWalletRequest {
public:
    static std::shared_ptr<URLOnlyRequest> create(String url) {
        auto r = std::shared_ptr<URLOnlyRequest>(new URLOnlyRequest());
        r->init();
        r->url_ = std::move(url);
        return r;
    }
    String requestURL() override { return url_; }

private:
    URLOnlyRequest() = default;
    String url_;
};

}  // namespace

// Every class registered and the runtime context started by the fixture: its run-once start-up
// (which points the hosts at the public servers) does not move the hosts between requests.
TEST_F(TulvanWalletNetworkClientTest, RequestsInARowAllReachTheSandboxWithEveryClassRegistered) {
    qxw::registerAll();
    recordingRoute("POST", "/row");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto request = TestRequest::create(TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() + "row");
        auto out = submit(request);
        ASSERT_TRUE(runUntil([&] { return out->done(); }, 60));
        EXPECT_EQ(out->successes, 1);
        EXPECT_EQ(request->resultCode(), 0);
    }
    EXPECT_EQ(recorded().size(), 3u);
}

TEST_F(TulvanWalletNetworkClientTest, TheRequestIsBuiltOnTheSubmittingThreadAsItStoodThen) {
    recordingRoute("POST", "/built");
    recordingRoute("GET", "/built-get");
    auto post = HookThreadRequest::create(url("/built"));
    auto get = HookThreadRequest::create(url("/built-get"), 1);
    auto postOut = submit(post);
    auto getOut = submit(get);
    post->n_ = 2;  // changed after the submission: not sent
    get->n_ = 2;
    settle();
    ASSERT_EQ(postOut->successes, 1);
    ASSERT_EQ(getOut->successes, 1);
    EXPECT_FALSE(post->askedOffMain_);
    EXPECT_FALSE(get->askedOffMain_);
    auto recs = recorded();
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0].form["n"].string(), "1");
    EXPECT_EQ(recs[1].queryValue("n"), "1");
    EXPECT_TRUE(routes_->check(recs[0]).valid);
    EXPECT_TRUE(routes_->check(recs[1]).valid);

    // A direct send from another thread asks the hooks on the main thread too.
    auto direct = HookThreadRequest::create(url("/built"));
    std::atomic<bool> sent{false};
    px::dispatch::Queue::global()->async([direct, &sent] {
        direct->sendHttpSecretRequest();
        sent = true;
    });
    ASSERT_TRUE(runUntil([&] { return sent.load(); }, 60));
    EXPECT_EQ(direct->resultCode(), 0);
    EXPECT_FALSE(direct->askedOffMain_);
    EXPECT_FALSE(login_->askedOffMain());
}

TEST_F(TulvanWalletNetworkClientTest, AHookThatRaisesAtSubmissionLeavesNoRecord) {
    recordingRoute("POST", "/raises");
    EXPECT_THROW(submit(URLOnlyRequest::create(url("/raises"))), px::Exception);
    EXPECT_EQ(client()->recordedRequest(url("/raises")), nullptr);
    auto again = submit(TestRequest::create(url("/raises")));
    settle();
    EXPECT_EQ(again->successes, 1);
    EXPECT_EQ(recorded().size(), 1u);
}

TEST_F(TulvanWalletNetworkClientTest, ARequestCancelledWhileWaitingInTheQueueIsNeverSent) {
    // The first request holds the queue until the test lets its answer go.
    struct Gate {
        std::mutex m;
        std::condition_variable cv;
        bool open = false;
        std::atomic<bool> holding{false};
        void release() {
            {
                std::lock_guard<std::mutex> lock(m);
                open = true;
            }
            cv.notify_all();
        }
    };
    auto gate = std::make_shared<Gate>();
    server_->server().route("POST", "/hold", [gate](const sandbox::Request&) {
        gate->holding = true;
        std::unique_lock<std::mutex> lock(gate->m);
        gate->cv.wait_for(lock, std::chrono::seconds(30), [&] { return gate->open; });
        sandbox::Reply reply;
        reply.body = px::Data::fromString(R"({"ret":"0"})");
        return reply;
    });
    struct ReleaseAtEnd {
        std::shared_ptr<Gate> gate;
        ~ReleaseAtEnd() { gate->release(); }
    } releaseAtEnd{gate};
    recordingRoute("POST", "/waiting");
    auto held = submit(TestRequest::create(url("/hold")));
    auto waiting = TestRequest::create(url("/waiting"));
    auto waitingOut = submit(waiting);
    ASSERT_TRUE(runUntil([&] { return gate->holding.load(); }, 60));
    client()->cancelRequest(waiting);
    gate->release();
    settle();
    EXPECT_EQ(held->successes, 1);
    EXPECT_FALSE(waitingOut->done());
    EXPECT_TRUE(recorded().empty());

    // The same request object can be submitted again and then goes out.
    auto again = submit(waiting);
    settle();
    EXPECT_EQ(again->successes, 1);
    EXPECT_EQ(recorded().size(), 1u);
}
