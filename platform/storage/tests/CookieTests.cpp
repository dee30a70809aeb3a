/*
 * Checks how cookies are read from text and from property dictionaries, matched against hosts and
 * paths, and written back as dates, properties and a request header. The tests call static
 * functions of Cookie and a few free functions directly, without a fixture. Parsing a single
 * Set-Cookie line takes the response URL and the current time as arguments, so its results do not
 * depend on the clock. Only the test of the Max-Age property swaps the clock for a mock, and it
 * restores the real one at its end. The larger tests walk a table of inputs and put the failing
 * input into the message.
 */
#include <random>

#include <px/storage/Cookie.h>

#include "StorageFixture.h"

using namespace px;
using namespace px::storage;

namespace {

// 60 years of 365 days plus 15 leap days (1972 to 2028) are 21915 days; times 86400 seconds that
// is this value.
const double k2030 = 1893456000.0;  // 2030-01-01 00:00:00 GMT

TEST(CookieDate, ReadsTheCookieDateFormsAndRefusesNonsense) {
    // Covers dashes or spaces in the date, a full weekday name, a two-digit year (30 reads as
    // 2030) and the order with the year last. The 1969 row expects -1, one second before the
    // epoch, so -1 is a real time here and failure has to show as an empty result.
    struct Case {
        const char* text;
        double expected;
    } good[] = {
        {"Tue, 01-Jan-2030 00:00:00 GMT", k2030},   {"Tue, 01 Jan 2030 00:00:00 GMT", k2030},
        {"Tuesday, 01-Jan-30 00:00:00 GMT", k2030}, {"Tue Jan  1 00:00:00 2030", k2030},
        {"Wed, 31-Dec-1969 23:59:59 GMT", -1},      {"Fri, 29-Feb-2008 12:30:05 GMT", 1204288205},
    };
    for (const auto& c : good) {
        auto d = Cookie::parseCookieDate(c.text);
        ASSERT_TRUE(d) << c.text;
        EXPECT_DOUBLE_EQ(d->timeIntervalSince1970(), c.expected) << c.text;
    }
    // Fields are range-checked, not rolled over: 2030 is no leap year, so 29-Feb is refused and
    // does not become 1 March. A date without a time of day is refused too.
    for (const char* bad : {"", "soon", "Tue, 32-Jan-2030 00:00:00 GMT", "Tue, 29-Feb-2030 00:00:00 GMT",
                            "Tue, 01-Foo-2030 00:00:00 GMT", "01-Jan-2030", "Tue, 01-Jan-2030 25:00:00 GMT"}) {
        EXPECT_FALSE(Cookie::parseCookieDate(bad)) << bad;
    }
    // Several forms are read but one is written: short weekday, dashes, four-digit year, GMT.
    EXPECT_EQ(Cookie::formatCookieDate(Date::dateWithTimeIntervalSince1970(k2030)), "Tue, 01-Jan-2030 00:00:00 GMT");
    EXPECT_EQ(Cookie::formatCookieDate(Date::dateWithTimeIntervalSince1970(1204288205)),
              "Fri, 29-Feb-2008 12:30:05 GMT");
}

TEST(CookieProperties, NeedNameValuePathAndDomain) {
    // The mixed-case domain must come out in lower case with its leading dot kept.
    Dictionary full{{kCookieName, "QXUSS"}, {kCookieValue, "tok"}, {kCookieDomain, ".Example.COM"}, {kCookiePath, "/"}};
    auto c = Cookie::cookieWithProperties(full);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->domain(), ".example.com");
    EXPECT_TRUE(c->isSessionOnly());
    EXPECT_FALSE(c->expiresDate());
    EXPECT_FALSE(c->isSecure());
    for (const char* key : {kCookieName, kCookieValue, kCookieDomain, kCookiePath}) {
        // Each pass starts from the full set again, so exactly one key is missing and the refusal
        // can only be due to that key.
        Dictionary d = full;
        d.removeObjectForKey(key);
        EXPECT_FALSE(Cookie::cookieWithProperties(d)) << "without " << key;
    }
    Dictionary emptyValue = full;
    emptyValue.set(kCookieValue, "");
    EXPECT_TRUE(Cookie::cookieWithProperties(emptyValue)) << "an empty value is a value";

    // An origin URL can stand in for the domain. Only its host is used, in lower case and without
    // the port, and it gets no leading dot, so the cookie belongs to that one host.
    Dictionary origin = full;
    origin.removeObjectForKey(kCookieDomain);
    origin.set(kCookieOriginURL, "https://Pay.Example.com:8443/x");
    ASSERT_TRUE(Cookie::cookieWithProperties(origin));
    EXPECT_EQ(Cookie::cookieWithProperties(origin)->domain(), "pay.example.com");

    // The same kind of property may arrive in different value types: the date as text, one flag as
    // the string TRUE, the other as a boolean.
    Dictionary rich = full;
    rich.set(kCookieExpires, "Tue, 01-Jan-2030 00:00:00 GMT");
    rich.set(kCookieSecure, "TRUE");
    rich.set(kCookieHTTPOnly, Value(true));
    auto r = Cookie::cookieWithProperties(rich);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->isSessionOnly());
    EXPECT_DOUBLE_EQ(r->expiresDate()->timeIntervalSince1970(), k2030);
    EXPECT_TRUE(r->isSecure());
    EXPECT_TRUE(r->isHTTPOnly());
    // Properties round-trip into an equal cookie.
    auto again = Cookie::cookieWithProperties(r->properties());
    ASSERT_TRUE(again);
    EXPECT_TRUE(r->isEqual(*again));
    // The date went in as text but comes back from properties() as a date value, so callers must
    // read it with date().
    EXPECT_EQ(r->properties()[kCookieExpires].date()->timeIntervalSince1970(), k2030);
}

TEST(CookieProperties, MaxAgeWinsOverExpiresAndCountsFromNow) {
    // Max-Age is added to the clock's current time. With the clock fixed, 60 gives exactly
    // kStartTime + 60; a running clock would make the comparison unreliable.
    px::dispatch::Clock::useMock(storage_test::kStartTime);
    Dictionary d{{kCookieName, "a"},
                 {kCookieValue, "1"},
                 {kCookieDomain, "h"},
                 {kCookiePath, "/"},
                 {kCookieExpires, Date::dateWithTimeIntervalSince1970(k2030)},
                 {kCookieMaximumAge, "60"}};
    auto c = Cookie::cookieWithProperties(d);
    ASSERT_TRUE(c);
    EXPECT_DOUBLE_EQ(c->expiresDate()->timeIntervalSince1970(), storage_test::kStartTime + 60);
    d.set(kCookieMaximumAge, "soon");
    EXPECT_DOUBLE_EQ(Cookie::cookieWithProperties(d)->expiresDate()->timeIntervalSince1970(), k2030)
        << "an unreadable Max-Age is ignored";
    // A negative age still builds a cookie, one that has already expired. Here the age is a
    // number, whereas above it was text.
    d.set(kCookieMaximumAge, Value(-1));
    EXPECT_TRUE(Cookie::cookieWithProperties(d)->isExpiredAt(Date::now()));
    px::dispatch::Clock::useReal();
}

TEST(CookieMatching, DomainsAndPaths) {
    // A leading dot lets a domain match the host itself and its subdomains, but only at a label
    // border, hence the refusal of badexample.com. Without the dot the host must be equal. Numeric
    // addresses match only as a whole, since their parts are not subdomains.
    struct D {
        const char* host;
        const char* domain;
        bool match;
    } domains[] = {
        {"example.com", ".example.com", true},
        {"a.b.example.com", ".example.com", true},
        {"badexample.com", ".example.com", false},
        {"example.com", "example.com", true},
        {"a.example.com", "example.com", false},
        {"EXAMPLE.com", ".example.COM", true},
        {"127.0.0.1", ".0.0.1", false},
        {"127.0.0.1", "127.0.0.1", true},
    };
    for (const auto& d : domains)
        EXPECT_EQ(cookieDomainMatches(d.host, d.domain), d.match) << d.host << " " << d.domain;
    // A cookie path matches as a prefix that ends at a slash or at the end of the request path, so
    // /docs covers /docs/a but not /docsx. An empty request path counts as the root.
    struct P {
        const char* req;
        const char* cookie;
        bool match;
    } paths[] = {
        {"/", "/", true},
        {"/docs/a", "/docs", true},
        {"/docs", "/docs", true},
        {"/docsx", "/docs", false},
        {"/docs/a", "/docs/", true},
        {"/", "/docs", false},
        {"", "/", true},
    };
    for (const auto& p : paths) EXPECT_EQ(cookiePathMatches(p.req, p.cookie), p.match) << p.req << " " << p.cookie;
    // The default path is cut before the last slash. For /a that would leave nothing, so the root
    // is returned.
    EXPECT_EQ(cookieDefaultPath("/a/b/c"), "/a/b");
    EXPECT_EQ(cookieDefaultPath("/a"), "/");
    EXPECT_EQ(cookieDefaultPath(""), "/");
}

TEST(SetCookie, ParsesAttributesForTheResponseURL) {
    Date now = Date::dateWithTimeIntervalSince1970(storage_test::kStartTime);
    // Cookies without their own attributes take the host and /cash/desk from this URL; the last
    // segment and the query are dropped.
    auto url = CookieURL::fromString("https://pay.example.com/cash/desk/index?x=1");
    // A Domain attribute must cover the response host at a label border: ay.example.com is a
    // textual ending of the host, yet it is refused, as is the bare com. An accepted one gets a
    // leading dot. An empty Domain or a relative Path does not refuse the cookie; the URL's
    // default applies.
    struct Case {
        const char* line;
        const char* name;  // nullptr: refused
        const char* domain;
        const char* path;
    } cases[] = {
        {"a=1", "a", "pay.example.com", "/cash/desk"},
        {"a=1; Domain=example.com", "a", ".example.com", "/cash/desk"},
        {"a=1; domain=.EXAMPLE.com; path=/", "a", ".example.com", "/"},
        {"a=1; Domain=pay.example.com", "a", ".pay.example.com", "/cash/desk"},
        {"a=1; Domain=other.com", nullptr, nullptr, nullptr},
        {"a=1; Domain=com", nullptr, nullptr, nullptr},
        {"a=1; Domain=ay.example.com", nullptr, nullptr, nullptr},
        {"a=1; Domain=", "a", "pay.example.com", "/cash/desk"},
        {"a=1; Path=relative", "a", "pay.example.com", "/cash/desk"},
        {" a = \"quoted\" ; Path=/p", "a", "pay.example.com", "/p"},
        {"noequals", nullptr, nullptr, nullptr},
        {"=novalue", nullptr, nullptr, nullptr},
        {"", nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        auto cookie = Cookie::parseSetCookie(c.line, url, now);
        if (!c.name) {
            EXPECT_FALSE(cookie) << c.line;
            continue;
        }
        ASSERT_TRUE(cookie) << c.line;
        EXPECT_EQ(cookie->name(), c.name) << c.line;
        EXPECT_EQ(cookie->domain(), c.domain) << c.line;
        EXPECT_EQ(cookie->path(), c.path) << c.line;
    }
    auto q = Cookie::parseSetCookie(" a = \"quoted\" ", url, now);
    EXPECT_EQ(q->value(), "\"quoted\"") << "double quotes are part of the value";

    // The Expires value holds a comma and spaces, so only semicolons may end an attribute.
    auto flags =
        Cookie::parseSetCookie("s=v; Secure; HttpOnly; Max-Age=100; Expires=Tue, 01-Jan-2030 00:00:00 GMT", url, now);
    ASSERT_TRUE(flags);
    EXPECT_TRUE(flags->isSecure());
    EXPECT_TRUE(flags->isHTTPOnly());
    EXPECT_DOUBLE_EQ(flags->expiresDate()->timeIntervalSince1970(), storage_test::kStartTime + 100) << "Max-Age wins";
    // Zero is not treated as a missing age: the cookie is returned, but counts as expired at the
    // very moment it was parsed.
    auto gone = Cookie::parseSetCookie("s=v; Max-Age=0", url, now);
    ASSERT_TRUE(gone);
    EXPECT_TRUE(gone->isExpiredAt(now));
    auto badAge = Cookie::parseSetCookie("s=v; Max-Age=soon", url, now);
    EXPECT_TRUE(badAge->isSessionOnly()) << "an unreadable Max-Age is ignored";

    // A single-label host may name itself.
    auto local = Cookie::parseSetCookie("a=1; Domain=localhost", CookieURL::fromString("http://localhost/"), now);
    ASSERT_TRUE(local);
    // Unlike the dotted names in the table, a single-label name stays without a leading dot.
    EXPECT_EQ(local->domain(), "localhost");
}

TEST(SetCookie, HeaderFieldsMaySplitOrJoinSeveralCookies) {
    auto url = CookieURL::fromString("http://example.com/");
    // Three cookies share one field. The comma inside the Expires date must not split it, while
    // the one before b=2 must. The lower-case field name is found as well.
    Dictionary joined{{"set-cookie", "a=1; Expires=Tue, 01-Jan-2030 00:00:00 GMT; path=/, b=2, c=3; Secure"},
                      {"Content-Type", "text/html"}};
    auto cookies = Cookie::cookiesWithResponseHeaderFields(joined, url);
    ASSERT_EQ(cookies.size(), 3u);
    EXPECT_EQ(cookies[0]->name(), "a");
    EXPECT_DOUBLE_EQ(cookies[0]->expiresDate()->timeIntervalSince1970(), k2030);
    EXPECT_EQ(cookies[1]->name(), "b");
    EXPECT_TRUE(cookies[2]->isSecure());

    // An array holds one cookie per element. Of the three, "bad" has no equals sign and y names a
    // domain that does not cover the host, so only x remains.
    Dictionary lines{{"Set-Cookie", Array{"x=1", "bad", "y=2; Domain=elsewhere.org"}}};
    auto two = Cookie::cookiesWithResponseHeaderFields(lines, "http://example.com/a");
    ASSERT_EQ(two.size(), 1u) << "malformed and foreign cookies are left out";
    EXPECT_EQ(two[0]->name(), "x");
}

TEST(SetCookie, TheSessionCookieTextOfTheSdkGivesOneCookie) {
    // The text built for a host with a leading dot, parsed for "http://" + that host.
    String text = String("QXUSS=tok;path=/;domain=.example.com;expires=") +
                  Cookie::formatCookieDate(Date::dateWithTimeIntervalSince1970(k2030)) + ";secure;httponly";
    // The host itself starts with a dot here, and the domain must still match it and come out with
    // a single dot.
    auto cookies = Cookie::cookiesWithResponseHeaderFields(Dictionary{{"Set-Cookie", text}}, "http://.example.com");
    ASSERT_EQ(cookies.size(), 1u);
    EXPECT_EQ(cookies[0]->domain(), ".example.com");
    EXPECT_EQ(cookies[0]->path(), "/");
    EXPECT_TRUE(cookies[0]->isSecure());
    EXPECT_TRUE(cookies[0]->isHTTPOnly());
    auto plain = Cookie::cookiesWithResponseHeaderFields(
        Dictionary{{"Set-Cookie", "QXUSS=tok;path=/;domain=pay.example.com;expires=Tue, 01-Jan-2030 00:00:00 GMT"}},
        "http://pay.example.com");
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0]->domain(), ".pay.example.com") << "a domain attribute makes a domain cookie";
}

TEST(SetCookie, RequestHeaderJoinsNameValuePairs) {
    auto a = Cookie::cookieWithProperties(
        {{kCookieName, "a"}, {kCookieValue, "b"}, {kCookieDomain, "h"}, {kCookiePath, "/"}});
    auto c = Cookie::cookieWithProperties(
        {{kCookieName, "c"}, {kCookieValue, "d"}, {kCookieDomain, "h"}, {kCookiePath, "/"}});
    // No URL is passed, so nothing is filtered by domain or path; the pairs are joined in the
    // order given.
    EXPECT_EQ(Cookie::requestHeaderFieldsWithCookies({a, c})["Cookie"].string(), "a=b; c=d");
    // No cookies means no Cookie field at all, not an empty one.
    EXPECT_TRUE(Cookie::requestHeaderFieldsWithCookies({}).isEmpty());
}

TEST(SetCookie, ArbitraryBytesNeverCrash) {
    // The fixed seed gives the same inputs on every run, so a failure can be repeated.
    std::mt19937 rng(12345);
    // Made of separators, attribute names and digits so that random strings get deep into the
    // parsers; \xff and \x80 add bytes that are not valid UTF-8.
    const std::string alphabet = "ab=;,. \t\"/:-0123456789DomainPathExpiresMax-AgeSecureGMTJan\xff\x80\r\n";
    auto url = CookieURL::fromString("https://a.example.com/p/q");
    Date now = Date::dateWithTimeIntervalSince1970(0);
    for (int i = 0; i < 3000; ++i) {
        std::string s;
        // Lengths run from 0 to 79, so empty input occurs too.
        int n = int(rng() % 80);
        for (int k = 0; k < n; ++k) s += alphabet[rng() % alphabet.size()];
        // The results are ignored: the calls only have to return.
        Cookie::parseSetCookie(String(s), url, now);
        Cookie::parseCookieDate(String(s));
        Cookie::cookiesWithResponseHeaderFields(Dictionary{{"Set-Cookie", String(s)}}, url);
    }
    // A well-formed cookie is refused when the URL cannot be read, since there is no host to tie
    // it to.
    EXPECT_FALSE(Cookie::parseSetCookie("a=1", CookieURL::fromString("not a url"), now));
}

}  // namespace
