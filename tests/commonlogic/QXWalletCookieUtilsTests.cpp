/*
 * Checks that a cookie set from name, value, domain and expiry ends up in the shared cookie
 * storage with the right attributes, and that it is found again only by its exact name and stored
 * domain. An expiry that is no date is replaced by a default lifetime, and input that makes no
 * cookie leaves the storage empty.
 */
#include <gtest/gtest.h>

#include <px/storage/CookieStorage.h>
#include <px/testing/TestSession.h>

#include "commonlogic/Utils/CookieUtils/QXWalletCookieUtils.h"

using namespace qxw;
using px::String;

namespace {

class QXWalletCookieUtilsTest : public px::testing::SessionTest {};

TEST_F(QXWalletCookieUtilsTest, SetWritesOneCookieAndGetFindsItByExactNameAndDomain) {
    QXWalletCookieUtils::setCookieWithNameValueDomainExpireSecureHttpOnly("QXUSS", "t1", "pay.example.test",
                                                                          px::Value("not a date"), true, true);
    // A Domain attribute makes a domain cookie: its domain gains the leading ".".
    EXPECT_FALSE(QXWalletCookieUtils::getCookieInDomain("QXUSS", "pay.example.test"));
    auto cookie = QXWalletCookieUtils::getCookieInDomain("QXUSS", ".pay.example.test");
    ASSERT_TRUE(cookie);
    EXPECT_EQ(cookie->value(), "t1");
    EXPECT_EQ(cookie->path(), "/");
    EXPECT_TRUE(cookie->isSecure());
    EXPECT_TRUE(cookie->isHTTPOnly());
    // Not a date: 180 days from now (whole seconds, GMT).
    ASSERT_TRUE(cookie->expiresDate());
    // 180 × 86,400 seconds = 15,552,000. The tolerance of one second covers the dropped fraction
    // and the time that passes between the two clock readings.
    EXPECT_NEAR(cookie->expiresDate()->timeIntervalSince1970(), px::Date::now().timeIntervalSince1970() + 15552000, 1);
    EXPECT_FALSE(QXWalletCookieUtils::getCookieInDomain("QXUSS", ".other.example.test"));
    // Cookie names are case-sensitive, so "qxuss" does not find "QXUSS".
    EXPECT_FALSE(QXWalletCookieUtils::getCookieInDomain("qxuss", ".pay.example.test"));

    // A whole number of seconds, so nothing is lost on the way through the cookie and the expiry
    // can be compared exactly.
    const px::Date when = px::Date::dateWithTimeIntervalSince1970(1893456000);  // 2030-01-01
    QXWalletCookieUtils::setCookieWithNameValueDomainExpireSecureHttpOnly("a", "b", "pay.example.test", px::Value(when),
                                                                          false, false);
    auto a = QXWalletCookieUtils::getCookieInDomain("a", ".pay.example.test");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->expiresDate()->timeIntervalSince1970(), 1893456000);
    EXPECT_FALSE(a->isSecure());
}

TEST_F(QXWalletCookieUtilsTest, ALineThatGivesNoCookieStoresNothing) {
    // The empty name is what makes this fail; value and domain are usable.
    QXWalletCookieUtils::setCookieWithNameValueDomainExpireSecureHttpOnly("", "v", "pay.example.test", px::Value(),
                                                                          false, false);
    EXPECT_TRUE(px::storage::CookieStorage::sharedHTTPCookieStorage()->cookies().empty());
}

}  // namespace
