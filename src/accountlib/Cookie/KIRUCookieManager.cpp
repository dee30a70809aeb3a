#include "accountlib/Cookie/KIRUCookieManager.h"

#include <px/storage/CookieStorage.h>

namespace qxw {

// The least form of the session and ptoken cookies; the cookie manager's own work replaces it.
namespace {
constexpr double kEightYears = 252288000;
std::shared_ptr<px::storage::CookieStorage> storage() { return px::storage::CookieStorage::sharedHTTPCookieStorage(); }
}  // namespace

void KIRUCookieManager::setQxussToCookie(const px::String& qxuss) {
    if (qxuss.isEmpty()) return;
    const px::Date expires = px::Date::now().dateByAddingTimeInterval(kEightYears);
    for (const px::String& domain : getCookieAuthorizedDomains())
        setCookie("QXUSS", qxuss, domain, "/", expires, false, true);
}

px::String KIRUCookieManager::getQxussFromCookie() {
    for (const px::String& domain : getCookieAuthorizedDomains())
        if (auto c = getCookieWithNameDomain("QXUSS", domain)) return c->value();
    return {};
}

px::String KIRUCookieManager::getPtokenFromCookie() {
    for (const px::String& domain : {getNorrgateDomain(), getPassportDomain()})
        if (auto c = getCookieWithNameDomain("PTOKEN", domain)) return c->value();
    return {};
}

void KIRUCookieManager::setPtoken(const px::String& ptoken) {
    if (ptoken.isEmpty()) return;
    const px::Date expires = px::Date::now().dateByAddingTimeInterval(kEightYears);
    for (const px::String& domain : {getNorrgateDomain(), getPassportDomain()})
        setCookie("PTOKEN", ptoken, domain, "/", expires, true, true);
}

void KIRUCookieManager::deleteQxussFromCookie() {
    const auto domains = getCookieAuthorizedDomains();
    for (const auto& c : getCookieWithName("QXUSS"))
        for (const px::String& d : domains)
            if (c->domain() == d) storage()->deleteCookie(c);
    for (const auto& c : getCookieWithName("PTOKEN")) storage()->deleteCookie(c);
}

}  // namespace qxw
