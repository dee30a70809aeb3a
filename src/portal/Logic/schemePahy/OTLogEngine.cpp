#include "portal/Logic/schemePahy/OTLogEngine.h"

#include <algorithm>
#include <vector>

#include <px/base/Format.h>
#include <px/base/Log.h>
#include <px/base/URL.h>
#include <px/dispatch/Queue.h>
#include <px/storage/Bundle.h>
#include <px/storage/UserDefaults.h>

#include "commonlogic/Utils/QXWalletPublicHost.h"
#include "commonlogic/Utils/URLUtils/QXWTURLUtils.h"
#include "foundation/Utils/Network/QXWalletHttpRequest.h"

namespace qxw {

namespace {

constexpr double kEventTimeoutSeconds = 30;

px::Value eventSetting(const char* key) {
    auto bundle = px::storage::Bundle::resourceBundle();
    if (!bundle) return px::Value();
    return bundle->propertyListNamed(kOTEventSettingsName)[key];
}

px::String nonEmptyText(const px::Value& v) {
    return v.isString() && !v.string().isEmpty() ? v.string() : px::String();
}

}  // namespace

void OTSetKVPair(const px::String& key, const px::Value& value, px::Dictionary& dictionary) {
    if (key.isNil()) return;
    dictionary.set(key, value.isNil() ? px::String::empty() : px::format("%@", value));
}

px::String OT_QWStringEncodeURL(const px::String& text) {
    px::String encoded = QXWTEncodeURL(text);
    return encoded.isNil() ? px::String::empty() : encoded;
}

px::String OT_QWMD5(const px::String& text) { return QXWalletPublicHost::safePayMD5(text); }

px::Dictionary OT_QWURLEncodeParamters__(const px::Dictionary& event) {
    px::Dictionary out;
    for (const auto& [key, value] : event)
        out.set(OT_QWStringEncodeURL(key),
                OT_QWStringEncodeURL(value.isString() ? value.string() : value.stringValue()));
    return out;
}

px::String OT_QWURLEncodeDictionary(const px::Dictionary& event) {
    if (event.isEmpty()) return px::String::empty();
    px::Dictionary encoded = OT_QWURLEncodeParamters__(event);
    encoded.set("sign_method", "1");
    std::vector<px::String> keys = encoded.allKeys();
    std::sort(keys.begin(), keys.end(),
              [](const px::String& a, const px::String& b) { return a.compare(b) == px::ComparisonResult::Ascending; });
    px::String joined = px::String::empty();
    px::String ua;
    bool first = true;
    for (const auto& key : keys) {
        px::String value = encoded.objectForKey(key).string();
        if (key == kOTEventUA) {
            ua = value;
            continue;
        }
        if (!first) joined += "&";
        first = false;
        joined += key + "=" + value;
    }
    px::String suffix = nonEmptyText(eventSetting("eventSignSuffix"));
    if (suffix.isNil()) px::log::warning("the scheme-pay event signing key is not configured");
    px::String sign = OT_QWMD5(joined + "&key=" + (suffix.isNil() ? px::String::empty() : suffix));
    joined += "&sign=" + sign;
    if (!ua.isNil()) joined += "&ua=" + ua;
    return joined;
}

px::String OT_QWURLGetRequestPath(const px::String& url, const px::Dictionary& event) {
    px::String params = OT_QWURLEncodeDictionary(event);
    if (params.isEmpty()) return url;
    return QXWTURLJoinParamterString(url, params);
}

px::String OTEventBaseURL() {
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    px::String configured = nonEmptyText(defaults->objectForKey(kOTLogServerURLKey));
    if (!configured.isNil()) return configured;
    px::String host = nonEmptyText(eventSetting("eventServerHost"));
    if (host.isNil()) return px::String();
    return px::format("https://%@/%@", host, px::String(kOTEventPath));
}

void OTPostEvent(const px::Dictionary& event) {
    px::dispatch::Queue::global(px::dispatch::Priority::Background)->async([event] {
        px::String base = OTEventBaseURL();
        auto url = base.isNil() ? nullptr : px::URL::URLWithString(OT_QWURLGetRequestPath(base, event));
        // Events carry the user agent and order numbers: only over verified TLS.
        if (!url || url->scheme().lowercaseString() != "https") {
            px::log::warning("the scheme-pay event is not sent: no HTTPS event server is configured");
            return;
        }
        auto request = QXWalletHttpRequest::requestWithURL(url);
        request->setRequestMethod("GET");
        request->setValidatesSecureCertificate(true);
        request->setTimeOutSeconds(kEventTimeoutSeconds);
        request->startSynchronous();
    });
}

}  // namespace qxw
