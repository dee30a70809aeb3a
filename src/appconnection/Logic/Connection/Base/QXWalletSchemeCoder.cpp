#include "appconnection/Logic/Connection/Base/QXWalletSchemeCoder.h"

#include <px/base/Base64.h>
#include <px/base/Format.h>
#include <px/base/Json.h>

#include "appconnection/Logic/Connection/Base/QWAppConnectionConstants.h"
#include "appconnection/Logic/Connection/Base/QWConnectApplication.h"

namespace qxw {

px::URLRef QXWalletSchemeCoder::encodeWithSchemeMethodParamsError(const px::String& scheme, const px::String& method,
                                                                  const px::Value& params, px::ErrorRef* error) {
    px::Dictionary payload;
    if (auto local = QWConnectApplication::shareApplication())
        payload.set(kQWSourceApp, local->dictionaryWithAllValues());
    if (!params.isNil()) payload.set(kQWParameters, params);
    px::ErrorRef jsonError;
    px::Data json = px::JSONSerialization::dataWithJSONObject(payload, 0, &jsonError);
    if (jsonError || json.isNil()) {
        if (error)
            *error = jsonError ? jsonError
                               : px::Error::withDescription(kQWConnectionErrorDomain, 0, "cannot write the payload");
        return nullptr;
    }
    px::String text = px::format("%@://%s/%@#%@", scheme, kQWSchemeHost, method, px::Base64::encode(json));
    px::URLRef url = px::URL::URLWithString(text);
    if (!url && error)
        *error = px::Error::withDescription(kQWConnectionErrorDomain, 0, px::format("not a URL: %@://", scheme));
    return url;
}

px::Value QXWalletSchemeCoder::decodeWithInfoError(const px::URLRef& url, px::ErrorRef*) {
    if (!url) return {};
    px::String fragment = url->fragment();
    if (fragment.isNil() || fragment.isEmpty()) return {};
    px::Data bytes = px::Base64::decode(fragment, px::Base64::IgnoreUnknownCharacters);
    if (bytes.isNil() || bytes.length() == 0) return {};
    px::ErrorRef jsonError;
    px::Value v = px::JSONSerialization::JSONObjectWithData(bytes, 0, &jsonError);
    if (jsonError) return {};
    return v;
}

}  // namespace qxw
