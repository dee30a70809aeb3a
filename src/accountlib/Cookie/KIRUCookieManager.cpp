#include "accountlib/Cookie/KIRUCookieManager.h"

#include <px/storage/CookieStorage.h>

#include "accountlib/Device/KIRUDeviceInfoHelper.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Share/KIRULoginShareService.h"

namespace qxw {

namespace {
constexpr const char* kQxuss = "QXUSS";
constexpr const char* kPtoken = "PTOKEN";
constexpr const char* kCuid = "cuid";
constexpr const char* kDeviceInfo = "DVIF";
constexpr const char* kBindQxuss = "BIND_QXUSS";

std::shared_ptr<px::storage::CookieStorage> storage() { return px::storage::CookieStorage::sharedHTTPCookieStorage(); }

px::Date expiry() { return px::Date::dateWithTimeIntervalSinceNow(KIRUCookieManager::kCookieLifetime); }

bool containsDomain(const std::vector<px::String>& domains, const px::String& domain) {
    for (const auto& d : domains)
        if (d == domain) return true;
    return false;
}

px::String valueOf(const px::storage::CookieRef& c) { return c ? c->value() : px::String(); }

// The session cookie carries the login: Secure (never over plain http), HTTP-only, and gone with
// the cookie storage's session, so it is never written to the cookie file.
bool isSoundSessionCookie(const px::storage::CookieRef& c) {
    return c && c->isHTTPOnly() && c->isSecure() && c->isSessionOnly();
}
}  // namespace

void KIRUCookieManager::setQxussToCookie(const px::String& qxuss) { setQxussToCookieWithHTTPOnlyFlag(qxuss); }

void KIRUCookieManager::setQxussToCookieWithHTTPOnlyFlag(const px::String& qxuss) {
    if (qxuss.isEmpty()) return;
    for (const auto& domain : getCookieAuthorizedDomains()) {
        auto stored = getCookieWithNameDomain(kQxuss, domain);
        if (isSoundSessionCookie(stored) && stored->value() == qxuss) continue;
        // One of another path would stay beside the new one.
        if (stored && stored->path() != "/") storage()->deleteCookie(stored);
        setCookie(kQxuss, qxuss, domain, "/", std::nullopt, true, true);
    }
    setPtoken(KIRULoginShareService::sharedInstance()->ptokenForQxuss(qxuss));
    setCuidToCookie();
    syncPassport();
}

void KIRUCookieManager::setPtoken(const px::String& ptoken) {
    setPtokenDomain(ptoken, getNorrgateDomain());
    setPtokenDomain(ptoken, getPassportDomain());
}

void KIRUCookieManager::setPtokenDomain(const px::String& ptoken, const px::String& domain) {
    if (ptoken.isEmpty() || domain.isEmpty()) return;
    // Only to the build's account domains.
    bool allowed = false;
    for (const auto& base : defaultCookieDomains()) allowed = allowed || isDomainWithin(domain, base);
    if (!allowed) return;
    // Like the session cookie, it ends with the cookie storage's session (never in the cookie
    // file); every write of the session puts it back.
    auto stored = getCookieWithNameDomain(kPtoken, domain);
    if (isSoundSessionCookie(stored) && stored->value() == ptoken) return;
    if (stored && stored->path() != "/") storage()->deleteCookie(stored);
    setCookie(kPtoken, ptoken, domain, "/", std::nullopt, true, true);
}

px::String KIRUCookieManager::getPtokenFromCookie() {
    const px::String mobile = valueOf(getCookieWithNameDomain(kPtoken, getNorrgateDomain()));
    if (!mobile.isEmpty()) return mobile;
    return valueOf(getCookieWithNameDomain(kPtoken, getPassportDomain()));
}

void KIRUCookieManager::deletePtoken() {
    const px::String passport = getPassportDomain(), norrgate = getNorrgateDomain();
    for (const auto& c : getCookieWithName(kPtoken))
        if ((c->domain() == passport || c->domain() == norrgate)) storage()->deleteCookie(c);
}

px::String KIRUCookieManager::getQxussFromCookie() {
    const auto domains = defaultCookieDomains();
    if (domains.empty()) return {};
    return valueOf(getCookieWithNameDomain(kQxuss, domains.front()));
}

void KIRUCookieManager::deleteQxussFromCookie() {
    const auto domains = getCookieAuthorizedDomains();
    for (const auto& c : getCookieWithName(kQxuss))
        if (containsDomain(domains, c->domain())) storage()->deleteCookie(c);
    deletePtoken();
    syncPassport();
}

void KIRUCookieManager::setCuidToCookie() {
    const px::String cuid = KIRUMainManager::sharedManager()->KIRUCUID();
    if (getCuidFromCookie() == cuid) return;
    setCookie(kCuid, cuid, getCuidDomain(), "/", expiry(), false);
}

px::String KIRUCookieManager::getCuidFromCookie() { return valueOf(getCookieWithNameDomain(kCuid, getCuidDomain())); }

void KIRUCookieManager::persistentQxussFromCookies(const std::vector<px::storage::CookieRef>& cookies) {
    for (const auto& c : cookies) {
        if (!c) continue;
        if (c->name().caseInsensitiveCompare(kQxuss) == px::ComparisonResult::Same) {
            setQxussToCookie(c->value());
        } else {
            storage()->setCookie(c);
        }
    }
}

void KIRUCookieManager::secureStoredQxussCookies() {
    // Runs as the manager is made: the domains come from the settings alone.
    const auto domains = getCookieAuthorizedDomains();
    const auto accountDomains = defaultCookieDomains();
    auto ours = [&](const char* name, const px::String& domain) {
        if (name == kQxuss) return containsDomain(domains, domain);
        for (const auto& base : accountDomains)
            if (isDomainWithin(domain, base)) return true;
        return false;
    };
    for (const char* name : {kQxuss, kPtoken})
        for (const auto& c : getCookieWithName(name)) {
            if (isSoundSessionCookie(c) || !ours(name, c->domain())) continue;
            if (c->path() != "/") storage()->deleteCookie(c);
            setCookie(name, c->value(), c->domain(), "/", std::nullopt, true, true);
        }
}

void KIRUCookieManager::deleteBindQxussCookie() {
    for (const auto& c : getCookieWithName(kBindQxuss)) storage()->deleteCookie(c);
}

void KIRUCookieManager::setDeviceInfoToCookie() {
    const px::String info = KIRUDeviceInfoHelper::deviceInfoStringForCookie();
    if (info.isEmpty()) return;
    setCookie(kDeviceInfo, info, getNorrgateDomain(), "/", std::nullopt, true, true);
}

// The platform's cookie storage writes every change through to its file itself: nothing is left
// to flush.
void KIRUCookieManager::syncPassport() {}

}  // namespace qxw
