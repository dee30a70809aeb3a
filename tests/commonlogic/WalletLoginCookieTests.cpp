// The wallet's login cookie "QXUSS" in the app's cookie jar: every path that stores it leaves it
// Secure and for the https pay host, and a plain-http request to the same host never carries it
// (seen by a plain-http listener of the sandbox on loopback).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <px/base/Json.h>
#include <px/net/HTTPClient.h>
#include <px/storage/Cookie.h>
#include <px/storage/CookieStorage.h>

#include "TulvanWalletRequestTestSupport.h"
#include "commonlogic/Utils/NetWork/TulvanWalletNetworkClient.h"

using namespace qxw;
using namespace qxw::testsupport;
using px::String;

namespace {

constexpr const char* kPayHost = "payment.sandbox.test";

class WalletLoginCookieTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        sandbox::Options options;
        options.plainListener = true;
        server_ = std::make_unique<sandbox::LoopbackServer>(options);
        ASSERT_TRUE(px::net::TrustStore::shared()->addCertificateAuthorityFile(sandbox::LoopbackServer::caPath()));
        server_->mapNamedHosts();
        qxw::registerAll();
        // The https pay host by its name; the http one as hosts often configure it, by address.
        startContextWithPayHosts(String("https://") + kPayHost + "/", plainBase() + "/");
        login_ = FakeLogin::create();
        login_->setToken(kToken);
        QXWalletUserInfoManager::shareUserInfoManager()->setDelegate(login_);
    }
    void TearDown() override {
        QXWalletUserInfoManager::shareUserInfoManager()->setDelegate(nullptr);
        SessionTest::TearDown();
        server_.reset();
    }
    String plainBase() const { return server_->server().plainBaseURL(); }

    static std::vector<px::storage::CookieRef> sessionCookiesInTheJar() {
        std::vector<px::storage::CookieRef> out;
        for (const auto& c : px::storage::CookieStorage::sharedHTTPCookieStorage()->cookies())
            if (c->name() == "QXUSS") out.push_back(c);
        return out;
    }
    // What the server got as cookies for a GET of `url` through the platform's client and jar.
    static px::Dictionary cookiesReceivedFor(const String& url) {
        px::net::HTTPURLResponseRef response;
        px::ErrorRef error;
        const px::Data body =
            px::net::HTTPClient::shared()->sendSynchronousRequest(px::net::URLRequest::create(url), &response, &error);
        EXPECT_EQ(error, nullptr) << url.utf8();
        return px::JSONSerialization::JSONObjectWithData(body)["content"]["cookies"].dictionary();
    }
    // Login cookies that are not Secure, as a page or an earlier call may leave them: for the http
    // pay host and for the https one's name.
    void leaveAnOldCookie() {
        auto jar = px::storage::CookieStorage::sharedHTTPCookieStorage();
        for (const char* domain : {"127.0.0.1", kPayHost})
            jar->setCookie(px::storage::Cookie::cookieWithProperties({{px::storage::kCookieName, "QXUSS"},
                                                                      {px::storage::kCookieValue, "old-token"},
                                                                      {px::storage::kCookieDomain, domain},
                                                                      {px::storage::kCookiePath, "/"}}));
    }

public:
    void sendAWalletRequest() {
        bool done = false;
        TulvanWalletNetworkClient::shareNetworkClient()->getDataWithRequestSuccessBlockFailureBlock(
            TestRequest::create(String("https://") + kPayHost + "/echo"), [&](const px::Value&) { done = true; },
            [&](const px::ErrorRef&) { done = true; });
        ASSERT_TRUE(runUntil([&] { return done; }, 30));
    }

protected:
    static constexpr const char* kToken = "sandbox-login-alice";
    std::unique_ptr<sandbox::LoopbackServer> server_;
    std::shared_ptr<FakeLogin> login_;
};

TEST_F(WalletLoginCookieTest, EveryPathThatStoresTheLoginCookieKeepsItSecureAndOffPlainHTTP) {
    const struct {
        const char* what;
        std::function<void(WalletLoginCookieTest&)> store;
    } paths[] = {
        {"the web entry's cookie",
         [](WalletLoginCookieTest&) { QXWalletUserInfoManager::shareUserInfoManager()->updateCookies(); }},
        {"a wallet request", [](WalletLoginCookieTest& t) { t.sendAWalletRequest(); }},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.what);
        for (const auto& c : sessionCookiesInTheJar())
            px::storage::CookieStorage::sharedHTTPCookieStorage()->deleteCookie(c);
        leaveAnOldCookie();
        path.store(*this);

        // In the jar: one login cookie, Secure, for the https pay host, with the login.
        const auto stored = sessionCookiesInTheJar();
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_TRUE(stored[0]->isSecure());
        EXPECT_EQ(stored[0]->domain(), String(kPayHost));
        EXPECT_EQ(stored[0]->value(), String(kToken));

        // On the wire: over https to the pay host it goes; over plain http, to the configured http
        // pay host or to the same name, it does not.
        EXPECT_EQ(cookiesReceivedFor(String("https://") + kPayHost + "/echo")["QXUSS"].string(), String(kToken));
        const auto before = server_->server().plainRequestLog().size();
        for (const String& plain : {plainBase() + "/echo", String("http://") + kPayHost + "/echo"}) {
            SCOPED_TRACE(plain.utf8());
            EXPECT_TRUE(cookiesReceivedFor(plain)["QXUSS"].isNil());
        }
        EXPECT_EQ(server_->server().plainRequestLog().size(), before + 2);
    }
}

}  // namespace
