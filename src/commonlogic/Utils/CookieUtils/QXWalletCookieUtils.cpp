/*
 * Reads and writes single cookies in the storage that the process shares. Lookup is a linear scan
 * over the stored cookies; writing composes a Set-Cookie line and lets the cookie library parse
 * it, so a cookie set here goes through the same parser as one from a server.
 */
#include "commonlogic/Utils/CookieUtils/QXWalletCookieUtils.h"

#include <px/base/DateFormatter.h>
#include <px/base/Format.h>
#include <px/storage/CookieStorage.h>

namespace qxw {

namespace {

constexpr double kDefaultCookieLifetime = 15552000;  // 180 days

const px::DateFormatterRef& expiryFormatter() {
    // Built once, on first use. The fixed en_US locale keeps day and month names in English on any
    // device, and the GMT zone makes the printed hour agree with the literal 'GMT' in the pattern.
    static const px::DateFormatterRef formatter =
        px::DateFormatter::create("EEE, dd-MMM-yyyy HH:mm:ss 'GMT'", "en_US", px::TimeZone::gmt());
    return formatter;
}

}  // namespace

px::storage::CookieRef QXWalletCookieUtils::getCookieInDomain(const px::String& name, const px::String& domain) {
    for (const auto& cookie : px::storage::CookieStorage::sharedHTTPCookieStorage()->cookies())
        if (cookie->name() == name && cookie->domain() == domain) return cookie;
    return nullptr;
}

void QXWalletCookieUtils::setCookieWithNameValueDomainExpireSecureHttpOnly(const px::String& name,
                                                                           const px::String& value,
                                                                           const px::String& domain,
                                                                           const px::Value& expire, bool secure,
                                                                           bool httpOnly) {
    const px::Date expiry =
        expire.isDate() ? *expire.date() : px::Date::now().dateByAddingTimeInterval(kDefaultCookieLifetime);
    px::String line =
        px::format("%@=%@;path=/;domain=%@;expires=%@", name, value, domain, expiryFormatter()->stringFromDate(expiry));
    if (secure) line += ";secure";
    if (httpOnly) line += ";httponly";
    auto cookies = px::storage::Cookie::cookiesWithResponseHeaderFields(px::Dictionary{{"Set-Cookie", line}},
                                                                        px::format("http://%@", domain));
    if (cookies.size() == 1) px::storage::CookieStorage::sharedHTTPCookieStorage()->setCookie(cookies[0]);
}

}  // namespace qxw
