#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <px/base/Date.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/URL.h>
#include <px/base/Value.h>

namespace px::storage {

// Keys of a cookie's property dictionary.
inline constexpr const char* kCookieName = "Name";
inline constexpr const char* kCookieValue = "Value";
inline constexpr const char* kCookieDomain = "Domain";
inline constexpr const char* kCookiePath = "Path";
inline constexpr const char* kCookieExpires = "Expires";      // Date, or a date text
inline constexpr const char* kCookieMaximumAge = "Max-Age";   // seconds, number or text
inline constexpr const char* kCookieSecure = "Secure";        // "TRUE"
inline constexpr const char* kCookieHTTPOnly = "HttpOnly";    // "TRUE"
inline constexpr const char* kCookieDiscard = "Discard";      // "TRUE": session only
inline constexpr const char* kCookieVersion = "Version";      // "0" or "1"
inline constexpr const char* kCookieOriginURL = "OriginURL";  // text: gives the domain when absent
inline constexpr const char* kCookieComment = "Comment";
inline constexpr const char* kCookieCommentURL = "CommentURL";
inline constexpr const char* kCookiePort = "Port";
inline constexpr const char* kCookieSameSitePolicy = "SameSite";

// Where a cookie came from or is going to: the parts of a URL cookies look at.
struct CookieURL {
    String scheme;  // lower case, "http" / "https"
    String host;    // lower case
    String path;    // "/" when the URL has none
    // Splits a URL text ("https://host:port/path?query"); nil host when it has none.
    static CookieURL fromString(const String& url);
    static CookieURL fromURL(const URLRef& url);
    bool isSecure() const { return scheme == "https"; }
};

class Cookie;
using CookieRef = std::shared_ptr<Cookie>;

// One HTTP cookie (immutable). A domain with a leading "." matches the domain
// and every host under it; a domain without one matches that host only.
class Cookie : public Object {
public:
    // A cookie from properties; nil without a name, a value, a path and a
    // domain (or an origin URL to take it from). A "Max-Age" wins over "Expires".
    static CookieRef cookieWithProperties(const Dictionary& properties);

    const String& name() const { return name_; }
    const String& value() const { return value_; }
    const String& domain() const { return domain_; }
    const String& path() const { return path_; }
    // Nil for a session cookie.
    std::optional<Date> expiresDate() const { return expires_; }
    bool isSecure() const { return secure_; }
    bool isHTTPOnly() const { return httpOnly_; }
    bool isSessionOnly() const { return sessionOnly_; }
    int version() const { return version_; }
    const String& comment() const { return comment_; }
    // The properties the cookie was made from (normalised: "Expires" as a Date,
    // "Domain" in lower case, flags as "TRUE").
    Dictionary properties() const;

    bool isExpiredAt(const Date& now) const { return expires_ && *expires_ <= now; }
    // Domain-match, path-match and (for a secure cookie) a secure scheme.
    bool matchesURL(const CookieURL& url) const;
    // Same name, domain (case-insensitive) and path.
    bool isSameCookie(const Cookie& other) const;

    String className() const override;
    String description() const override;
    bool isEqual(const Object& other) const override;

    // "Cookie" -> "a=b; c=d" in the given order (an empty list gives no field).
    static Dictionary requestHeaderFieldsWithCookies(const std::vector<CookieRef>& cookies);
    // Cookies from the "Set-Cookie" fields (any case; a text, possibly several
    // cookies joined by ",", or an array of texts) of a response for `url`.
    // Malformed or refused cookies are left out.
    static std::vector<CookieRef> cookiesWithResponseHeaderFields(const Dictionary& headerFields, const String& url);
    static std::vector<CookieRef> cookiesWithResponseHeaderFields(const Dictionary& headerFields, const CookieURL& url);
    static std::vector<CookieRef> cookiesWithResponseHeaderFields(const Dictionary& headerFields, const URLRef& url);
    // One "Set-Cookie" line for `url`, relative to `now` for "Max-Age"; nil
    // when the line is malformed or the cookie is refused for the URL. Safe on
    // any input.
    static CookieRef parseSetCookie(const String& line, const CookieURL& url, const Date& now);

    // A cookie date text: the forms of RFC 6265 section 5.1.1 ("Tue, 01-Jan-2030
    // 00:00:00 GMT", "Tue, 01 Jan 2030 00:00:00 GMT", asctime ...); nullopt if unreadable.
    static std::optional<Date> parseCookieDate(const String& text);
    // "Tue, 01-Jan-2030 00:00:00 GMT".
    static String formatCookieDate(const Date& date);

protected:
    Cookie() = default;

private:
    String name_, value_, domain_, path_, comment_;
    std::optional<Date> expires_;
    bool secure_ = false, httpOnly_ = false, sessionOnly_ = true;
    int version_ = 0;
    Dictionary properties_;
};

// RFC 6265 helpers.
bool cookieDomainMatches(const String& host, const String& cookieDomain);
bool cookiePathMatches(const String& requestPath, const String& cookiePath);
String cookieDefaultPath(const String& requestPath);

}  // namespace px::storage
