// Building, storing and finding the account cookies, and the domains they go to.
#include <gtest/gtest.h>

#include <px/storage/CookieStorage.h>
#include <px/storage/UserDefaults.h>
#include <px/testing/TestSession.h>

#include "accountlib/Cookie/KIRUCookieManager.h"

namespace qxw {
namespace {

using px::storage::CookieStorage;

// Needs a session for its cookie storage and user defaults, but no server, since no request is
// sent.
class KIRUCookieConstructionTest : public px::testing::SessionTest {
protected:
    // A fixed expiry date lets the expected cookie text be written out literally.
    static px::Date jan2030() {
        return px::Date::dateWithTimeIntervalSince1970(1893456000.0);
    }  // 2030-01-01 00:00:00 UTC
};

TEST_F(KIRUCookieConstructionTest, HttpOnlyCookieText) {
    // The date has dashes between day, month and year, and the day has two digits.
    EXPECT_EQ(KIRUCookieManager::expiryText(jan2030()), "Tue, 01-Jan-2030 00:00:00 GMT");
    EXPECT_EQ(KIRUCookieManager::cookieText("PTOKEN", "abc", ".acct.sandbox.test", "/", jan2030(), true),
              "PTOKEN=abc;path=/;domain=.acct.sandbox.test;expires=Tue, 01-Jan-2030 00:00:00 GMT;secure;httponly");

    auto c = KIRUCookieManager::createCookie("PTOKEN", "abc", ".acct.sandbox.test", "/", jan2030(), true, true);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->isHTTPOnly());
    EXPECT_TRUE(c->isSecure());
    EXPECT_EQ(c->domain(), ".acct.sandbox.test");
    // The expiry is optional, so it must be confirmed before it is dereferenced below.
    ASSERT_TRUE(c->expiresDate());
    EXPECT_EQ(c->expiresDate()->timeIntervalSince1970(), jan2030().timeIntervalSince1970());

    // Without an expiry date the cookie lasts for the session only.
    auto plain = KIRUCookieManager::createCookie("cuid", "id", ".acct.sandbox.test", "/", std::nullopt, false);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->isHTTPOnly());
    EXPECT_TRUE(plain->isSessionOnly());
}

// Separators, blanks and control characters in a value must stop the cookie from being made. In
// text joined by semicolons, "a;domain=evil.test" would otherwise end the value after "a" and add
// a domain attribute of its own.
TEST_F(KIRUCookieConstructionTest, UnsafeValuesAreNotWritten) {
    for (const char* bad : {"a;domain=evil.test", "a,b", "a b", "a\tb", "a\nSet-Cookie: x=1", ""}) {
        const px::String v(bad);
        // The empty entry tests the name instead of the value: it passes an empty name with the
        // value "v", then skips the checks below.
        if (v.isEmpty()) {
            EXPECT_FALSE(KIRUCookieManager::createCookie("", "v", ".acct.sandbox.test", "/", jan2030(), false, true));
            continue;
        }
        EXPECT_FALSE(KIRUCookieManager::createCookie("QXUSS", v, ".acct.sandbox.test", "/", jan2030(), false, true))
            << bad;
        // Repeated without an expiry date, so that session cookies are held to the same rule.
        EXPECT_FALSE(KIRUCookieManager::createCookie("QXUSS", v, ".acct.sandbox.test", "/", std::nullopt, false))
            << bad;
        // setCookie gives no result to check here, so the refusal is proved by the empty storage
        // after the loop.
        KIRUCookieManager::setCookie("QXUSS", v, ".acct.sandbox.test", "/", jan2030(), false, true);
    }
    EXPECT_TRUE(CookieStorage::sharedHTTPCookieStorage()->cookies().empty());
}

TEST_F(KIRUCookieConstructionTest, StoredCookiesAreFoundByNameAndExactDomain) {
    KIRUCookieManager::setCookie("QXUSS", "s1", ".acct.sandbox.test", "/", jan2030(), false, true);
    KIRUCookieManager::setCookie("QXUSS", "s2", "passport.acct.sandbox.test", "/", jan2030(), false, true);
    // Names match regardless of case and across domains, so both cookies are found; adding the
    // value "s2" narrows the next lookup to one.
    EXPECT_EQ(KIRUCookieManager::getCookieWithName("qxuss").size(), 2u);
    EXPECT_EQ(KIRUCookieManager::getCookieWithNameValue("QxUsS", "s2").size(), 1u);
    auto dotted = KIRUCookieManager::getCookieWithNameDomain("QXUSS", ".acct.sandbox.test");
    ASSERT_TRUE(dotted);
    EXPECT_EQ(dotted->value(), "s1");
    // The stored domain has a leading dot, and the lookup compares it literally, so the form
    // without the dot finds nothing.
    EXPECT_FALSE(KIRUCookieManager::getCookieWithNameDomain("QXUSS", "acct.sandbox.test"));
    // A page of the account hosts gets the cookie.
    EXPECT_EQ(CookieStorage::sharedHTTPCookieStorage()->cookiesForURL("https://mobile-login.acct.sandbox.test/").size(),
              1u);
}

// The stored list may narrow the domains or name subdomains, but it cannot reach beyond the
// build's own.
TEST_F(KIRUCookieConstructionTest, AuthorizedDomainsStayWithinTheBuildsDomains) {
    const std::vector<px::String> builtIn = KIRUCookieManager::defaultCookieDomains();
    ASSERT_EQ(builtIn.size(), 4u);
    // With no stored list, the built-in one is returned.
    EXPECT_EQ(KIRUCookieManager::getCookieAuthorizedDomains(), builtIn);

    px::storage::UserDefaults::standardUserDefaults()->setObjectForKey(
        px::Array{"m.acct.sandbox.test", ".acct.sandbox.test", "evil.test", "evilacct.sandbox.test", ".test",
                  "acct.sandbox.test.evil.test", "x;y.acct.sandbox.test"},
        "kiru_cookies_authorized_domains");
    // Two of the seven entries remain, and "m.acct.sandbox.test" gains a leading dot.
    // "evilacct.sandbox.test" lacks a dot before the base, ".test" is wider than the base,
    // "acct.sandbox.test.evil.test" ends in another domain, and "x;y" holds a separator.
    EXPECT_EQ(KIRUCookieManager::getCookieAuthorizedDomains(),
              (std::vector<px::String>{".m.acct.sandbox.test", ".acct.sandbox.test"}));

    // Only foreign domains: the build's own.
    px::storage::UserDefaults::standardUserDefaults()->setObjectForKey(px::Array{"evil.test"},
                                                                       "kiru_cookies_authorized_domains");
    // A list with no usable entry counts as no list, so cookies still have somewhere to go.
    EXPECT_EQ(KIRUCookieManager::getCookieAuthorizedDomains(), builtIn);

    // A leading dot on either side and letter case make no difference. "xacct.sandbox.test" ends
    // with the base's text but not at a dot, and "sandbox.test" is the parent, so neither is
    // within.
    const struct {
        const char* domain;
        const char* base;
        bool within;
    } cases[] = {
        {"acct.sandbox.test", ".acct.sandbox.test", true},
        {".a.acct.sandbox.test", "acct.sandbox.test", true},
        {"xacct.sandbox.test", "acct.sandbox.test", false},
        {"sandbox.test", "acct.sandbox.test", false},
        {"", "acct.sandbox.test", false},
        {"ACCT.Sandbox.test", "acct.sandbox.test", true},
    };
    // The domain is printed on failure to show which row of the table broke.
    for (const auto& c : cases) EXPECT_EQ(KIRUCookieManager::isDomainWithin(c.domain, c.base), c.within) << c.domain;
}

// The domains are host names with a dot in front, and the cuid cookie shares the mobile login
// host's domain.
TEST_F(KIRUCookieConstructionTest, HostDomains) {
    EXPECT_EQ(KIRUCookieManager::getPassportDomain(), ".passport.acct.sandbox.test");
    EXPECT_EQ(KIRUCookieManager::getNorrgateDomain(), ".mobile-login.acct.sandbox.test");
    EXPECT_EQ(KIRUCookieManager::getCuidDomain(), ".mobile-login.acct.sandbox.test");
}

}  // namespace
}  // namespace qxw
