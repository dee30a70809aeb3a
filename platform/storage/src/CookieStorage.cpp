#include <px/storage/CookieStorage.h>

#include <algorithm>

#include <px/base/Log.h>
#include <px/storage/FileManager.h>

#include "PlistCodec.h"
#include "SessionAccess.h"

#if __has_include(<px/dispatch/NotificationCenter.h>)
#include <px/dispatch/NotificationCenter.h>
#define PX_STORAGE_HAS_NOTIFICATIONS 1
#endif

namespace px::storage {

namespace {
constexpr const char* kCookieFileName = "Cookies.binarycookies";
}

std::shared_ptr<CookieStorage> CookieStorage::create(String persistentPath) {
    auto s = std::shared_ptr<CookieStorage>(new CookieStorage());
    s->path_ = std::move(persistentPath);
    s->load();
    return s;
}

std::shared_ptr<CookieStorage> CookieStorage::create() {
    String path;
#ifdef PX_STORAGE_HAS_SESSION
    if (auto s = px::system::Session::current(); s && s->app())
        path = s->app()->libraryPath().stringByAppendingPathComponent("Cookies").stringByAppendingPathComponent(
            kCookieFileName);
#endif
    return create(path);
}

std::shared_ptr<CookieStorage> CookieStorage::sharedHTTPCookieStorage() {
    if (auto s = detail::sessionSingleton<CookieStorage>()) return s;
    static std::shared_ptr<CookieStorage> shared = create(String());
    return shared;
}

String CookieStorage::className() const { return "NSHTTPCookieStorage"; }

void CookieStorage::load() {
    if (path_.isNil() || path_.isEmpty()) return;
    auto fm = FileManager::create();
    if (!fm->fileExistsAtPath(path_)) return;
    Value root = detail::readPropertyList(fm->contentsAtPath(path_));
    if (!root.isArray()) {
        log::warning("cookie file %@ is unreadable; starting empty", path_);
        return;
    }
    Date now = Date::now();
    for (const auto& v : root.array()) {
        // Expiry dates are kept as seconds since 1970 (exact, any year).
        Dictionary props = v.dictionary();
        const Value& expires = props.objectForKey(kCookieExpires);
        if (expires.isNumber()) props.set(kCookieExpires, Date::dateWithTimeIntervalSince1970(expires.doubleValue()));
        auto c = Cookie::cookieWithProperties(props);
        if (!c || c->isSessionOnly() || c->isExpiredAt(now)) continue;
        storeLocked(c, now);
    }
}

void CookieStorage::saveLocked() {
    if (path_.isNil() || path_.isEmpty()) return;
    Array list;
    for (const auto& c : cookies_)
        if (!c->isSessionOnly()) {
            Dictionary props = c->properties();
            props.set(kCookieExpires, c->expiresDate()->timeIntervalSince1970());
            list.addObject(props);
        }
    auto fm = FileManager::create();
    ErrorRef error;
    String dir = path_.stringByDeletingLastPathComponent();
    if (!fm->createDirectoryAtPath(dir, true, &error) ||
        !fm->writeData(detail::writePropertyList(Value(list)), path_, true, &error, 0600))
        log::error("cannot save cookies to %@: %@", path_, error);
}

void CookieStorage::purgeExpiredLocked(const Date& now) {
    cookies_.erase(
        std::remove_if(cookies_.begin(), cookies_.end(), [&](const CookieRef& c) { return c->isExpiredAt(now); }),
        cookies_.end());
}

bool CookieStorage::storeLocked(const CookieRef& cookie, const Date& now) {
    auto it =
        std::find_if(cookies_.begin(), cookies_.end(), [&](const CookieRef& c) { return c->isSameCookie(*cookie); });
    if (cookie->isExpiredAt(now)) {
        if (it == cookies_.end()) return false;
        cookies_.erase(it);
        return true;
    }
    if (it != cookies_.end()) *it = cookie;
    else cookies_.push_back(cookie);
    return true;
}

void CookieStorage::postChanged() {
#ifdef PX_STORAGE_HAS_NOTIFICATIONS
    px::dispatch::NotificationCenter::defaultCenter()->postNotification(kCookieManagerCookiesChangedNotification,
                                                                        self<Object>());
#endif
}

void CookieStorage::setCookie(const CookieRef& cookie) {
    if (!cookie) return;
    bool changed;
    {
        std::lock_guard lock(mutex_);
        if (policy_ == CookieAcceptPolicy::Never) return;
        Date now = Date::now();
        purgeExpiredLocked(now);
        changed = storeLocked(cookie, now);
        if (changed) saveLocked();
    }
    if (changed) postChanged();
}

void CookieStorage::deleteCookie(const CookieRef& cookie) {
    if (!cookie) return;
    bool changed = false;
    {
        std::lock_guard lock(mutex_);
        auto it = std::find_if(cookies_.begin(), cookies_.end(),
                               [&](const CookieRef& c) { return c->isSameCookie(*cookie); });
        if (it != cookies_.end()) {
            cookies_.erase(it);
            changed = true;
            saveLocked();
        }
    }
    if (changed) postChanged();
}

void CookieStorage::deleteAllCookies() {
    bool changed;
    {
        std::lock_guard lock(mutex_);
        changed = !cookies_.empty();
        cookies_.clear();
        if (changed) saveLocked();
    }
    if (changed) postChanged();
}

std::vector<CookieRef> CookieStorage::cookies() const {
    std::lock_guard lock(mutex_);
    Date now = Date::now();
    std::vector<CookieRef> r;
    for (const auto& c : cookies_)
        if (!c->isExpiredAt(now)) r.push_back(c);
    return r;
}

std::vector<CookieRef> CookieStorage::cookiesForURL(const CookieURL& url) const {
    std::vector<CookieRef> r;
    {
        std::lock_guard lock(mutex_);
        Date now = Date::now();
        for (const auto& c : cookies_)
            if (!c->isExpiredAt(now) && c->matchesURL(url)) r.push_back(c);
    }
    std::stable_sort(r.begin(), r.end(), [](const CookieRef& a, const CookieRef& b) {
        return a->path().utf8().size() > b->path().utf8().size();
    });
    return r;
}

std::vector<CookieRef> CookieStorage::cookiesForURL(const String& url) const {
    return cookiesForURL(CookieURL::fromString(url));
}

void CookieStorage::setCookiesForURL(const std::vector<CookieRef>& cookies, const String& url,
                                     const String& mainDocumentURL) {
    // The cookies were checked against `url` when they were made; the URL only
    // names where they came from.
    (void)url;
    bool changed = false;
    {
        std::lock_guard lock(mutex_);
        if (policy_ == CookieAcceptPolicy::Never) return;
        CookieURL main = CookieURL::fromString(mainDocumentURL);
        Date now = Date::now();
        purgeExpiredLocked(now);
        for (const auto& c : cookies) {
            if (!c) continue;
            if (policy_ == CookieAcceptPolicy::OnlyFromMainDocumentDomain && !main.host.isNil() &&
                !main.host.isEmpty()) {
                // The cookie's domain must cover the main document's host.
                if (!cookieDomainMatches(main.host, c->domain()) &&
                    !cookieDomainMatches(main.host, c->domain().hasPrefix(".") ? c->domain() : "." + c->domain()))
                    continue;
            }
            changed = storeLocked(c, now) || changed;
        }
        if (changed) saveLocked();
    }
    if (changed) postChanged();
}

void CookieStorage::setCookiesFromResponseHeaderFields(const Dictionary& headerFields, const String& url,
                                                       const String& mainDocumentURL) {
    setCookiesForURL(Cookie::cookiesWithResponseHeaderFields(headerFields, url), url, mainDocumentURL);
}

Dictionary CookieStorage::requestHeaderFieldsForURL(const String& url) const {
    return Cookie::requestHeaderFieldsWithCookies(cookiesForURL(url));
}

namespace {
String textOf(const URLRef& url) { return url ? url->absoluteString() : String(); }
}  // namespace

std::vector<CookieRef> CookieStorage::cookiesForURL(const URLRef& url) const {
    return cookiesForURL(CookieURL::fromURL(url));
}

void CookieStorage::setCookiesForURL(const std::vector<CookieRef>& cookies, const URLRef& url,
                                     const URLRef& mainDocumentURL) {
    setCookiesForURL(cookies, textOf(url), textOf(mainDocumentURL));
}

void CookieStorage::setCookiesFromResponseHeaderFields(const Dictionary& headerFields, const URLRef& url,
                                                       const URLRef& mainDocumentURL) {
    setCookiesFromResponseHeaderFields(headerFields, textOf(url), textOf(mainDocumentURL));
}

Dictionary CookieStorage::requestHeaderFieldsForURL(const URLRef& url) const {
    return requestHeaderFieldsForURL(textOf(url));
}

CookieAcceptPolicy CookieStorage::cookieAcceptPolicy() const {
    std::lock_guard lock(mutex_);
    return policy_;
}

void CookieStorage::setCookieAcceptPolicy(CookieAcceptPolicy policy) {
    std::lock_guard lock(mutex_);
    policy_ = policy;
}

}  // namespace px::storage
