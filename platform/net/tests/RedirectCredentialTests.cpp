#include <gtest/gtest.h>

#include <px/base/Format.h>
#include <px/net/URLRequest.h>
#include <px/storage/CookieStorage.h>

#include "NetTestSupport.h"

using namespace px;
using namespace px::net;
using nettest::NetTest;

namespace {

class RedirectCredentialTest : public NetTest {
protected:
    // The same server under another host name: another origin.
    String otherOrigin(const char* path) { return format("https://localhost:%d%s", server().port(), path); }
    Value echoThrough(const String& location) {
        auto req = URLRequest::create(url(String("/redirect?to=") + location));
        req->setValueForHTTPHeaderField("secret=1", "Cookie");
        req->setValueForHTTPHeaderField("Bearer t", "Authorization");
        return NetTest::content(sync(req));
    }
};

}  // namespace

TEST_F(RedirectCredentialTest, ExplicitCredentialsStayWithTheirOrigin) {
    Value same = echoThrough("/echo");
    EXPECT_EQ(same["cookies"]["secret"].string(), "1");
    EXPECT_EQ(same["headers"]["authorization"].string(), "Bearer t");

    // Another host: neither the caller's Cookie field nor its Authorization follows; the
    // storage's cookies for the new host go instead.
    storage::CookieStorage::sharedHTTPCookieStorage()->setCookiesFromResponseHeaderFields(
        Dictionary{{"Set-Cookie", "stored=yes; Path=/"}}, otherOrigin("/"));
    Value other = echoThrough(otherOrigin("/echo"));
    EXPECT_EQ(other["path"].string(), "/echo");
    EXPECT_TRUE(other["cookies"]["secret"].isNil());
    EXPECT_EQ(other["cookies"]["stored"].string(), "yes");
    EXPECT_TRUE(other["headers"]["authorization"].isNil());
}
