// Named hosts on loopback: the sandbox's ".test" names mapped to the local server.
#include "NetTestSupport.h"

#include <px/base/Format.h>
#include <px/net/HostMap.h>

using namespace px;
using namespace px::net;
using nettest::NetTest;
using nettest::Result;

namespace {

class NamedHostTest : public NetTest {
protected:
    // Some tests read the plain request log or aim at the plain port, so the unencrypted listener
    // has to be running.
    sandbox::Options serverOptions() const override {
        sandbox::Options o;
        o.plainListener = true;
        return o;
    }
    // The names are mapped after the base set-up has run, so every test in this fixture starts
    // with them in place.
    void SetUp() override {
        NetTest::SetUp();
        server().mapNamedHosts();
    }
    Result getURL(const String& u) { return sync(URLRequest::create(u)); }
    static String named(const char* host, const char* path) { return sandbox::LoopbackServer::namedURL(host, path); }
    // Takes the cookies from the server's echo, so the tests judge what was sent and not what the
    // client has stored.
    static Dictionary echoCookies(const Result& r) { return content(r)["cookies"].dictionary(); }
};

TEST_F(NamedHostTest, AMappedNameReachesTheServerUnderItsOwnName) {
    Result r = getURL(named(sandbox::kPassportHost, "/echo"));
    ASSERT_EQ(r.error, nullptr) << r.error->localizedDescription().utf8();
    EXPECT_EQ(r.response->statusCode(), 200);
    // The server sees the name (no port: the URL's default port is mapped), not the address.
    EXPECT_EQ(content(r)["headers"]["host"].string(), "passport.acct.sandbox.test");
    // The mapping changes only where the connection goes; the response still reports the name that
    // was asked for.
    EXPECT_EQ(r.response->url(), "https://passport.acct.sandbox.test/echo");
    EXPECT_TRUE(server().server().plainRequestLog().empty());
}

TEST_F(NamedHostTest, AnAccountDomainCookieReachesTheSiblingAccountHostButNotThePaymentHost) {
    server().server().routeForHost(sandbox::kPassportHost, "GET", "/login", [](const sandbox::Request&) {
        sandbox::Reply reply = sandbox::Reply::envelope(0, "ok");
        // The domain covers passport.acct.sandbox.test and its siblings under acct.sandbox.test,
        // but not payment.sandbox.test, which shares only the shorter suffix.
        reply.setCookie("QXUSS=session-1; Domain=.acct.sandbox.test; Path=/; Secure; HttpOnly");
        // Without a Domain attribute the cookie belongs to the host that set it.
        reply.setCookie("HOSTONLY=h; Path=/");
        return reply;
    });
    ASSERT_EQ(getURL(named(sandbox::kPassportHost, "/login")).error, nullptr);

    Dictionary sibling = echoCookies(getURL(named(sandbox::kMobileLoginHost, "/echo")));
    EXPECT_EQ(sibling["QXUSS"].string(), "session-1");
    EXPECT_TRUE(sibling["HOSTONLY"].isNil());  // a host-only cookie stays with its host

    Dictionary payment = echoCookies(getURL(named(sandbox::kPaymentHost, "/echo")));
    EXPECT_TRUE(payment["QXUSS"].isNil());
    EXPECT_TRUE(payment["HOSTONLY"].isNil());

    // Going back to the first host proves that both cookies were stored, so their absence above
    // means that they were withheld and not lost.
    Dictionary same = echoCookies(getURL(named(sandbox::kPassportHost, "/echo")));
    EXPECT_EQ(same["QXUSS"].string(), "session-1");
    EXPECT_EQ(same["HOSTONLY"].string(), "h");

    // A secure cookie never goes over plain HTTP, even to a host of its domain.
    Result plain = getURL("http://mobile-login.acct.sandbox.test/echo");
    // The request itself must succeed, otherwise the missing cookie would prove nothing.
    ASSERT_EQ(plain.error, nullptr);
    EXPECT_TRUE(echoCookies(plain)["QXUSS"].isNil());
    EXPECT_EQ(server().server().plainRequestLog(), std::vector<String>{"GET mobile-login.acct.sandbox.test /echo"});
}

TEST_F(NamedHostTest, AnUnmappedTestNameIsNotFound) {
    // The second name is a parent of the mapped ones, which must not make it reachable.
    for (const char* u : {"https://unmapped.acct.sandbox.test/health", "https://sandbox.test/health"}) {
        Result r = getURL(u);
        ASSERT_NE(r.error, nullptr) << u;
        EXPECT_EQ(r.error->code(), URLErrorCannotFindHost) << u;
        EXPECT_EQ(r.error->userInfo()[kErrorFailingURLStringKey].string(), u);
    }
    // Both lookups have to fail before anything is sent to the server.
    EXPECT_EQ(server().server().requestCount(), 0);
}

TEST_F(NamedHostTest, OnePathAnswersPerHost) {
    // Builds a handler that answers with its own label and the host it saw, so the body tells
    // which route was chosen. The label is captured by value because the handler outlives this
    // call.
    auto says = [](const char* who) {
        return [who](const sandbox::Request& r) { return sandbox::Reply::text(String(who) + " " + r.host); };
    };
    // The route without a host is the fallback: the portrait host and the bare address get it,
    // while passport and payment get their own.
    server().server().route("GET", "/whoami", says("any"));
    server().server().routeForHost(sandbox::kPassportHost, "GET", "/whoami", says("passport"));
    // Registered in mixed case and requested in lower case, so this route is found only if host
    // names compare without regard to case.
    server().server().routeForHost("PAYMENT.sandbox.test", "GET", "/whoami", says("payment"));
    server().server().routeForHost(sandbox::kPassportHost, "POST", "/passport-only", says("passport-only"));

    struct Case {
        String url;
        String method;
        int status;
        String body;
    } cases[] = {
        {named(sandbox::kPassportHost, "/whoami"), "GET", 200, "passport passport.acct.sandbox.test"},
        {named(sandbox::kPaymentHost, "/whoami"), "GET", 200, "payment payment.sandbox.test"},
        {named(sandbox::kPortraitHost, "/whoami"), "GET", 200, "any portrait.acct.sandbox.test"},
        {url("/whoami"), "GET", 200, "any 127.0.0.1"},
        {named(sandbox::kPassportHost, "/passport-only"), "POST", 200, "passport-only passport.acct.sandbox.test"},
        {named(sandbox::kMobileLoginHost, "/passport-only"), "POST", 404, ""},
        {url("/passport-only"), "POST", 404, ""},
    };
    for (const Case& c : cases) {
        auto req = URLRequest::create(c.url);
        req->setHTTPMethod(c.method);
        Result r = sync(req);
        ASSERT_EQ(r.error, nullptr) << c.url.utf8();
        EXPECT_EQ(r.response->statusCode(), c.status) << c.url.utf8();
        // The 404 rows check the status alone; their empty body text is never compared.
        if (c.status == 200) {
            EXPECT_EQ(r.data.toStdString(), c.body.utf8()) << c.url.utf8();
        }
    }
}

TEST_F(NamedHostTest, TheCertificateNameIsCheckedAgainstTheURLsName) {
    // All three names lead to the same listener, so a difference in outcome comes from the name
    // check and not from the server reached.
    const String target = format("127.0.0.1:%d", server().port());
    ASSERT_TRUE(HostMap::shared()->mapHost("other.acct.sandbox.test", target));
    ASSERT_TRUE(HostMap::shared()->mapHost("deep.other.acct.sandbox.test", target));
    ASSERT_TRUE(HostMap::shared()->mapHost("elsewhere.test", target));

    // The wildcard covers exactly one label under the account domain.
    Result one = getURL("https://other.acct.sandbox.test/health");
    ASSERT_EQ(one.error, nullptr) << one.error->localizedDescription().utf8();
    EXPECT_EQ(one.response->statusCode(), 200);
    // The first name has two labels below the account domain, one more than the wildcard covers;
    // the second lies outside that domain.
    for (const char* u : {"https://deep.other.acct.sandbox.test/health", "https://elsewhere.test/health"}) {
        Result r = getURL(u);
        ASSERT_NE(r.error, nullptr) << u;
        EXPECT_EQ(r.error->code(), URLErrorServerCertificateUntrusted) << u;
        // The URL error code is the same for a failed pin, so the stream code is what identifies a
        // name mismatch.
        EXPECT_EQ(streamErrorCode(r.error), errSSLHostNameMismatch) << u;
    }
    // Only the accepted name is counted: the other two must fail before their request is sent.
    EXPECT_EQ(server().server().requestCount(), 1);
}

TEST_F(NamedHostTest, PinsApplyToTheNameNotTheAddress) {
    // Both names share one address but get different pins. If pins were looked up by address, the
    // two entries could not have separate results.
    TrustStore::shared()->pinPublicKey(sandbox::kPassportHost,
                                       sandbox::Server::publicKeyPin(sandbox::Certificate::SelfSigned));
    TrustStore::shared()->pinPublicKey(sandbox::kPaymentHost,
                                       sandbox::Server::publicKeyPin(sandbox::Certificate::Valid));
    Result pinnedWrong = getURL(named(sandbox::kPassportHost, "/health"));
    ASSERT_NE(pinnedWrong.error, nullptr);
    EXPECT_EQ(pinnedWrong.error->code(), URLErrorServerCertificateUntrusted);
    EXPECT_EQ(streamErrorCode(pinnedWrong.error), errSSLXCertChainInvalid);
    Result pinnedRight = getURL(named(sandbox::kPaymentHost, "/health"));
    ASSERT_EQ(pinnedRight.error, nullptr);
    Result unpinned = getURL(named(sandbox::kMobileLoginHost, "/health"));
    ASSERT_EQ(unpinned.error, nullptr);
    // The right pin and the host without a pin make two; the wrong pin must stop the request
    // before it is sent.
    EXPECT_EQ(server().server().requestCount(), 2);
}

TEST_F(NamedHostTest, AClientWithItsOwnMapIgnoresTheSessionsMap) {
    auto own = HostMap::create();
    HTTPClient::Configuration config;
    config.hostMap = own;
    auto client = HTTPClient::create(config);
    HTTPURLResponseRef response;
    ErrorRef error;
    // The session's map already holds this name from the set-up, so an error here shows that the
    // client does not fall back to it.
    client->sendSynchronousRequest(URLRequest::create(named(sandbox::kPassportHost, "/health")), &response, &error);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->code(), URLErrorCannotFindHost);

    // Filled after the client was created, so the client must consult the live map and not a copy
    // taken at creation.
    server().mapNamedHosts(own);
    Data d =
        client->sendSynchronousRequest(URLRequest::create(named(sandbox::kPassportHost, "/health")), &response, &error);
    // The error variable still held the first failure, so this also requires a successful call to
    // clear it.
    ASSERT_EQ(error, nullptr);
    EXPECT_EQ(response->statusCode(), 200);
}

TEST_F(NamedHostTest, TheDeviceProfileMapsHostsAndEntriesSetInCodeWin) {
    const String target = format("127.0.0.1:%d", server().port());
    // Both names get a working target here, so the second would succeed if its entry were not
    // overridden below.
    device()->setProfileValue("hostMap",
                              Dictionary{{"profile.acct.sandbox.test", target}, {"both.acct.sandbox.test", target}});
    Result r = getURL("https://profile.acct.sandbox.test/health");
    ASSERT_EQ(r.error, nullptr);
    EXPECT_EQ(r.response->statusCode(), 200);

    // A code entry for the same name points elsewhere (a closed port on loopback) and wins.
    ASSERT_TRUE(
        HostMap::shared()->mapHost("both.acct.sandbox.test", format("127.0.0.1:%d", server().server().plainPort())));
    Result both = getURL("https://both.acct.sandbox.test/health");
    ASSERT_NE(both.error, nullptr);  // TLS spoken to the plain listener
    // Any other failure will do: it shows that the name was still mapped, only to a target that
    // cannot complete the request.
    EXPECT_NE(both.error->code(), URLErrorCannotFindHost);
    // The one request is the profile host's; a second would mean that the profile entry had been
    // used for the other name.
    EXPECT_EQ(server().server().requestCount(), 1);
}

}  // namespace

TEST(HostMap, EntriesAndTargets) {
    auto map = HostMap::create();
    struct Entry {
        const char* name;
        const char* target;
        bool accepted;
    } entries[] = {
        {"a.test", "127.0.0.1", true},         {"A.Test:8443", "127.0.0.1:9443", true},
        {"v6.test", "[::1]:8443", true},       {"v6bare.test", "::1", true},
        {"name.test", "localhost", false},  // a target is an address, never a name to resolve
        {"port.test", "127.0.0.1:0", false},   {"port.test", "127.0.0.1:65536", false},
        {"bad name.test", "127.0.0.1", false}, {".lead.test", "127.0.0.1", false},
        {"a.test:x", "127.0.0.1", false},      {"", "127.0.0.1", false},
    };
    for (const Entry& e : entries) EXPECT_EQ(map->mapHost(e.name, e.target), e.accepted) << e.name << " " << e.target;

    // A target port of 0 means that the URL's port is kept, and an empty address stands for no
    // mapping.
    struct Lookup {
        const char* host;
        int port;
        const char* address;
        int targetPort;
    } lookups[] = {
        {"a.test", 443, "127.0.0.1", 0},      // keeps the URL's port
        {"A.TEST", 8443, "127.0.0.1", 9443},  // the port entry wins for its port
        {"v6.test", 443, "::1", 8443},
        {"v6bare.test", 80, "::1", 0},
        {"b.a.test", 443, "", 0},  // no entry covers a sub-domain
        {"name.test", 443, "", 0},
    };
    for (const Lookup& l : lookups) {
        HostMap::Target t = map->targetFor(l.host, l.port);
        // An unmapped host gives a nil address, turned into an empty string here to match the
        // table.
        EXPECT_EQ(t.address.isNil() ? std::string() : t.address.utf8(), l.address) << l.host;
        EXPECT_EQ(t.port, l.targetPort) << l.host;
    }
    // Four of the entries above are accepted, with a.test and its port 8443 form counted
    // separately; rejected ones must leave nothing behind.
    EXPECT_EQ(map->entries().count(), 4u);
    // The number given for d.test is not a usable target, so the call reports failure, yet the
    // valid c.test entry is still applied, as the next check shows.
    EXPECT_FALSE(map->applyConfiguration(Dictionary{{"c.test", "127.0.0.2"}, {"d.test", Value(3)}}));
    EXPECT_EQ(map->targetFor("c.test", 443).address, "127.0.0.2");
    map->removeAll();
    EXPECT_FALSE(map->targetFor("a.test", 443).isMapped());
}
