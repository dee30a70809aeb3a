#pragma once
#include <memory>
#include <vector>

#include <px/base/Date.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/storage/Cookie.h>

namespace qxw {

// The account library's cookies in the app's shared cookie storage.
class KIRUCookieManager {
public:
    // ---- the account cookies --------------------------------------------------------------
    // QXUSS on every authorized domain, Secure, HTTP-only and ending with the cookie storage's
    // session (kept when such a cookie of that value is there), then the session's ptoken, the
    // device UID cookie and the storage synchronisation.
    static void setQxussToCookie(const px::String& qxuss);
    static void setQxussToCookieWithHTTPOnlyFlag(const px::String& qxuss);
    static void setPtoken(const px::String& ptoken);
    static void setPtokenDomain(const px::String& ptoken, const px::String& domain);
    static px::String getPtokenFromCookie();
    static void deletePtoken();
    static px::String getQxussFromCookie();
    static void deleteQxussFromCookie();
    static void setCuidToCookie();
    static px::String getCuidFromCookie();
    static void persistentQxussFromCookies(const std::vector<px::storage::CookieRef>& cookies);
    static void deleteBindQxussCookie();
    // Rewrites every QXUSS cookie of the authorized domains, and every PTOKEN of the account
    // hosts, that is not a Secure, HTTP-only session cookie (as earlier versions stored them, for
    // years) into one, same value.
    static void secureStoredQxussCookies();
    static void setDeviceInfoToCookie();
    static void syncPassport();

    // The persistent cookie's lifetime (cuid): 2,920 days.
    static constexpr double kCookieLifetime = 252288000.0;

    // ---- construction and look-up --------------------------------------------------------
    // A cookie of these attributes (no date: a session cookie); nil for a value that a cookie
    // cannot carry safely (";", ",", blanks or control characters) or an empty name.
    static px::storage::CookieRef createCookie(const px::String& name, const px::String& value,
                                               const px::String& domain, const px::String& path,
                                               const std::optional<px::Date>& expiresDate, bool secure);
    // With httpOnly, formed from its Set-Cookie text for "http://" + domain; nil unless exactly one
    // cookie results.
    static px::storage::CookieRef createCookie(const px::String& name, const px::String& value,
                                               const px::String& domain, const px::String& path,
                                               const std::optional<px::Date>& expiresDate, bool secure, bool httpOnly);
    static void setCookie(const px::String& name, const px::String& value, const px::String& domain,
                          const px::String& path, const std::optional<px::Date>& expiresDate, bool secure);
    static void setCookie(const px::String& name, const px::String& value, const px::String& domain,
                          const px::String& path, const std::optional<px::Date>& expiresDate, bool secure,
                          bool httpOnly);
    static std::vector<px::storage::CookieRef> getCookieWithName(const px::String& name);
    static std::vector<px::storage::CookieRef> getCookieWithNameValue(const px::String& name, const px::String& value);
    static px::storage::CookieRef getCookieWithNameDomain(const px::String& name, const px::String& domain);

    // The cookie text of an HTTP-only cookie.
    static px::String cookieText(const px::String& name, const px::String& value, const px::String& domain,
                                 const px::String& path, const px::Date& expires, bool secure);
    // "EEE, dd-MMM-yyyy HH:mm:ss 'GMT'" in en_US, GMT.
    static px::String expiryText(const px::Date& date);

    // ---- domains ----------------------------------------------------------------------------
    // The server's domains ("kiru_cookies_authorized_domains") that lie within the build's
    // account cookie domains, each with a leading "."; the build's domains when none remains.
    static std::vector<px::String> getCookieAuthorizedDomains();
    // The build's account cookie domains (a setting), each with a leading ".".
    static std::vector<px::String> defaultCookieDomains();
    // True when the domain equals a base or ends with "." + base (leading dots ignored).
    static bool isDomainWithin(const px::String& domain, const px::String& base);
    static px::String getCuidDomain();
    static px::String getNorrgateDomain();
    static px::String getPassportDomain();

    // True for a text a cookie may carry: no ";", ",", blanks or control characters.
    static bool isSafeCookieText(const px::String& text);
};

}  // namespace qxw
