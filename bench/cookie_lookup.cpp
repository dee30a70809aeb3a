// Cookie lookup in a jar of 1,000 cookies (as a busy web view leaves it: 200 sites, each with a
// host cookie, a cookie for its whole domain, and cookies on its "www" and "m" hosts and a path),
// ours (`CookieStorage::cookiesForURL`, through the domain index) against a scan of every cookie
// of the same jar with the same matching and order (what a lookup did before the index). Both
// sides must find the same cookies for each URL first.
//
// Usage: bench_cookie_lookup [--rounds N]
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <px/storage/CookieStorage.h>

#include "BenchHarness.h"

namespace qb = qxw::bench;
using px::String;
using px::storage::Cookie;
using px::storage::CookieRef;
using px::storage::CookieURL;

namespace {

CookieRef make(const std::string& name, const std::string& domain, const std::string& path) {
    return Cookie::cookieWithProperties(px::Dictionary{{px::storage::kCookieName, String(name)},
                                                       {px::storage::kCookieValue, String("v-" + name)},
                                                       {px::storage::kCookieDomain, String(domain)},
                                                       {px::storage::kCookiePath, String(path)}});
}

// The scan: every cookie of the jar in storage order, longer paths first.
std::vector<CookieRef> scan(const std::vector<CookieRef>& all, const CookieURL& url) {
    std::vector<CookieRef> r;
    const px::Date now = px::Date::now();
    for (const auto& c : all)
        if (!c->isExpiredAt(now) && c->matchesURL(url)) r.push_back(c);
    std::stable_sort(r.begin(), r.end(), [](const CookieRef& a, const CookieRef& b) {
        return a->path().utf8().size() > b->path().utf8().size();
    });
    return r;
}

std::string names(const std::vector<CookieRef>& cookies) {
    std::string s;
    for (const auto& c : cookies) s += c->name().utf8() + ";";
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = qb::roundsFromArgs(argc, argv, 21);
    auto jar = px::storage::CookieStorage::create(String());
    std::vector<CookieRef> all;
    for (int site = 0; site < 200; ++site) {
        const std::string domain = "site" + std::to_string(site) + ".example.com";
        for (auto c : {make("host", domain, "/"), make("all", "." + domain, "/"), make("www", "www." + domain, "/"),
                       make("m", "m." + domain, "/"), make("cart", "." + domain, "/cart")}) {
            jar->setCookie(c);
            all.push_back(c);
        }
    }
    qb::check(jar->cookies().size() == 1000 && all.size() == 1000, "the jar holds 1,000 cookies");
    std::vector<CookieURL> urls;
    for (int site = 0; site < 200; site += 7)
        for (const char* form : {"https://www.site%d.example.com/cart/checkout", "https://site%d.example.com/",
                                 "https://api.site%d.example.com/v1", "https://other%d.example.org/"}) {
            char url[128];
            std::snprintf(url, sizeof url, form, site);
            urls.push_back(CookieURL::fromString(url));
        }
    std::size_t found = 0;
    for (const auto& url : urls) {
        const auto ours = jar->cookiesForURL(url);
        qb::checkSame("the cookies for " + url.host.utf8() + url.path.utf8(), names(ours), names(scan(all, url)));
        found += ours.size();
    }
    qb::check(found > urls.size(), "the lookups find cookies");

    std::size_t next = 0, sink = 0;
    const auto c = qb::compare(
        "cookie lookup, 1,000 cookies in the jar: the domain index / a scan of the jar", rounds, 2000,
        [&] { sink += jar->cookiesForURL(urls[next++ % urls.size()]).size(); },
        [&] { sink += scan(all, urls[next++ % urls.size()]).size(); });
    std::printf("lookups found %zu cookies in all\n", sink);
    qb::print(c, "us");
    return 0;
}
