#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/storage/Cookie.h>
#include <px/storage/PendingWrites.h>

namespace px::storage {

// Posted (object: the storage) on the changing thread after cookies changed.
inline constexpr const char* kCookieManagerCookiesChangedNotification = "NSHTTPCookieManagerCookiesChangedNotification";

enum class CookieAcceptPolicy { Always = 0, Never = 1, OnlyFromMainDocumentDomain = 2 };

// The app's cookie jar (RFC 6265). Cookies keep the order they were first
// stored in; a cookie with the name, domain and path of a stored one replaces
// it in place. Expired cookies are dropped. Non-session cookies are kept in a
// file (binary property list, mode 0600) and read back by the next launch; the
// file is replaced atomically once for the changes of a turn of the main run
// loop (and at the latest when the launch ends or the app goes to the
// background). Session cookies live in memory for the launch only: they never
// reach the file, and changing only them writes nothing. Cookies are found by
// domain (the host and each of its parent domains), not by a scan of the jar.
// Thread-safe.
class CookieStorage : public Object, public PendingWriter {
public:
    // A jar kept in `persistentPath` (nil: memory only).
    static std::shared_ptr<CookieStorage> create(String persistentPath);
    // The current session's jar, kept in <Library>/Cookies/Cookies.binarycookies
    // of the session's app (memory only without a session).
    static std::shared_ptr<CookieStorage> create();
    // The session's instance.
    static std::shared_ptr<CookieStorage> sharedHTTPCookieStorage();

    // Stores (or replaces) a cookie; an expired cookie removes its stored twin.
    // Ignored under the Never policy.
    void setCookie(const CookieRef& cookie);
    void deleteCookie(const CookieRef& cookie);
    void deleteAllCookies();
    // Every live cookie in storage order.
    std::vector<CookieRef> cookies() const;
    // The live cookies to send to `url`: domain and path match, secure ones
    // only over https; longer paths first, then storage order.
    std::vector<CookieRef> cookiesForURL(const CookieURL& url) const;
    std::vector<CookieRef> cookiesForURL(const String& url) const;
    std::vector<CookieRef> cookiesForURL(const URLRef& url) const;
    // Stores cookies received from `url` under the accept policy (cookies for
    // another domain than the main document's are refused under
    // OnlyFromMainDocumentDomain).
    void setCookiesForURL(const std::vector<CookieRef>& cookies, const String& url,
                          const String& mainDocumentURL = String());
    void setCookiesForURL(const std::vector<CookieRef>& cookies, const URLRef& url,
                          const URLRef& mainDocumentURL = nullptr);
    // Parses the "Set-Cookie" fields of a response from `url` and stores them.
    void setCookiesFromResponseHeaderFields(const Dictionary& headerFields, const String& url,
                                            const String& mainDocumentURL = String());
    void setCookiesFromResponseHeaderFields(const Dictionary& headerFields, const URLRef& url,
                                            const URLRef& mainDocumentURL = nullptr);
    // "Cookie" field for `url` (none when no cookie applies).
    Dictionary requestHeaderFieldsForURL(const String& url) const;
    Dictionary requestHeaderFieldsForURL(const URLRef& url) const;

    CookieAcceptPolicy cookieAcceptPolicy() const;
    void setCookieAcceptPolicy(CookieAcceptPolicy policy);

    const String& persistentPath() const { return path_; }
    String className() const override;
    // Writes the persistent cookies now when they changed since the last write.
    void writePending(bool finishing) override;
    ~CookieStorage() override;

protected:
    CookieStorage() = default;

private:
    // A stored cookie and its place in storage order.
    struct Stored {
        CookieRef cookie;
        uint64_t order;
    };
    void load();
    void changedOnDiskLocked();
    void purgeExpiredLocked(const Date& now);
    bool storeLocked(const CookieRef& cookie, const Date& now);
    void eraseLocked(std::vector<Stored>& list, std::size_t index);
    void postChanged();

    String path_;
    mutable std::mutex mutex_;
    std::mutex writeMutex_;  // one file write at a time, in the order of the changes
    // Storage order, and the same cookies by domain (lower case, without a leading ".").
    std::map<uint64_t, CookieRef> ordered_;
    std::unordered_map<std::string, std::vector<Stored>> byDomain_;
    uint64_t nextOrder_ = 0;
    bool dirty_ = false;    // a persistent cookie changed since the last write
    bool loading_ = false;  // reading the file: nothing changes on disk
    CookieAcceptPolicy policy_ = CookieAcceptPolicy::Always;
};

using CookieStorageRef = std::shared_ptr<CookieStorage>;

}  // namespace px::storage
