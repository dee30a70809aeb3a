#include <atomic>
#include <mutex>

#include <gtest/gtest.h>
#include <px/base/Json.h>
#include <px/net/Reachability.h>
#include <px/net/TrustStore.h>
#include <px/storage/CookieStorage.h>
#include <sandbox/LoopbackServer.h>
#include <px/testing/TestSession.h>

#include "foundation/Utils/Context/QXWalletContext.h"
#include "foundation/Utils/Network/QXWalletHttpRequest.h"
#include "foundation/Utils/Service/QXWalletTrackerMessages.h"

using namespace qxw;

namespace {

// A tracker that answers the three request messages and records them.
class RecordingTracker : public px::Object,
                         public QXWalletTracker_requestStart,
                         public QXWalletTracker_requestFinished,
                         public QXWalletTracker_requestFailed {
public:
    static std::shared_ptr<RecordingTracker> create() {
        return std::shared_ptr<RecordingTracker>(new RecordingTracker());
    }
    void requestStart(const QXWalletHttpRequestRef& r) override { record("start", r); }
    void requestFinished(const QXWalletHttpRequestRef& r) override { record("finished", r); }
    void requestFailed(const QXWalletHttpRequestRef& r) override { record("failed", r); }
    std::vector<std::string> events() {
        std::lock_guard<std::mutex> g(m);
        return events_;
    }
    std::vector<QXWalletHttpRequestRef> requests;

private:
    void record(const char* what, const QXWalletHttpRequestRef& r) {
        std::lock_guard<std::mutex> g(m);
        events_.push_back(what);
        requests.push_back(r);
    }
    std::mutex m;
    std::vector<std::string> events_;
};

class HttpRequestTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        ASSERT_TRUE(px::net::TrustStore::shared()->addCertificateAuthorityFile(server.caPath()));
        server.server().route("*", "/form", [](const sandbox::Request& r) {
            return sandbox::Reply::json(px::Dictionary{{"method", r.method},
                                                       {"form", r.form},
                                                       {"charset", r.charset},
                                                       {"cookies", r.cookies},
                                                       {"ua", r.header("User-Agent")}});
        });
        server.server().route("GET", "/gbk", [](const sandbox::Request&) {
            sandbox::Reply reply = sandbox::Reply::text("", 200, "text/plain; charset=GB18030");
            reply.body = px::encode("中文", px::StringEncoding::GB18030);
            return reply;
        });
    }
    px::Dictionary answer(const QXWalletHttpRequestRef& r) {
        return px::JSONSerialization::JSONObjectWithData(r->responseData()).dictionary();
    }
    sandbox::LoopbackServer server;
};

TEST_F(HttpRequestTest, FormPostInGB18030WithCookiesHeadersAndTrackerReports) {
    auto tracker = RecordingTracker::create();
    QXWalletContextGet()->registerServiceForName(tracker, kQXWalletTrackerServiceName);
    auto storage = px::storage::CookieStorage::sharedHTTPCookieStorage();
    storage->setCookie(px::storage::Cookie::cookieWithProperties(
        px::Dictionary{{"Name", "stored"}, {"Value", "1"}, {"Domain", "127.0.0.1"}, {"Path", "/"}}));

    auto request = QXWalletHttpRequest::requestWithURL(px::URL::URLWithString(server.url("/form")));
    EXPECT_EQ(request->requestMethod(), "Get");
    request->setRequestMethod("POST");
    request->setStringEncoding(px::StringEncoding::GB18030);
    request->setPostValueForKey("旧", "name");
    request->setPostValueForKey("张三 & co", "name");
    request->setPostValueForKey(42, "count");
    request->addRequestCookie(px::storage::Cookie::cookieWithProperties(
        px::Dictionary{{"Name", "QXUSS"}, {"Value", "token"}, {"Domain", "127.0.0.1"}, {"Path", "/"}}));
    request->addRequestHeaderValue("User-Agent", "TulvanWallet-test");
    bool completed = false;
    request->setCompletionBlock([&] { completed = true; });
    request->startSynchronous();

    EXPECT_EQ(request->error(), nullptr);
    EXPECT_EQ(request->responseStatusCode(), 200);
    px::Dictionary a = answer(request);
    EXPECT_EQ(a["method"].string(), "POST");
    EXPECT_EQ(a["charset"].string().lowercaseString(), "gb18030");
    EXPECT_EQ(a["form"]["name"].string(), "张三 & co");
    EXPECT_EQ(a["form"]["count"].string(), "42");
    EXPECT_EQ(a["cookies"]["QXUSS"].string(), "token");
    EXPECT_EQ(a["cookies"]["stored"].string(), "1");
    EXPECT_EQ(a["ua"].string(), "TulvanWallet-test");
    EXPECT_EQ(request->valueForKey("postData").count(), 2u);

    EXPECT_FALSE(completed);  // delivered on the main queue
    EXPECT_TRUE(runUntil([&] { return completed; }));
    EXPECT_EQ(tracker->events(), (std::vector<std::string>{"start", "finished"}));
    EXPECT_EQ(tracker->requests.back(), request);
}

TEST_F(HttpRequestTest, AnswerTextUsesTheAnswersCharsetAndAFreshSendClearsTheLastAnswer) {
    auto request = QXWalletHttpRequest::requestWithURL(px::URL::URLWithString(server.url("/gbk")));
    request->startSynchronous();
    EXPECT_EQ(request->responseString(), "中文");
    request->setURL(px::URL::URLWithString("https://127.0.0.1:1/refused"));
    request->startSynchronous();
    EXPECT_NE(request->error(), nullptr);
    EXPECT_TRUE(request->responseData().isNil());
    EXPECT_EQ(request->responseStatusCode(), 0);
}

TEST_F(HttpRequestTest, FailuresReachTheFailedBlockAndTheTracker) {
    auto tracker = RecordingTracker::create();
    QXWalletContextGet()->registerServiceForName(tracker, kQXWalletTrackerServiceName);
    px::net::Reachability::shared()->setStatus(px::net::NetworkStatus::NotReachable);
    auto request = QXWalletHttpRequest::requestWithURL(px::URL::URLWithString(server.url("/form")));
    bool failed = false, completed = false;
    request->setFailedBlock([&] { failed = true; });
    request->setCompletionBlock([&] { completed = true; });
    request->startSynchronous();
    ASSERT_NE(request->error(), nullptr);
    EXPECT_EQ(request->error()->code(), -1009);
    EXPECT_TRUE(runUntil([&] { return failed; }));
    EXPECT_FALSE(completed);
    EXPECT_EQ(tracker->events(), (std::vector<std::string>{"start", "failed"}));

    // A text the form encoding cannot hold fails before anything is sent.
    px::net::Reachability::shared()->setStatus(px::net::NetworkStatus::ReachableViaWiFi);
    auto bad = QXWalletHttpRequest::requestWithURL(px::URL::URLWithString(server.url("/form")));
    bad->setStringEncoding(px::StringEncoding::ASCII);
    bad->setPostValueForKey("中文", "name");
    bad->startSynchronous();
    ASSERT_NE(bad->error(), nullptr);
    EXPECT_EQ(bad->error()->code(), kQXWalletHttpRequestErrorUnencodableForm);
}

TEST_F(HttpRequestTest, WithoutATrackerRequestsStillRunAndClearedCancelsCallNothing) {
    auto request = QXWalletHttpRequest::requestWithURL(px::URL::URLWithString(server.url("/form")));
    bool completed = false;
    request->setCompletionBlock([&] { completed = true; });
    request->startAsynchronous();
    EXPECT_TRUE(runUntil([&] { return completed; }));
    EXPECT_EQ(answer(request)["method"].string(), "GET");

    auto slow = QXWalletHttpRequest::requestWithURL(px::URL::URLWithString(server.url("/slow?delay=30")));
    bool called = false;
    slow->setCompletionBlock([&] { called = true; });
    slow->setFailedBlock([&] { called = true; });
    slow->startAsynchronous();
    slow->clearDelegatesAndCancel();
    EXPECT_TRUE(runUntil([&] { return slow->complete(); }, 10));
    drain();
    EXPECT_FALSE(called);
    EXPECT_EQ(slow->error()->code(), -999);
}

}  // namespace
