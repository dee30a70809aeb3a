/*
 * Checks how URLRouter cuts the scheme out of a URL, who owns a scheme and how an opened URL
 * reaches its receiver. The fixture tests use the router of the session's device, with either bare
 * registerScheme callbacks or PeerApp objects as receivers. openURL answers at once whether it
 * took the URL, while the delivery waits on the main queue, so the tests pump with runUntil or
 * drain before they look at what arrived.
 */
#include <thread>

#include <gtest/gtest.h>

#include <px/dispatch/Queue.h>
#include <px/system/URLRouter.h>
#include <px/testing/PeerApp.h>
#include <px/testing/TestSession.h>

using namespace px;
using px::system::URLRouter;

namespace {

class URLRouterTest : public px::testing::SessionTest {};

// Schemes come back in lower case and may hold '+', '.' and '-' after the first letter. A leading
// digit ("1abc"), an underscore ("pay_app"), nothing before the colon or no colon at all gives a
// result equal to String().
TEST(URLRouterScheme, SchemeOfURL) {
    struct Case {
        const char* url;
        String scheme;
    };
    for (auto c : {Case{"qxwalletdemo://pay?x=1", "qxwalletdemo"}, Case{"QXWalletDemo://", "qxwalletdemo"},
                   Case{"a+b.c-d:rest", "a+b.c-d"}, Case{"https://h/p", "https"}, Case{"mailto:x@y", "mailto"},
                   Case{"", String()}, Case{"://x", String()}, Case{"1abc://x", String()}, Case{"no scheme", String()},
                   Case{"pay_app://x", String()}, Case{"plain", String()}}) {
        EXPECT_EQ(URLRouter::schemeOfURL(c.url), c.scheme) << c.url;
    }
    EXPECT_TRUE(URLRouter::schemeOfURL(String()).isNil());
}

TEST_F(URLRouterTest, DeliversOnTheMainQueueWithTheSourceApplication) {
    auto merchant = px::testing::PeerApp::create(ts(), "com.example.merchant", {"merchantpay"});
    auto router = device()->router();
    EXPECT_TRUE(router->canOpenURL("MerchantPay://result?ok=1"));
    EXPECT_EQ(router->ownerOfScheme("merchantpay"), "com.example.merchant");

    bool onMain = false;
    merchant->setHandler([&](const px::testing::PeerApp::OpenedURL&) { onMain = px::dispatch::isMainThread(); });
    // Opened from another thread: still delivered on the main queue, never inline.
    std::thread([&] { EXPECT_TRUE(router->openURL("MerchantPay://result?ok=1", "com.tulvan.testhost")); }).join();
    // The thread has been joined, so openURL has already returned; a count still at 0 shows that
    // it only queued the delivery.
    EXPECT_EQ(merchant->receivedCount(), 0u);
    ASSERT_TRUE(runUntil([&] { return merchant->receivedCount() == 1; }));
    EXPECT_TRUE(onMain);
    auto got = merchant->receivedURLs()[0];
    // Case is ignored for finding the owner, yet the URL arrives as written, capitals included.
    EXPECT_EQ(got.url, "MerchantPay://result?ok=1");
    EXPECT_EQ(got.sourceApplication, "com.tulvan.testhost");
}

TEST_F(URLRouterTest, UnknownOrMalformedURLsAreRefused) {
    auto router = device()->router();
    int calls = 0;
    router->registerScheme("known", "com.a", [&](const String&, const String&) { ++calls; });
    // In order: a scheme nobody registered, an empty string, text without a colon, and a
    // registered name standing after the colon instead of before it.
    for (const char* url : {"unknown://x", "", "not a url", "://known"}) {
        EXPECT_FALSE(router->canOpenURL(url)) << url;
        EXPECT_FALSE(router->openURL(url, "com.b")) << url;
    }
    EXPECT_FALSE(router->openURL(URLRef(), "com.b"));
    EXPECT_FALSE(router->canOpenURL(URLRef()));
    // Gives a wrongly queued delivery its chance to run; without this, the 0 below would prove
    // little.
    drain();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(router->openURL(URL::URLWithString("KNOWN://host/path?q=1"), "com.b"));
    ASSERT_TRUE(runUntil([&] { return calls == 1; }));
}

TEST_F(URLRouterTest, AppsMessageEachOtherBothWays) {
    auto host = px::testing::PeerApp::create(ts(), "com.tulvan.walletdemo", {"qxwalletdemo"});
    auto merchant = px::testing::PeerApp::create(ts(), "com.example.merchant", {"merchantpay"});
    EXPECT_TRUE(merchant->openURL("qxwalletdemo://pay?order=1"));
    ASSERT_TRUE(runUntil([&] { return host->receivedCount() == 1; }));
    EXPECT_EQ(host->receivedURLs()[0].sourceApplication, "com.example.merchant");
    EXPECT_TRUE(host->openURL("merchantpay://done"));
    ASSERT_TRUE(runUntil([&] { return merchant->receivedCount() == 1; }));
    EXPECT_EQ(merchant->receivedURLs()[0].sourceApplication, "com.tulvan.walletdemo");
}

TEST_F(URLRouterTest, ReRegisteringReplacesAndUnregisteringRemoves) {
    auto router = device()->router();
    std::vector<String> log;
    router->registerScheme("shared", "com.first", [&](const String&, const String&) { log.push_back("first"); });
    router->registerScheme("SHARED", "com.second", [&](const String&, const String&) { log.push_back("second"); });
    EXPECT_EQ(router->ownerOfScheme("shared"), "com.second");
    router->openURL("shared://x", "com.src");
    ASSERT_TRUE(runUntil([&] { return !log.empty(); }));
    // One entry, not two: "SHARED" and "shared" are the same key, so the second callback took the
    // place of the first.
    EXPECT_EQ(log, (std::vector<String>{"second"}));

    {
        // This is the sole strong reference to the peer, so the end of the block runs its
        // destructor, which unregisters the app.
        auto peer = px::testing::PeerApp::create(ts(), "com.peer", {"peer1", "peer2"});
        EXPECT_TRUE(router->canOpenURL("peer2:x"));
    }
    // A peer gone from the test is gone from the router.
    EXPECT_FALSE(router->canOpenURL("peer1:x"));
    EXPECT_FALSE(router->canOpenURL("peer2:x"));

    router->unregisterScheme("Shared");
    EXPECT_FALSE(router->canOpenURL("shared://x"));
}

TEST_F(URLRouterTest, ADeliveryPendingWhenTheReceiverGoesIsDropped) {
    auto peer = px::testing::PeerApp::create(ts(), "com.peer", {"peer"});
    std::weak_ptr<px::testing::PeerApp> weak = peer;
    EXPECT_TRUE(peer->openURL("peer://x"));
    peer.reset();
    // Proves that neither the router nor the queued delivery holds a strong reference to the peer.
    EXPECT_TRUE(weak.expired());
    drain();  // must not touch the destroyed peer
}

}  // namespace
