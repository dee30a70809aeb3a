// First-generation requests against a slow network and plain-HTTP addresses: one stuck request
// does not hold the serial queue past its time-out, and the login never goes out in the clear.
#include <gtest/gtest.h>

#include <chrono>

#include <px/storage/Cookie.h>
#include <px/storage/CookieStorage.h>

#include "TulvanWalletRequestTestSupport.h"
#include "commonlogic/Utils/NetWork/TulvanWalletNetworkClient.h"
#include "commonlogic/Utils/URLUtils/QXWTURLUtils.h"

using namespace qxw;
using namespace qxw::testsupport;
using px::String;
using px::Value;

namespace {

class RequestTransportSafetyTest : public WalletServerTest {
protected:
    // Returns at once with an outcome that the callbacks fill in later, so callers wait on done()
    // before reading it. Both callbacks hold their own reference, which keeps the outcome alive
    // even if the test has already returned.
    std::shared_ptr<RequestOutcome> submit(const TulvanWalletRequestRef& request) {
        auto out = std::make_shared<RequestOutcome>();
        TulvanWalletNetworkClient::shareNetworkClient()->getDataWithRequestSuccessBlockFailureBlock(
            request, [out](const Value&) { out->successes++; },
            [out](const px::ErrorRef& error) {
                out->failures++;
                out->error = error;
            });
        return out;
    }
    String plainURL(const sandbox::LoopbackServer& plain, const char* path) const { return plain.url(path); }
};

TEST_F(RequestTransportSafetyTest, AStuckRequestHoldsTheQueueNoLongerThanItsTimeOut) {
    // One byte every 200 ms for minutes: never idle, never done.
    auto stuck = TestRequest::create(url("/stream?chunks=1000&size=1&interval=0.2"), 1);
    // Limits the whole request, not the silence between bytes: with a byte every 0.2 s, a limit
    // that restarted on each byte would not run out, and the stream (1000 x 0.2 s = 200 s) would
    // outlast the 30 s wait below.
    stuck->setTimeoutSeconds(1);
    recordingRoute("POST", "/pay/after");
    auto healthy = TestRequest::create(url("/pay/after"));
    const auto start = std::chrono::steady_clock::now();
    // The stuck request goes first so that the healthy one has to wait behind it in the queue.
    auto first = submit(stuck);
    auto second = submit(healthy);
    ASSERT_TRUE(runUntil([&] { return first->done() && second->done(); }, 30));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Counting instead of setting a flag also catches a failure that is reported twice.
    EXPECT_EQ(first->failures, 1);
    EXPECT_EQ(stuck->resultCode(), kTulvanWalletResultHttpStatus);
    EXPECT_EQ(second->successes, 1);
    // Roughly 1 s is expected; 10 s leaves room for a slow machine and is still far below the 200
    // s of the full stream.
    EXPECT_LT(seconds, 10);
}

TEST_F(RequestTransportSafetyTest, TheLoginNeverGoesToAPlainHTTPAddress) {
    // A server of its own, apart from the fixture's server_, so its request count reflects just
    // the cases of this test.
    sandbox::LoopbackServer plain(sandbox::Options{sandbox::Scheme::Http});
    struct Case {
        const char* name;
        int32_t method;
        bool defaultParams;
        bool loggedIn;
        bool refused;
    } cases[] = {
        {"POST with the common parameters", kTulvanWalletMethodPOST, true, true, true},
        {"GET with the common parameters", 1, true, true, true},
        {"POST with the login cookie only", kTulvanWalletMethodPOST, false, true, true},
        {"POST with neither", kTulvanWalletMethodPOST, false, false, false},
    };
    // Requests the plain server should have seen so far. The three refused cases leave it at 0;
    // the last case raises it to 1.
    long reached = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // login_ outlives each round of the loop, so every case sets its token anew instead of
        // inheriting the previous one.
        login_->setToken(c.loggedIn ? px::String(kAliceToken) : px::String());
        // The index, 0 to 3, gives each case its own address. It comes from pointer arithmetic, so
        // c must stay a reference into cases; a copy would make the difference meaningless.
        auto request =
            TestRequest::create(plainURL(plain, "/echo") + "?case=" + String(std::to_string(&c - cases)), c.method);
        request->setAddDefaultParams(c.defaultParams);
        auto out = submit(request);
        ASSERT_TRUE(runUntil([&] { return out->done(); }, 30));
        if (c.refused) {
            EXPECT_EQ(out->failures, 1);
            ASSERT_TRUE(out->error);
            EXPECT_EQ(out->error->domain(), String(kTulvanWalletInsecureAddressMessage));
            EXPECT_EQ(out->error->code(), -1);
            EXPECT_EQ(plain.server().requestCount(), reached) << "nothing reaches the server";
        } else {
            EXPECT_EQ(plain.server().requestCount(), ++reached);
        }
    }
    // The same request over HTTPS goes out.
    login_->setToken(kAliceToken);
    auto secure = TestRequest::create(url("/echo"));
    auto out = submit(secure);
    ASSERT_TRUE(runUntil([&] { return out->done(); }, 30));
    // Success and failure both count here: what matters is that one answer came back and that the
    // HTTPS server was reached.
    EXPECT_EQ(out->successes + out->failures, 1);
    EXPECT_GT(server_->server().requestCount(), 0);
}

TEST_F(RequestTransportSafetyTest, TheSessionCookieIsSecureAndStaysOffPlainHTTP) {
    // A session cookie the storage already holds for the host is replaced by a secure one.
    auto storage = px::storage::CookieStorage::sharedHTTPCookieStorage();
    // No Secure property is given, so if this cookie survived the request, the isSecure() check in
    // the loop below would fail on it.
    storage->setCookie(px::storage::Cookie::cookieWithProperties({{px::storage::kCookieName, "QXUSS"},
                                                                  {px::storage::kCookieValue, "old"},
                                                                  {px::storage::kCookieDomain, "127.0.0.1"},
                                                                  {px::storage::kCookiePath, "/"}}));
    recordingRoute("POST", "/user/info");
    auto request = TestRequest::create(url("/user/info"));
    auto out = submit(request);
    ASSERT_TRUE(runUntil([&] { return out->done(); }, 30));
    ASSERT_FALSE(recorded().empty());
    EXPECT_EQ(lastRecorded().cookies["QXUSS"].string(), String(kAliceToken));
    // Without this flag a jar that holds no QXUSS cookie would pass the loop unchecked.
    bool found = false;
    for (const auto& cookie : storage->cookies())
        if (cookie->name() == "QXUSS") {
            found = true;
            EXPECT_TRUE(cookie->isSecure());
        }
    EXPECT_TRUE(found);
    // Same host and port as the HTTPS server, with only the scheme changed. Cookies match by host
    // and path, so the Secure attribute is what has to keep QXUSS out of this header.
    const String plainSameHost = String("http://127.0.0.1:") + String(std::to_string(server_->port())) + "/";
    EXPECT_FALSE(storage->requestHeaderFieldsForURL(plainSameHost)["Cookie"].string().containsString("QXUSS"));
}

TEST_F(RequestTransportSafetyTest, OnlyHTTPSAddressesOfTheWalletHostsAreWalletHosts) {
    // The configured HTTP pay host has the sandbox's host and port.
    const String port = String(std::to_string(server_->port()));
    EXPECT_TRUE(QXWTIsWalletHostURL(url("/page")));
    EXPECT_FALSE(QXWTIsWalletHostURL(String("http://127.0.0.1:") + port + "/page"));
    EXPECT_FALSE(QXWTIsWalletHostURL(String("HTTP://127.0.0.1:") + port + "/page"));
    EXPECT_FALSE(QXWTIsWalletHostURL(String("ftp://127.0.0.1:") + port + "/page"));
    // The host alone is not enough: the scheme and address match here, but port 1 is not the
    // configured one.
    EXPECT_FALSE(QXWTIsWalletHostURL(String("https://127.0.0.1:1/page")));
}

}  // namespace
