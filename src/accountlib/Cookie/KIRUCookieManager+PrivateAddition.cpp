#include <mutex>

#include <px/base/DateFormatter.h>
#include <px/storage/CookieStorage.h>
#include <px/storage/UserDefaults.h>

#include "accountlib/Config/KIRUSettings.h"
#include "accountlib/Cookie/KIRUCookieManager.h"
#include "accountlib/Utils/KIRUURLFactory.h"

namespace qxw {

namespace {
px::String dotted(const px::String& d) {
    const px::String s = d.isNil() ? px::String::empty() : d;
    return s.hasPrefix(".") ? s : "." + s;
}

std::shared_ptr<px::DateFormatter> expiryFormatter() {
    static std::once_flag once;
    static std::shared_ptr<px::DateFormatter> f;
    std::call_once(
        once, [] { f = px::DateFormatter::create("EEE, dd-MMM-yyyy HH:mm:ss 'GMT'", "en_US", px::TimeZone::gmt()); });
    return f;
}

std::shared_ptr<px::storage::CookieStorage> storage() { return px::storage::CookieStorage::sharedHTTPCookieStorage(); }
}  // namespace

bool KIRUCookieManager::isSafeCookieText(const px::String& text) {
    if (text.isNil()) return false;
    for (unsigned char c : text.utf8())
        if (c <= 0x20 || c == 0x7F || c == ';' || c == ',') return false;
    return true;
}

px::String KIRUCookieManager::expiryText(const px::Date& date) { return expiryFormatter()->stringFromDate(date); }

px::String KIRUCookieManager::cookieText(const px::String& name, const px::String& value, const px::String& domain,
                                         const px::String& path, const px::Date& expires, bool secure) {
    px::String t = name + "=" + value + ";path=" + path + ";domain=" + domain + ";expires=" + expiryText(expires);
    if (secure) t += ";secure";
    return t + ";httponly";
}

px::storage::CookieRef KIRUCookieManager::createCookie(const px::String& name, const px::String& value,
                                                       const px::String& domain, const px::String& path,
                                                       const std::optional<px::Date>& expiresDate, bool secure) {
    if (name.isEmpty() || !isSafeCookieText(name) || !isSafeCookieText(value) || !isSafeCookieText(domain) ||
        !isSafeCookieText(path))
        return nullptr;
    px::Dictionary props{{px::storage::kCookieName, name},
                         {px::storage::kCookieValue, value},
                         {px::storage::kCookieDomain, domain},
                         {px::storage::kCookiePath, path}};
    if (expiresDate) props.setObjectForKey(*expiresDate, px::storage::kCookieExpires);
    if (secure) props.setObjectForKey("TRUE", px::storage::kCookieSecure);
    return px::storage::Cookie::cookieWithProperties(props);
}

px::storage::CookieRef KIRUCookieManager::createCookie(const px::String& name, const px::String& value,
                                                       const px::String& domain, const px::String& path,
                                                       const std::optional<px::Date>& expiresDate, bool secure,
                                                       bool httpOnly) {
    if (!httpOnly) return createCookie(name, value, domain, path, expiresDate, secure);
    if (name.isEmpty() || !isSafeCookieText(name) || !isSafeCookieText(value) || !isSafeCookieText(domain) ||
        !isSafeCookieText(path))
        return nullptr;
    // Without a date the text would carry none: a session cookie.
    px::String text = name + "=" + value + ";path=" + path + ";domain=" + domain;
    if (expiresDate) text = cookieText(name, value, domain, path, *expiresDate, secure);
    else text += px::String(secure ? ";secure" : "") + ";httponly";
    const auto cookies = px::storage::Cookie::cookiesWithResponseHeaderFields(
        px::Dictionary{{"Set-Cookie", text}},
        px::String("http://") + (domain.hasPrefix(".") ? domain.substringFromIndex(1) : domain));
    return cookies.size() == 1 ? cookies.front() : nullptr;
}

void KIRUCookieManager::setCookie(const px::String& name, const px::String& value, const px::String& domain,
                                  const px::String& path, const std::optional<px::Date>& expiresDate, bool secure) {
    if (auto c = createCookie(name, value, domain, path, expiresDate, secure)) storage()->setCookie(c);
}

void KIRUCookieManager::setCookie(const px::String& name, const px::String& value, const px::String& domain,
                                  const px::String& path, const std::optional<px::Date>& expiresDate, bool secure,
                                  bool httpOnly) {
    if (auto c = createCookie(name, value, domain, path, expiresDate, secure, httpOnly)) storage()->setCookie(c);
}

std::vector<px::storage::CookieRef> KIRUCookieManager::getCookieWithName(const px::String& name) {
    std::vector<px::storage::CookieRef> out;
    for (const auto& c : storage()->cookies())
        if (c->name().caseInsensitiveCompare(name) == px::ComparisonResult::Same) out.push_back(c);
    return out;
}

std::vector<px::storage::CookieRef> KIRUCookieManager::getCookieWithNameValue(const px::String& name,
                                                                              const px::String& value) {
    std::vector<px::storage::CookieRef> out;
    for (const auto& c : getCookieWithName(name))
        if (c->value() == value) out.push_back(c);
    return out;
}

px::storage::CookieRef KIRUCookieManager::getCookieWithNameDomain(const px::String& name, const px::String& domain) {
    for (const auto& c : getCookieWithName(name))
        if (c->domain() == domain) return c;
    return nullptr;
}

std::vector<px::String> KIRUCookieManager::defaultCookieDomains() {
    std::vector<px::String> out;
    for (const px::Value& d : KIRUSettings::shared()->valueForSetting("cookieDomains").array())
        if (d.isString() && !d.string().isEmpty()) out.push_back(dotted(d.string()));
    return out;
}

bool KIRUCookieManager::isDomainWithin(const px::String& domain, const px::String& base) {
    auto bare = [](const px::String& s) {
        std::string t = s.isNil() ? std::string() : s.lowercaseString().utf8();
        while (!t.empty() && t[0] == '.') t.erase(0, 1);
        return t;
    };
    const std::string d = bare(domain), b = bare(base);
    if (d.empty() || b.empty()) return false;
    if (d == b) return true;
    return d.size() > b.size() && d.compare(d.size() - b.size(), b.size(), b) == 0 && d[d.size() - b.size() - 1] == '.';
}

std::vector<px::String> KIRUCookieManager::getCookieAuthorizedDomains() {
    const std::vector<px::String> builtIn = defaultCookieDomains();
    std::vector<px::String> out;
    const px::Value stored =
        px::storage::UserDefaults::standardUserDefaults()->objectForKey("kiru_cookies_authorized_domains");
    for (const px::Value& d : stored.array()) {
        if (!d.isString() || d.string().isEmpty() || !isSafeCookieText(d.string())) continue;
        bool within = false;
        for (const px::String& b : builtIn) within = within || isDomainWithin(d.string(), b);
        if (within) out.push_back(dotted(d.string()));
    }
    return out.empty() ? builtIn : out;
}

px::String KIRUCookieManager::getCuidDomain() { return dotted(KIRUURLFactory::factory()->getCurrentDomainName()); }
px::String KIRUCookieManager::getNorrgateDomain() { return dotted(KIRUURLFactory::norrgateDomain()); }
px::String KIRUCookieManager::getPassportDomain() { return dotted(KIRUURLFactory::passportDomain()); }

}  // namespace qxw
