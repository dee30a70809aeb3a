// The account cookies in the app's cookie storage (its file).
#include <gtest/gtest.h>

#include <px/storage/CookieStorage.h>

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
        EXPECT_FALSE(c->isSecure());
        ASSERT_TRUE(c->expiresDate());
        EXPECT_NEAR(c->expiresDate()->timeIntervalSinceNow(), 252288000.0, 2);
    }
    // No ptoken for that session: none is written. The device UID cookie is.
    EXPECT_TRUE(KIRUCookieManager::getPtokenFromCookie().isNil());
    EXPECT_EQ(KIRUCookieManager::getCuidFromCookie(), KIRUMainManager::sharedManager()->KIRUCUID());
    EXPECT_EQ(KIRUCookieManager::getQxussFromCookie(), "S-1");

    // A same-valued cookie that scripts could read is replaced by an HTTP-only one.
    const px::String top = KIRUCookieManager::defaultCookieDomains().front();
    KIRUCookieManager::setCookie("QXUSS", "S-1", top, "/", std::nullopt, false, false);
    ASSERT_FALSE(find("QXUSS", top)->isHTTPOnly());
    KIRUCookieManager::setQxussToCookie("S-1");
    EXPECT_TRUE(find("QXUSS", top)->isHTTPOnly());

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

    // A web session in lower case becomes the long-lived cookie; others are kept as they are.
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

}  // namespace
}  // namespace qxw
