#pragma once
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/storage/Cookie.h>

namespace qxw {

// Single cookies of the shared cookie storage, for the web screens.
class QXWalletCookieUtils : public px::Object {
    PX_CLASS("QXWalletCookieUtils")
    // The first stored cookie whose name and domain are exactly these; nil when none.
    static px::storage::CookieRef getCookieInDomain(const px::String& name, const px::String& domain);
    // Stores "name=value;path=/;domain=<domain>;expires=<expiry>[;secure][;httponly]" as a Set-Cookie
    // line for "http://<domain>". `expire` is a date; anything else means 180 days from now.
    // Nothing is stored unless the line gives exactly one cookie.
    static void setCookieWithNameValueDomainExpireSecureHttpOnly(const px::String& name, const px::String& value,
                                                                 const px::String& domain, const px::Value& expire,
                                                                 bool secure, bool httpOnly);

protected:
    QXWalletCookieUtils() = default;
};

}  // namespace qxw
