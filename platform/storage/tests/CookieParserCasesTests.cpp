// A user agent's cookie parsing and sending, case by case, as a harness of the cookie standard
// runs it: each case's Set-Cookie lines arrive with a response from
// http://home.example.org:8888/cookie-parser, then a request goes to the case's address and its
// Cookie header must be the expected text ("" for none). The expected values are worked out by
// hand from RFC 6265 sections 5.1.4 and 5.2-5.4.
#include <px/storage/CookieStorage.h>

#include "StorageFixture.h"

using namespace px;
using namespace px::storage;

namespace {

// The path has a single slash, at its start, so the default path of a cookie received here is "/".
// That is why a cookie without a path attribute also reaches the differently named result page.
constexpr const char* kReceived = "http://home.example.org:8888/cookie-parser?0001";
// Same host and port as the address above and plain http, so a secure cookie is held back unless a
// case names an https address.
constexpr const char* kResult = "http://home.example.org:8888/cookie-parser-result?0001";

// One row of the table, filled by position. The two addresses come last and have defaults, so a
// row that needs its own receivedFrom must also spell out sentTo before it.
struct ParserCase {
    const char* name;
    // Each entry is one Set-Cookie line of the same response, in order of arrival. The order
    // counts: a=1, b=2, a=3 gives "a=3; b=2", because the replacement keeps the place of the first
    // a.
    std::vector<const char*> lines;
    // The whole header text, compared exactly, so it also fixes the order of the cookies and the
    // "; " between them. It is empty both when a cookie was refused on arrival and when it was
    // stored but does not match the request.
    const char* expected;
    const char* sentTo = kResult;
    // Decides which domains are allowed and what the default path is. From /a/b/x the default path
    // is /a/b, which covers /a/b/c but neither /a/bc nor /a.
    const char* receivedFrom = kReceived;
};

const ParserCase kCases[] = {
    // Name and value (5.2 steps 1-6).
    {"plain", {"foo=bar"}, "foo=bar"},
    {"quotes are part of the value", {"foo=\"bar\""}, "foo=\"bar\""},
    {"quotes and inner spaces kept, outer spaces trimmed", {"aBc=\"zzz \"   \"ppp\"  "}, "aBc=\"zzz \"   \"ppp\""},
    {"a value with a space", {"AAA=BB ZYX"}, "AAA=BB ZYX"},
    {"a value with a space and attributes", {"AAA=BB ZYX; path=/"}, "AAA=BB ZYX"},
    {"spaces and tabs around name and value", {" \tfoo \t= \tbar \t"}, "foo=bar"},
    {"the value holds later equals signs", {"foo = bar = baz"}, "foo=bar = baz"},
    {"an empty value", {"foo="}, "foo="},
    {"no equals sign: ignored", {"foo"}, ""},
    {"an empty name: ignored", {"=bar"}, ""},
    {"an empty name among others", {"a=b", "=c", "d=e"}, "a=b; d=e"},
    {"the pair ends at the first semicolon", {"foo=a;b=c"}, "foo=a"},
    {"a comma is part of the value", {"z=y, a=b"}, "z=y, a=b"},
    {"a semicolon only", {"foo=bar;"}, "foo=bar"},
    // Storage order and replacement (5.3 step 11, 5.4 step 2).
    {"a later cookie of the same name replaces", {"foo=bar", "foo=qux"}, "foo=qux"},
    {"two names in creation order", {"foo1=bar", "foo2=qux"}, "foo1=bar; foo2=qux"},
    {"creation order, not name order", {"z=y", "a=b"}, "z=y; a=b"},
    {"a replaced cookie keeps its place", {"a=1", "b=2", "a=3"}, "a=3; b=2"},
    {"longer paths first", {"a=1; path=/", "b=2; path=/cookie-parser-result"}, "b=2; a=1"},
    {"the same name under two paths",
     {"foo=bar; path=/", "foo=baz; path=/dog"},
     "foo=baz; foo=bar",
     "http://home.example.org:8888/dog"},
    // Expires and Max-Age (5.2.1, 5.2.2, 5.3 step 3).
    {"expires in the past", {"foo=bar; Expires=Fri, 07 Aug 2007 08:04:19 GMT"}, ""},
    {"expires in the future", {"foo=bar; Expires=Fri, 07 Aug 2099 08:04:19 GMT"}, "foo=bar"},
    {"past and future",
     {"foo=bar; Expires=Fri, 07 Aug 2007 08:04:19 GMT", "foo2=bar2; Expires=Fri, 07 Aug 2099 08:04:19 GMT"},
     "foo2=bar2"},
    {"an unreadable date is ignored", {"foo=bar; Expires=soon"}, "foo=bar"},
    {"max-age", {"foo=bar; max-age=10000"}, "foo=bar"},
    {"max-age zero", {"foo=bar; max-age=0"}, ""},
    {"negative max-age", {"foo=bar; max-age=-1"}, ""},
    {"max-age not a number", {"foo=bar; max-age=abc"}, "foo=bar"},
    {"max-age with a letter", {"foo=bar; max-age=10x"}, "foo=bar"},
    {"max-age wins over a later expires", {"foo=bar; max-age=0; Expires=Fri, 07 Aug 2099 08:04:19 GMT"}, ""},
    {"max-age wins over an earlier expires",
     {"foo=bar; Expires=Fri, 07 Aug 2007 08:04:19 GMT; max-age=1000"},
     "foo=bar"},
    {"an expired cookie removes the stored one", {"foo=bar", "foo=bar; max-age=0"}, ""},
    // Secure, HttpOnly and other attributes (5.2.5, 5.2.6, 5.4 step 1).
    {"secure is not sent over http", {"foo=bar; secure"}, ""},
    {"secure with a value is still secure", {"foo=bar; Secure=no"}, ""},
    {"secure is sent over https", {"foo=bar; secure"}, "foo=bar", "https://home.example.org:8888/cookie-parser-result"},
    {"httponly goes to HTTP requests", {"foo=bar; HttpOnly"}, "foo=bar"},
    {"attribute names are case-insensitive", {"foo=bar; SECURE"}, ""},
    {"unknown attributes are ignored", {"foo=bar; version=1; customvalue=\"1000 or more\""}, "foo=bar"},
    {"an attribute without a name", {"foo=bar; =baz"}, "foo=bar"},
    // Domain (5.2.3, 5.3 steps 4-6).
    {"domain of the host itself", {"foo=bar; domain=home.example.org"}, "foo=bar"},
    {"domain with a leading dot", {"foo=bar; domain=.home.example.org"}, "foo=bar"},
    {"domain upper case", {"foo=bar; domain=HOME.Example.ORG"}, "foo=bar"},
    {"a parent domain", {"foo=bar; domain=example.org"}, "foo=bar"},
    {"a parent domain reaches its other hosts", {"foo=bar; domain=example.org"}, "foo=bar", "http://www.example.org/"},
    {"a host-only cookie stays on its host", {"foo=bar"}, "", "http://sub.home.example.org/"},
    {"a domain cookie reaches sub-domains",
     {"foo=bar; domain=home.example.org"},
     "foo=bar",
     "http://sub.home.example.org/"},
    {"another domain: ignored", {"foo=bar; domain=other.org"}, ""},
    {"a label suffix that is not a parent", {"foo=bar; domain=ome.example.org"}, ""},
    {"a top-level domain", {"foo=bar; domain=org"}, ""},
    {"a top-level domain with a dot", {"foo=bar; domain=.org"}, ""},
    {"an empty domain is ignored", {"foo=bar; domain="}, "foo=bar"},
    {"the last domain counts", {"foo=bar; domain=other.org; domain=home.example.org"}, "foo=bar"},
    {"the last domain counts, refused", {"foo=bar; domain=home.example.org; domain=other.org"}, ""},
    {"a public suffix", {"foo=bar; domain=co.uk"}, "", "http://www.example.co.uk/", "http://www.example.co.uk/"},
    {"below a public suffix",
     {"foo=bar; domain=example.co.uk"},
     "foo=bar",
     "http://shop.example.co.uk/",
     "http://www.example.co.uk/"},
    {"a public suffix of private sites",
     {"foo=bar; domain=github.io"},
     "",
     "http://other.github.io/",
     "http://mine.github.io/"},
    {"a public suffix that is the host is host-only",
     {"foo=bar; domain=co.uk"},
     "",
     "http://www.co.uk/",
     "http://co.uk/"},
    // Path (5.1.4, 5.2.4, 5.3 step 7).
    {"a path", {"foo=bar; path=/dog"}, "foo=bar", "http://home.example.org:8888/dog"},
    {"a path elsewhere", {"foo=bar; path=/dog"}, ""},
    {"below the path", {"foo=bar; path=/dog"}, "foo=bar", "http://home.example.org:8888/dog/cat"},
    {"a longer segment is not below", {"foo=bar; path=/dog"}, "", "http://home.example.org:8888/dogs"},
    {"a path with a trailing slash", {"foo=bar; path=/dog/"}, "", "http://home.example.org:8888/dog"},
    {"below a path with a trailing slash", {"foo=bar; path=/dog/"}, "foo=bar", "http://home.example.org:8888/dog/cat"},
    {"paths are case-sensitive", {"foo=bar; path=/Dog"}, "", "http://home.example.org:8888/dog"},
    {"an empty path gives the default path", {"foo=bar; path="}, "foo=bar"},
    {"a relative path gives the default path", {"foo=bar; path=dog"}, "foo=bar"},
    {"the last path counts", {"foo=bar; path=/; path=/dog"}, ""},
    {"a later empty path gives the default path", {"foo=bar; path=/dog; path="}, "foo=bar"},
    {"a later relative path gives the default path", {"foo=bar; path=/dog; path=cat"}, "foo=bar"},
    {"the default path is the folder",
     {"foo=bar"},
     "foo=bar",
     "http://home.example.org:8888/a/b/c",
     "http://home.example.org:8888/a/b/x"},
    {"the default path is not a prefix match",
     {"foo=bar"},
     "",
     "http://home.example.org:8888/a/bc",
     "http://home.example.org:8888/a/b/x"},
    {"the default path does not reach up",
     {"foo=bar"},
     "",
     "http://home.example.org:8888/a",
     "http://home.example.org:8888/a/b/x"},
};

// Adds nothing to the base fixture; the name only groups the test.
class CookieParserCases : public storage_test::StorageTest {};

// All rows run in one test. The check in the loop is an EXPECT, so a failing row does not stop the
// ones after it.
TEST_F(CookieParserCases, EveryCaseSendsBackWhatTheRulesSay) {
    for (const ParserCase& c : kCases) {
        // Adds the row's name to a failure message, which would otherwise point at the same line
        // for every row.
        SCOPED_TRACE(c.name);
        // A new jar for each row, made without a file path. Nearly all rows use the name foo, so a
        // shared jar would let one row's cookie answer for another.
        auto jar = CookieStorage::create(String());
        // The lines go in as an array under one key and are not joined with commas. The row "z=y,
        // a=b" depends on this: its comma belongs to the value, whereas a joined header text would
        // be split into two cookies there.
        Array lines;
        for (const char* line : c.lines) lines.addObject(String(line));
        // Storing uses the address the response came from and sending uses the other one. A secure
        // cookie that arrives over http is still stored, as the row sent to https shows.
        jar->setCookiesFromResponseHeaderFields(Dictionary{{"Set-Cookie", lines}}, String(c.receivedFrom));
        // When no cookie matches there is no Cookie field to read, and the missing key has to
        // compare equal to the empty expected text.
        EXPECT_EQ(jar->requestHeaderFieldsForURL(String(c.sentTo))["Cookie"].string().utf8(), std::string(c.expected));
    }
}

}  // namespace
