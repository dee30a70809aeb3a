// The account cookies in the app's cookie storage (its file).
#include <gtest/gtest.h>

#include <px/base/Json.h>
#include <px/net/HTTPClient.h>
#include <px/storage/CookieStorage.h>
#include <px/storage/FileManager.h>

#include "AccountTestSupport.h"
#include "accountlib/Cookie/KIRUCookieManager.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Share/KIRULoginShareService.h"

namespace qxw {
namespace {

class KIRUCookieManagerTest : public testsupport::AccountServerTest {
protected:
    std::shared_ptr<px::storage::CookieStorage> jar() { return px::storage::CookieStorage::sharedHTTPCookieStorage(); }
    px::storage::CookieRef find(const char* name, const px::String& domain) {
        return KIRUCookieManager::getCookieWithNameDomain(name, domain);
    }
};

TEST_F(KIRUCookieManagerTest, TheSessionCookieOnEveryAuthorizedDomain) {
    KIRUCookieManager::setQxussToCookie("S-1");
    for (const auto& d : KIRUCookieManager::getCookieAuthorizedDomains()) {
        auto c = find("QXUSS", d);
        ASSERT_TRUE(c) << d;
        EXPECT_TRUE(c->isHTTPOnly());
        EXPECT_TRUE(c->isSecure());
        EXPECT_TRUE(c->isSessionOnly());
    }
    // No ptoken for that session: none is written. The device UID cookie is.
    EXPECT_TRUE(KIRUCookieManager::getPtokenFromCookie().isNil());
    EXPECT_EQ(KIRUCookieManager::getCuidFromCookie(), KIRUMainManager::sharedManager()->KIRUCUID());
    EXPECT_EQ(KIRUCookieManager::getQxussFromCookie(), "S-1");

    // A same-valued cookie that scripts could read is replaced by a sound one.
    const px::String top = KIRUCookieManager::defaultCookieDomains().front();
    KIRUCookieManager::setCookie("QXUSS", "S-1", top, "/", std::nullopt, false, false);
    ASSERT_FALSE(find("QXUSS", top)->isHTTPOnly());
    KIRUCookieManager::setQxussToCookie("S-1");
    EXPECT_TRUE(find("QXUSS", top)->isHTTPOnly());
    EXPECT_TRUE(find("QXUSS", top)->isSecure());

    // With the session's ptoken cached, it goes to both hosts, secure.
    ASSERT_TRUE(KIRULoginShareService::sharedInstance()->addPtokenForQxuss("P-1234567890123456", "S-1"));
    KIRUCookieManager::setQxussToCookie("S-1");
    auto p = find("PTOKEN", KIRUCookieManager::getNorrgateDomain());
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->isSecure());
    EXPECT_TRUE(find("PTOKEN", KIRUCookieManager::getPassportDomain()));

    KIRUCookieManager::deleteQxussFromCookie();
    EXPECT_TRUE(KIRUCookieManager::getQxussFromCookie().isNil());
    EXPECT_TRUE(KIRUCookieManager::getPtokenFromCookie().isNil());
}

TEST_F(KIRUCookieManagerTest, ReadingKeepingAndDeleting) {
    // The passport host's ptoken when the mobile-login host has none.
    KIRUCookieManager::setPtokenDomain("P-main", KIRUCookieManager::getPassportDomain());
    EXPECT_EQ(KIRUCookieManager::getPtokenFromCookie(), "P-main");
    // Never to a domain outside the account service.
    KIRUCookieManager::setPtokenDomain("P-x", ".evil.test");
    EXPECT_FALSE(find("PTOKEN", ".evil.test"));

    // A web session in lower case becomes the session cookie; others are kept as they are.
    auto web =
        KIRUCookieManager::createCookie("qxuss", "S-web", ".mobile-login.acct.sandbox.test", "/", std::nullopt, false);
    auto other = KIRUCookieManager::createCookie("theme", "dark", ".acct.sandbox.test", "/", std::nullopt, false);
    KIRUCookieManager::persistentQxussFromCookies({web, other});
    EXPECT_EQ(KIRUCookieManager::getQxussFromCookie(), "S-web");
    EXPECT_TRUE(find("theme", ".acct.sandbox.test"));

    KIRUCookieManager::setCookie("BIND_QXUSS", "B", ".elsewhere.test", "/", std::nullopt, false);
    KIRUCookieManager::setCookie("BIND_QXUSS", "B", ".acct.sandbox.test", "/", std::nullopt, false);
    KIRUCookieManager::deleteBindQxussCookie();
    EXPECT_TRUE(KIRUCookieManager::getCookieWithName("BIND_QXUSS").empty());

    // No device-information keys from the server: no DVIF cookie.
    KIRUCookieManager::setDeviceInfoToCookie();
    EXPECT_TRUE(KIRUCookieManager::getCookieWithName("DVIF").empty());
}

// The session cookie (and the ptoken's) as the wire and the disk see it: after each way it is
// set, every QXUSS cookie of the account domains is Secure, HTTP-only and ends with the session; an https request
// to an account host carries it, a plain-http one to the same hosts (the sandbox's plain
// listener) does not, and the cookie file never holds the token.
class KIRUSessionCookieWireTest : public KIRUCookieManagerTest {
protected:
    sandbox::Options serverOptions() const override {
        sandbox::Options o;
        o.plainListener = true;
        return o;
    }
    static px::Dictionary cookiesReceivedFor(const px::String& url) {
        px::net::HTTPURLResponseRef response;
        px::ErrorRef error;
        const px::Data body =
            px::net::HTTPClient::shared()->sendSynchronousRequest(px::net::URLRequest::create(url), &response, &error);
        EXPECT_EQ(error, nullptr) << url.utf8();
        return px::JSONSerialization::JSONObjectWithData(body)["content"]["cookies"].dictionary();
    }
    void expectSoundAndOffPlainHTTP(const px::String& token) {
        const auto domains = KIRUCookieManager::getCookieAuthorizedDomains();
        int onAccountDomains = 0;
        for (const auto& c : KIRUCookieManager::getCookieWithName("QXUSS")) {
            SCOPED_TRACE(c->domain().utf8());
            ++onAccountDomains;
            EXPECT_TRUE(c->isSecure());
            EXPECT_TRUE(c->isHTTPOnly());
            EXPECT_TRUE(c->isSessionOnly());
            EXPECT_EQ(c->value(), token);
        }
        EXPECT_EQ(onAccountDomains, int(domains.size()));
        const auto before = server().server().plainRequestLog().size();
        for (const char* host : {sandbox::kPassportHost, sandbox::kMobileLoginHost}) {
            SCOPED_TRACE(host);
            EXPECT_EQ(cookiesReceivedFor(px::String("https://") + host + "/echo")["QXUSS"].string(), token);
            EXPECT_TRUE(cookiesReceivedFor(px::String("http://") + host + "/echo")["QXUSS"].isNil());
        }
        EXPECT_EQ(server().server().plainRequestLog().size(), before + 2);
        // Nothing on disk holds it, once the storage has written what it keeps.
        const px::String file = jar()->persistentPath();
        drain();
        const px::Data onDisk = px::storage::FileManager::defaultManager()->contentsAtPath(file);
        EXPECT_EQ(onDisk.toStdString().find(token.utf8()), std::string::npos);
    }
    // The PTOKEN cookies likewise: sound, over https only, never on disk.
    void expectSoundPtokenOffPlainHTTP(const px::String& ptoken) {
        const auto ptokens = KIRUCookieManager::getCookieWithName("PTOKEN");
        EXPECT_EQ(ptokens.size(), 2u);
        for (const auto& c : ptokens) {
            SCOPED_TRACE(c->domain().utf8());
            EXPECT_TRUE(c->isSecure());
            EXPECT_TRUE(c->isHTTPOnly());
            EXPECT_TRUE(c->isSessionOnly());
            EXPECT_EQ(c->value(), ptoken);
        }
        const px::String host = sandbox::kMobileLoginHost;
        EXPECT_EQ(cookiesReceivedFor("https://" + host + "/echo")["PTOKEN"].string(), ptoken);
        EXPECT_TRUE(cookiesReceivedFor("http://" + host + "/echo")["PTOKEN"].isNil());
        drain();
        const px::Data onDisk = px::storage::FileManager::defaultManager()->contentsAtPath(jar()->persistentPath());
        EXPECT_EQ(onDisk.toStdString().find(ptoken.utf8()), std::string::npos);
    }
    void clearSessionCookies() {
        for (const auto& c : KIRUCookieManager::getCookieWithName("QXUSS")) jar()->deleteCookie(c);
    }
};

TEST_F(KIRUSessionCookieWireTest, EveryWayTheSessionCookieIsSetKeepsItSecureAndOffPlainHTTP) {
    {
        SCOPED_TRACE("a native login");
        ASSERT_TRUE(
            KIRULoginShareService::sharedInstance()->addPtokenForQxuss("PTOKEN-native-0123456789", "QXUSS-native-1"));
        KIRUCookieManager::setQxussToCookie("QXUSS-native-1");
        expectSoundAndOffPlainHTTP("QXUSS-native-1");
        expectSoundPtokenOffPlainHTTP("PTOKEN-native-0123456789");
    }
    {
        SCOPED_TRACE("a web page's session kept");
        clearSessionCookies();
        auto web =
            KIRUCookieManager::createCookie("QXUSS", "QXUSS-web-2", ".acct.sandbox.test", "/", std::nullopt, false);
        KIRUCookieManager::persistentQxussFromCookies({web});
        expectSoundAndOffPlainHTTP("QXUSS-web-2");
    }
}

TEST_F(KIRUSessionCookieWireTest, ACookieAnEarlierVersionKeptForYearsIsMadeSoundAtStart) {
    // What earlier versions stored: HTTP-only, not Secure, for 2,920 days, on every domain.
    clearSessionCookies();
    const px::Date years = px::Date::dateWithTimeIntervalSinceNow(252288000.0);
    for (const auto& d : KIRUCookieManager::getCookieAuthorizedDomains())
        KIRUCookieManager::setCookie("QXUSS", "QXUSS-old-3", d, "/", years, false, true);
    // (Literal domains: asking the manager for its hosts would start it, and with it the rewrite.)
    for (const char* d : {".mobile-login.acct.sandbox.test", ".acct.sandbox.test"})
        KIRUCookieManager::setCookie("PTOKEN", "PTOKEN-old-0123456789", d, "/", years, true, true);
    drain();
    relaunch();
    connectToServer();
    // Kept on disk across the launch.
    ASSERT_FALSE(KIRUCookieManager::getCookieWithName("QXUSS").empty());
    ASSERT_FALSE(KIRUCookieManager::getCookieWithName("PTOKEN").empty());
    KIRUMainManager::sharedManager();
    expectSoundAndOffPlainHTTP("QXUSS-old-3");
    expectSoundPtokenOffPlainHTTP("PTOKEN-old-0123456789");
}

}  // namespace
}  // namespace qxw
