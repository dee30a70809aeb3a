/*
 * Exercises the cookie jar from setting cookies to sending, announcing and saving them. Most tests
 * build cookies with a small helper, put them into the session's shared jar and compare the
 * name=value lists that come back, in order. Time comes from a test clock, so expiry is reached by
 * advancing it rather than by waiting. Saving happens at the end of a turn, which a test brings
 * about by draining the dispatch queue, and a relaunch then shows what was really kept. Tests that
 * need no file use a separate jar created with a nil path.
 */
#include <atomic>
#include <thread>

#include <px/base/URL.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/storage/CookieStorage.h>
#include <px/storage/FileManager.h>

#include <px/dispatch/RunLoop.h>

#include "StorageFixture.h"

using namespace px;
using namespace px::storage;
using storage_test::StorageTest;

namespace {

// The domain is passed on as written, and its leading dot matters: ".example.com" also covers
// subdomains, "example.com" only that host. Without expires the result is a session cookie, which
// is not saved.
CookieRef make(const char* name, const char* value, const char* domain, const char* path = "/",
               std::optional<double> expires = std::nullopt, bool secure = false) {
    Dictionary d{{kCookieName, name}, {kCookieValue, value}, {kCookieDomain, domain}, {kCookiePath, path}};
    if (expires) d.set(kCookieExpires, Date::dateWithTimeIntervalSince1970(*expires));
    // The key is left out for an ordinary cookie rather than set to a false value.
    if (secure) d.set(kCookieSecure, "TRUE");
    return Cookie::cookieWithProperties(d);
}

// Keeps the jar's order but drops domain and path, so two different cookies can both appear as
// "a=1".
std::vector<std::string> names(const std::vector<CookieRef>& cookies) {
    std::vector<std::string> r;
    for (const auto& c : cookies) r.push_back(c->name().utf8() + "=" + c->value().utf8());
    return r;
}

using V = std::vector<std::string>;

class CookieStorageTest : public StorageTest {
protected:
    // Asked anew on each call, so after a relaunch it gives the new session's jar, while a
    // reference kept from before still points to the old one.
    CookieStorageRef jar() { return CookieStorage::sharedHTTPCookieStorage(); }
    double later = storage_test::kStartTime + 86400.5;  // a fraction survives too
};

TEST_F(CookieStorageTest, SameNameDomainAndPathReplacesInPlace) {
    auto s = jar();
    EXPECT_EQ(s, CookieStorage::sharedHTTPCookieStorage()) << "one jar per session";
    s->setCookie(make("a", "1", ".example.com"));
    s->setCookie(make("b", "1", ".example.com"));
    s->setCookie(make("a", "1", ".example.com", "/other"));
    // Without the dot this is another domain, so it is stored as a cookie of its own.
    s->setCookie(make("a", "1", "example.com"));
    // Domains compare without regard to case, so this replaces the first cookie and takes over its
    // place at the front.
    s->setCookie(make("a", "2", ".EXAMPLE.com"));
    EXPECT_EQ(names(s->cookies()), (V{"a=2", "b=1", "a=1", "a=1"}));
    // Only name, domain and path select the cookie to delete; the value does not have to match.
    s->deleteCookie(make("a", "whatever", ".example.com", "/other"));
    EXPECT_EQ(s->cookies().size(), 3u);
    // An expired twin removes the stored cookie.
    s->setCookie(make("b", "x", ".example.com", "/", storage_test::kStartTime - 1));
    // The expired b is not stored either: it takes the old one away and leaves nothing in its
    // place.
    EXPECT_EQ(names(s->cookies()), (V{"a=2", "a=1"}));
}

TEST_F(CookieStorageTest, CookiesForURLMatchDomainPathSchemeAndTime) {
    auto s = jar();
    s->setCookie(make("dom", "1", ".example.com"));
    s->setCookie(make("host", "1", "example.com"));
    s->setCookie(make("deep", "1", ".example.com", "/pay/desk"));
    s->setCookie(make("sec", "1", ".example.com", "/", std::nullopt, true));
    s->setCookie(make("short", "1", ".example.com", "/", storage_test::kStartTime + 60));
    s->setCookie(make("other", "1", "other.org"));

    // Left out are deep, whose path does not cover "/", sec, which needs https, and other, which
    // belongs to another domain.
    EXPECT_EQ(names(s->cookiesForURL("http://example.com/")), (V{"dom=1", "host=1", "short=1"}));
    EXPECT_EQ(names(s->cookiesForURL("https://www.example.com/pay/desk/x")), (V{"deep=1", "dom=1", "sec=1", "short=1"}))
        << "longer paths first, then storage order; host-only cookie stays on its host";
    EXPECT_EQ(s->requestHeaderFieldsForURL("http://www.example.com/pay/desk")["Cookie"].string(),
              "deep=1; dom=1; short=1");
    // Scheme and host match in any case, and the port, query and fragment play no part.
    EXPECT_EQ(names(s->cookiesForURL(URL::URLWithString("HTTPS://WWW.Example.com:8443/pay/desk?q=1#f"))),
              (V{"deep=1", "dom=1", "sec=1", "short=1"}));

    // One second past the 60 that short was given.
    px::dispatch::Clock::advance(61);
    EXPECT_EQ(names(s->cookiesForURL("http://example.com/")), (V{"dom=1", "host=1"})) << "expiry follows the clock";
    // Six cookies were set; the expired one is no longer listed, even without a change to the jar.
    EXPECT_EQ(s->cookies().size(), 5u);
    // With nothing to send there is no Cookie field at all, rather than an empty one.
    EXPECT_TRUE(s->requestHeaderFieldsForURL("http://nowhere.net/").isEmpty());
}

TEST_F(CookieStorageTest, ResponseHeadersAndAcceptPolicy) {
    auto s = jar();
    s->setCookiesFromResponseHeaderFields(Dictionary{{"Set-Cookie", "a=1; Domain=example.com, b=2"}},
                                          "http://www.example.com/x/y");
    EXPECT_EQ(names(s->cookies()), (V{"a=1", "b=2"}));
    EXPECT_EQ(s->cookies()[1]->domain(), "www.example.com");
    EXPECT_EQ(s->cookies()[1]->path(), "/x");

    s->setCookieAcceptPolicy(CookieAcceptPolicy::OnlyFromMainDocumentDomain);
    // The last argument is the main document's address. ads.net lies outside example.com, so ad is
    // refused, while img.example.com in the next call lies within it.
    s->setCookiesFromResponseHeaderFields(Dictionary{{"Set-Cookie", "ad=1"}}, "http://ads.net/", "http://example.com/");
    s->setCookiesFromResponseHeaderFields(Dictionary{{"Set-Cookie", "c=3; Domain=example.com"}},
                                          "http://img.example.com/", "http://example.com/");
    EXPECT_EQ(names(s->cookies()), (V{"a=1", "b=2", "c=3"}));

    // Refuses cookies set directly as well as those from headers, but keeps the three already
    // stored.
    s->setCookieAcceptPolicy(CookieAcceptPolicy::Never);
    s->setCookie(make("n", "1", "example.com"));
    s->setCookiesFromResponseHeaderFields(Dictionary{{"Set-Cookie", "m=1"}}, "http://example.com/");
    EXPECT_EQ(s->cookies().size(), 3u);
}

TEST_F(CookieStorageTest, ChangesAreAnnouncedOnTheChangingThread) {
    auto s = jar();
    std::atomic<int> count{0};
    // Needs no atomic: the worker writes it, and the main thread reads it only after join, which
    // orders the two.
    std::thread::id seen;
    // The callback holds references to locals of this test, so the observer has to be removed
    // before the test returns.
    auto token = px::dispatch::NotificationCenter::defaultCenter()->addObserver(
        kCookieManagerCookiesChangedNotification, s, nullptr, [&](const px::dispatch::Notification& n) {
            EXPECT_EQ(n.object, std::static_pointer_cast<Object>(s));
            seen = std::this_thread::get_id();
            ++count;
        });
    std::thread::id worker;
    std::thread t([&] {
        worker = std::this_thread::get_id();
        s->setCookie(make("a", "1", "example.com"));
    });
    t.join();
    EXPECT_EQ(count.load(), 1);
    EXPECT_EQ(seen, worker);
    // The cookie must really go for a notice to be sent, so the count stays at 1 here and reaches
    // 2 with the next delete.
    s->deleteCookie(make("zz", "1", "example.com"));
    EXPECT_EQ(count.load(), 1) << "deleting a cookie that is not there changes nothing";
    s->deleteCookie(make("a", "1", "example.com"));
    EXPECT_EQ(count.load(), 2);
    px::dispatch::NotificationCenter::defaultCenter()->removeObserver(token);
}

TEST_F(CookieStorageTest, PersistentCookiesSurviveARelaunchSessionCookiesDoNot) {
    auto s = jar();
    s->setCookie(make("session", "1", "example.com"));
    s->setCookie(make("kept", "1", "example.com", "/", later));
    s->setCookie(make("brief", "1", "example.com", "/", storage_test::kStartTime + 10));
    px::dispatch::drain();  // the end of the turn writes the file
    ASSERT_FALSE(s->persistentPath().isNil());
    EXPECT_TRUE(s->persistentPath().hasPrefix(app_->libraryPath()));
    EXPECT_EQ(mode(s->persistentPath().utf8()), 0600);
    // Lets go of the old jar, so that the cookies checked after the relaunch come from the file.
    s.reset();

    // Passes the 10 seconds of brief while the app is between launches, so an expiry must also be
    // honoured when the file is loaded.
    px::dispatch::Clock::advance(20);
    relaunch();
    auto next = jar();
    EXPECT_EQ(names(next->cookies()), (V{"kept=1"}));
    // The saved time keeps its half second; a format of whole seconds would fail here.
    EXPECT_DOUBLE_EQ(next->cookies()[0]->expiresDate()->timeIntervalSince1970(), later);

    // A damaged file starts an empty jar instead of failing.
    next.reset();
    // Overwrites the file behind the open jar, so it takes the relaunch to make a jar read it.
    writeText(jar()->persistentPath().utf8(), "garbage");
    relaunch();
    EXPECT_TRUE(jar()->cookies().empty());
}

TEST_F(CookieStorageTest, ConcurrentWritersKeepEveryCookie) {
    auto s = CookieStorage::create(String());
    std::vector<std::thread> threads;
    // Four threads with 50 names each, all different, so a lost update shows as fewer than 200
    // cookies.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                std::string n = "c" + std::to_string(t) + "_" + std::to_string(i);
                s->setCookie(make(n.c_str(), "v", "example.com"));
                // The result is not used; the call mixes reads into the other threads' writes.
                s->cookiesForURL("http://example.com/");
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(s->cookies().size(), 200u);
}

}  // namespace

namespace {

// Tells whether a file was replaced. An atomic replace puts a new file in place of the old one,
// and both exist for a moment, so the inode number changes; an unchanged number means no write. A
// missing file gives 0.
ino_t inodeOf(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A session cookie lives in memory only: setting one writes nothing, and the file never holds
// its name or value, also when a persistent cookie is written in the same turn.
TEST_F(CookieStorageTest, SessionCookiesNeverReachTheFile) {
    auto s = jar();
    const std::string file = s->persistentPath().utf8();
    s->setCookie(make("sid", "session-secret-4711", "example.com"));
    px::dispatch::drain();
    EXPECT_FALSE(std::filesystem::exists(file)) << "a session cookie alone writes nothing";

    s->setCookie(make("kept", "persisted-1", "example.com", "/", later));
    px::dispatch::drain();
    ASSERT_TRUE(std::filesystem::exists(file));
    const ino_t written = inodeOf(file);
    s->setCookie(make("sid", "session-secret-4712", "example.com"));
    // A new session cookie, where the line before changes an existing one; neither may cause a
    // write.
    s->setCookie(make("other", "session-secret-4713", "a.example.com"));
    px::dispatch::drain();
    EXPECT_EQ(inodeOf(file), written) << "changing session cookies does not rewrite the file";

    s->setCookie(make("kept", "persisted-2", "example.com", "/", later));
    px::dispatch::drain();
    // Changing the persistent cookie does write, at a moment when the jar also holds session
    // cookies that must stay out of the file.
    EXPECT_NE(inodeOf(file), written);
    const std::string bytes = readText(file);
    EXPECT_NE(bytes.find("persisted-2"), std::string::npos);
    // The shortened text matches all three session values, 4711 to 4713, in one search.
    for (const char* secret : {"sid", "session-secret-47", "other"})
        EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
    // The new value of sid kept its first place, and other is missing because it belongs to
    // a.example.com.
    EXPECT_EQ(names(s->cookiesForURL("http://example.com/")), (V{"sid=session-secret-4712", "kept=persisted-2"}));

    s.reset();
    relaunch();
    EXPECT_EQ(names(jar()->cookies()), (V{"kept=persisted-2"}));
}

// The changes of a turn are one atomic replace at its end; reads see them at once; the app going
// to the background writes what is pending without waiting for the turn's end.
TEST_F(CookieStorageTest, ChangesOfATurnAreWrittenOnceAtItsEndOrWhenTheAppGoesToTheBackground) {
    auto s = jar();
    const std::string file = s->persistentPath().utf8();
    for (const char* n : {"a", "b", "c"}) s->setCookie(make(n, "1", "example.com", "/", later));
    // b is set and deleted within one turn, so it must never show up in the file.
    s->deleteCookie(make("b", "1", "example.com"));
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written before the turn ends";
    EXPECT_EQ(names(s->cookiesForURL("http://example.com/")), (V{"a=1", "c=1"}));
    // Four changes were made, yet drain reports a single piece of work.
    EXPECT_EQ(px::dispatch::drain(), 1) << "one write for the whole turn";
    // A second jar opened on the same path shows what is on disk, not what the first jar holds in
    // memory.
    EXPECT_EQ(names(CookieStorage::create(String(file))->cookies()), (V{"a=1", "c=1"}));

    s->setCookie(make("d", "1", "example.com", "/", later));
    // The write must be finished when the post returns, since the next line reads the file without
    // draining.
    px::dispatch::NotificationCenter::defaultCenter()->postNotification("UIApplicationDidEnterBackgroundNotification");
    EXPECT_EQ(names(CookieStorage::create(String(file))->cookies()), (V{"a=1", "c=1", "d=1"}));
    const ino_t written = inodeOf(file);
    px::dispatch::drain();
    // The background write also settles the one planned for the turn's end, which would otherwise
    // replace the file again.
    EXPECT_EQ(inodeOf(file), written) << "nothing is left for the turn's end";
}

// Lookups go through the domain index: the host and its parent domains, as domain-matching
// asks, and nothing that only ends in the same letters.
TEST_F(CookieStorageTest, LookupFindsTheHostsAndItsParentDomainsCookiesOnly) {
    // Two names that share only their last letters with example.com are stored next to the real
    // parent and child domains.
    auto s = CookieStorage::create(String());
    s->setCookie(make("hostonly", "1", "example.com"));
    s->setCookie(make("dotted", "1", ".example.com"));
    s->setCookie(make("sub", "1", "b.example.com"));
    s->setCookie(make("subdotted", "1", ".b.example.com"));
    s->setCookie(make("suffix", "1", "ample.com"));
    s->setCookie(make("suffixdotted", "1", ".ample.com"));
    s->setCookie(make("ip", "1", "127.0.0.1"));
    s->setCookie(make("deep", "1", ".example.com", "/a/b"));
    struct Case {
        const char* url;
        V expected;
    };
    // For b.example.com the answer holds dotted from the parent domain and both of its own
    // cookies, but not hostonly. One level further down, sub drops out as well because it has no
    // leading dot. xample.com ends in the letters of ample.com without a dot before them, so it
    // gets nothing, and com gets nothing from the domains below it. deep was stored last but comes
    // first for /a/b/c, since its path is longer.
    const Case cases[] = {
        {"http://example.com/", {"hostonly=1", "dotted=1"}},
        {"http://EXAMPLE.com/a/b/c", {"deep=1", "hostonly=1", "dotted=1"}},
        {"http://b.example.com/", {"dotted=1", "sub=1", "subdotted=1"}},
        {"http://a.b.example.com/", {"dotted=1", "subdotted=1"}},
        {"http://ample.com/", {"suffix=1", "suffixdotted=1"}},
        {"http://xample.com/", {}},
        {"http://127.0.0.1/", {"ip=1"}},
        {"http://0.0.1/", {}},
        {"http://com/", {}},
    };
    // Compares whole lists, so a wrong order fails just like a missing or extra cookie.
    for (const auto& c : cases) EXPECT_EQ(names(s->cookiesForURL(c.url)), c.expected) << c.url;
}

}  // namespace
