/*
 * Keeps cookies in memory, chooses those to send for a URL, and saves the persistent ones to a
 * property list if a path was given. Two indexes hold the same cookies and must change together
 * under mutex_: byDomain_ finds candidates for a host, and ordered_ keeps the order of storing.
 * Changes go through the methods ending in Locked, whose callers hold mutex_; load is the
 * exception, as it runs before the object is shared. A change to a persistent cookie sets dirty_
 * and requests a write, which writePending carries out. Observers are notified after the lock is
 * released.
 */
#include <px/storage/CookieStorage.h>

#include <algorithm>
#include <iterator>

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
    // Nobody else holds the object yet, so load can call storeLocked without taking mutex_.
    s->load();
    return s;
}

// Without a current session and app the path stays nil, and the storage then lives in memory only.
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
    // The fallback outside a session: created once, with no path, so it never reads or writes a
    // file.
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
    // Stops changedOnDiskLocked from scheduling a rewrite of the very file being read.
    loading_ = true;
    for (const auto& v : root.array()) {
        // Expiry dates are kept as seconds since 1970 (exact, any year).
        Dictionary props = v.dictionary();
        const Value& expires = props.objectForKey(kCookieExpires);
        // writePending saves the expiry as a number, so it is turned back into a date before
        // cookieWithProperties sees it.
        if (expires.isNumber()) props.set(kCookieExpires, Date::dateWithTimeIntervalSince1970(expires.doubleValue()));
        auto c = Cookie::cookieWithProperties(props);
        // Entries that no longer build a valid cookie are dropped one by one; the rest of the file
        // still loads. Since the file is in storage order, the new order numbers keep the old
        // sequence.
        if (!c || c->isSessionOnly() || c->isExpiredAt(now)) continue;
        storeLocked(c, now);
    }
    loading_ = false;
}

// Persistent cookies changed: the file is rewritten at the end of the turn.
void CookieStorage::changedOnDiskLocked() {
    if (loading_ || path_.isNil() || path_.isEmpty()) return;
    dirty_ = true;
    // shared_from_this needs a living shared owner, so this must not be reached from the
    // destructor, which calls writePending directly.
    writeAtEndOfTurn(std::static_pointer_cast<CookieStorage>(shared_from_this()));
}

void CookieStorage::writePending(bool) {
    if (path_.isNil() || path_.isEmpty()) return;
    // Held for the whole write, so two writes cannot overlap and leave an older snapshot on disk.
    // Take it before mutex_, never after; mutex_ itself is held just for the snapshot, so slow
    // disk work does not block other callers.
    std::lock_guard writing(writeMutex_);
    Array list;
    {
        std::lock_guard lock(mutex_);
        if (!dirty_) return;
        // Cleared under the same lock as the snapshot: a change that arrives during the write sets
        // it again and is not lost.
        dirty_ = false;
        for (const auto& [order, c] : ordered_)
            if (!c->isSessionOnly()) {
                Dictionary props = c->properties();
                // The date exists, because a cookie without one is session-only and was filtered
                // out above.
                props.set(kCookieExpires, c->expiresDate()->timeIntervalSince1970());
                list.addObject(props);
            }
    }
    auto fm = FileManager::create();
    ErrorRef error;
    String dir = path_.stringByDeletingLastPathComponent();
    if (!fm->createDirectoryAtPath(dir, true, &error) ||
        !fm->writeData(detail::writePropertyList(Value(list)), path_, true, &error, 0600)) {
        log::error("cannot save cookies to %@: %@", path_, error);
        // Kept for the next write (the launch's end at the latest).
        std::lock_guard lock(mutex_);
        dirty_ = true;
    }
}

CookieStorage::~CookieStorage() { writePending(true); }

namespace {
// The index key of a cookie domain: lower case, without the leading ".".
std::string domainKey(const String& domain) {
    std::string d = domain.lowercaseString().utf8();
    if (!d.empty() && d.front() == '.') d.erase(0, 1);
    return d;
}
}  // namespace

void CookieStorage::eraseLocked(std::vector<Stored>& list, std::size_t index) {
    // The order number must be read before the list entry goes. An emptied list stays in
    // byDomain_, and the caller removes it.
    ordered_.erase(list[index].order);
    list.erase(list.begin() + std::ptrdiff_t(index));
}

void CookieStorage::purgeExpiredLocked(const Date& now) {
    for (auto it = byDomain_.begin(); it != byDomain_.end();) {
        auto& list = it->second;
        // Counting down means an erase shifts only entries already visited. No write is requested:
        // expired entries left in the file are skipped by load.
        for (std::size_t i = list.size(); i-- > 0;)
            if (list[i].cookie->isExpiredAt(now)) eraseLocked(list, i);
        it = list.empty() ? byDomain_.erase(it) : std::next(it);
    }
}

// Adds or replaces a cookie and returns whether the contents changed. An expired cookie is a
// request to delete: one made from "Max-Age=0" removes the stored cookie with the same name, path
// and domain, and changes nothing if there is none.
bool CookieStorage::storeLocked(const CookieRef& cookie, const Date& now) {
    const std::string key = domainKey(cookie->domain());
    auto slot = byDomain_.find(key);
    if (slot == byDomain_.end()) {
        if (cookie->isExpiredAt(now)) return false;
        slot = byDomain_.emplace(key, std::vector<Stored>()).first;
    }
    auto& list = slot->second;
    auto it = std::find_if(list.begin(), list.end(), [&](const Stored& s) { return s.cookie->isSameCookie(*cookie); });
    if (cookie->isExpiredAt(now)) {
        if (it == list.end()) return false;
        // The persistence test must come before the erase, which invalidates the iterator.
        if (!it->cookie->isSessionOnly()) changedOnDiskLocked();
        eraseLocked(list, std::size_t(it - list.begin()));
        if (list.empty()) byDomain_.erase(slot);
        return true;
    }
    // The old cookie matters too: when a session cookie replaces a persistent one, the file must
    // lose that entry.
    if (!cookie->isSessionOnly() || (it != list.end() && !it->cookie->isSessionOnly())) changedOnDiskLocked();
    if (it != list.end()) {
        // A replacement keeps its order number, so updating a cookie does not move it behind
        // others. Both indexes get the new object.
        it->cookie = cookie;
        ordered_[it->order] = cookie;
    } else {
        list.push_back({cookie, nextOrder_});
        // Both indexes must use the same number, so it is raised only here, after the list entry
        // has taken it.
        ordered_.emplace(nextOrder_++, cookie);
    }
    return true;
}

// Call it without holding mutex_, so that an observer can use the storage from its handler.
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
    }
    if (changed) postChanged();
}

// Finds the cookie by name, path and domain, so the argument need not be the stored object nor
// have its value.
void CookieStorage::deleteCookie(const CookieRef& cookie) {
    if (!cookie) return;
    bool changed = false;
    {
        std::lock_guard lock(mutex_);
        auto slot = byDomain_.find(domainKey(cookie->domain()));
        if (slot != byDomain_.end()) {
            auto& list = slot->second;
            auto it = std::find_if(list.begin(), list.end(),
                                   [&](const Stored& s) { return s.cookie->isSameCookie(*cookie); });
            if (it != list.end()) {
                if (!it->cookie->isSessionOnly()) changedOnDiskLocked();
                eraseLocked(list, std::size_t(it - list.begin()));
                if (list.empty()) byDomain_.erase(slot);
                changed = true;
            }
        }
    }
    if (changed) postChanged();
}

void CookieStorage::deleteAllCookies() {
    bool changed;
    {
        std::lock_guard lock(mutex_);
        changed = !ordered_.empty();
        // Checked before the indexes are cleared, since afterwards nothing would show that the
        // file had entries to lose.
        if (std::any_of(ordered_.begin(), ordered_.end(), [](const auto& e) { return !e.second->isSessionOnly(); }))
            changedOnDiskLocked();
        ordered_.clear();
        byDomain_.clear();
    }
    if (changed) postChanged();
}

std::vector<CookieRef> CookieStorage::cookies() const {
    std::lock_guard lock(mutex_);
    Date now = Date::now();
    std::vector<CookieRef> r;
    // Expired cookies are skipped, not erased, as this method is const; the next store purges
    // them.
    for (const auto& [order, c] : ordered_)
        if (!c->isExpiredAt(now)) r.push_back(c);
    return r;
}

std::vector<CookieRef> CookieStorage::cookiesForURL(const CookieURL& url) const {
    if (url.host.isNil() || url.host.isEmpty()) return {};
    std::vector<const Stored*> found;
    std::vector<CookieRef> r;
    std::lock_guard lock(mutex_);
    Date now = Date::now();
    // A cookie can match only when its domain is the host or one of the host's parent domains.
    const std::string& host = url.host.utf8();  // lower case
    // Looks up the host and then each parent: "a.b.com", "b.com", "com". A list found this way may
    // still hold host-only cookies of a parent domain, so matchesURL has the final word.
    for (std::size_t from = 0; from != std::string::npos;) {
        auto slot = byDomain_.find(host.substr(from));
        if (slot != byDomain_.end())
            for (const auto& s : slot->second)
                if (!s.cookie->isExpiredAt(now) && s.cookie->matchesURL(url)) found.push_back(&s);
        const auto dot = host.find('.', from);
        from = dot == std::string::npos ? dot : dot + 1;
    }
    // Longer paths first, then storage order.
    std::sort(found.begin(), found.end(), [](const Stored* a, const Stored* b) {
        const auto la = a->cookie->path().utf8().size(), lb = b->cookie->path().utf8().size();
        return la != lb ? la > lb : a->order < b->order;
    });
    r.reserve(found.size());
    for (const auto* s : found) r.push_back(s->cookie);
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
            // Without a main document host there is nothing to compare with, and the cookie is
            // accepted.
            if (policy_ == CookieAcceptPolicy::OnlyFromMainDocumentDomain && !main.host.isNil() &&
                !main.host.isEmpty()) {
                // The cookie's domain must cover the main document's host.
                if (!cookieDomainMatches(main.host, c->domain()) &&
                    !cookieDomainMatches(main.host, c->domain().hasPrefix(".") ? c->domain() : "." + c->domain()))
                    continue;
            }
            // storeLocked must stand first: with changed on the left, || would skip storing every
            // cookie after the first change.
            changed = storeLocked(c, now) || changed;
        }
    }
    if (changed) postChanged();
}

void CookieStorage::setCookiesFromResponseHeaderFields(const Dictionary& headerFields, const String& url,
                                                       const String& mainDocumentURL) {
    // The URL decides which cookies are valid while parsing; the accept policy is applied
    // afterwards, in setCookiesForURL.
    setCookiesForURL(Cookie::cookiesWithResponseHeaderFields(headerFields, url), url, mainDocumentURL);
}

Dictionary CookieStorage::requestHeaderFieldsForURL(const String& url) const {
    return Cookie::requestHeaderFieldsWithCookies(cookiesForURL(url));
}

namespace {
// A null URL becomes a nil string, which parses to no host: a lookup then finds nothing, and a
// missing main document puts no limit on storing.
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
    // Affects later stores only; cookies already held stay and are still sent.
    policy_ = policy;
}

}  // namespace px::storage
