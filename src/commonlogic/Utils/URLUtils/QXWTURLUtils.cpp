#include "commonlogic/Utils/URLUtils/QXWTURLUtils.h"

#include <optional>

#include <px/base/URL.h>
#include <px/storage/UserDefaults.h>

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"

namespace qxw {

namespace {

// Scheme and host (lower case) and port (the scheme's default when the URL names none).
struct Origin {
    px::String scheme;
    px::String host;
    long port = 0;
};

std::optional<Origin> originOf(const px::String& text) {
    if (text.isNil() || text.isEmpty()) return std::nullopt;
    auto url = px::URL::URLWithString(text);
    if (!url || url->host().isNil() || url->host().isEmpty()) return std::nullopt;
    const px::String scheme = url->scheme().isNil() ? px::String() : url->scheme().lowercaseString();
    long port = url->port().value_or(scheme == "http" ? 80 : 443);
    return Origin{scheme, url->host().lowercaseString(), port};
}

}  // namespace

px::String QXWTEncodeURL(const px::String& text) {
    if (text.isNil()) return px::String();
    return TulvanWalletCommonLogicConstant::encodeURL(text);
}

px::String QXWTURLJoinParamterString(const px::String& url, const px::String& paramters) {
    px::String base = url.isNil() ? px::String::empty() : url;
    if (!base.hasSuffix("?")) base += "?";
    px::String query = paramters.isNil() ? px::String::empty() : paramters;
    if (query.hasPrefix("?")) query = query.substringFromIndex(1);
    return base + query;
}

px::String QXWTURLParamterDictionary(const px::Dictionary& dictionary) {
    px::String out = px::String::empty();
    bool first = true;
    for (const auto& [name, value] : dictionary) {
        if (!first) out += "&";
        first = false;
        px::String text = value.isString() ? value.string() : value.stringValue();
        if (text.isNil()) text = value.description();
        out += name + "=" + text;
    }
    return out;
}

px::String QXWTURLAppendPathComponent(const px::String& base, const px::String& component) {
    if (base.isNil()) return px::String();
    if (component.isNil()) return base;
    const bool baseSlash = base.hasSuffix("/"), componentSlash = component.hasPrefix("/");
    if (baseSlash && componentSlash) return base + component.substringFromIndex(1);
    if (baseSlash || componentSlash) return base + component;
    return base + "/" + component;
}

bool QXWTIsWalletHostURL(const px::String& url) {
    // The login goes only over TLS: a plain-http link is never a wallet host's, even on the
    // host and port of one.
    const auto target = originOf(url);
    if (!target || target->scheme != "https") return false;
    auto constant = TulvanWalletCommonLogicConstant::shareConstant();
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    const px::String hosts[] = {constant->payApiHttpsHost(), defaults->stringForKey(kQXWalletAppPayApiHttpsHostKey),
                                constant->lifeApiHttpsHost(), constant->polymerPayApiHttpsHost()};
    for (const px::String& host : hosts) {
        const auto origin = originOf(host);
        if (origin && origin->scheme == "https" && origin->host == target->host && origin->port == target->port)
            return true;
    }
    return false;
}

}  // namespace qxw
