#include "accountlib/Utils/NSURL+KIRUURLAdditions.h"

namespace qxw::KIRUURLAdditions {

namespace {
px::String rawQuery(const px::URLRef& url) { return url ? url->query() : px::String(); }
}  // namespace

px::String kiru_valueInQueryForKey(const px::URLRef& url, const px::String& key) {
    const px::String query = rawQuery(url);
    if (query.isEmpty()) return {};
    for (const px::String& piece : query.componentsSeparatedByString("&")) {
        const auto parts = piece.componentsSeparatedByString("=");
        if (parts.size() != 2) continue;
        const px::String k = px::stringByRemovingPercentEncoding(parts[0]);
        if (!k.isNil() && k == key) return px::stringByRemovingPercentEncoding(parts[1]);
    }
    return {};
}

px::Dictionary kiru_allParametersInQuery(const px::URLRef& url) {
    px::Dictionary out;
    const px::String query = rawQuery(url);
    if (query.isEmpty()) return out;
    for (const px::String& piece : query.componentsSeparatedByString("&")) {
        const auto parts = piece.componentsSeparatedByString("=");
        if (parts.size() != 2) continue;
        const px::String k = px::stringByRemovingPercentEncoding(parts[0]);
        if (k.isNil()) continue;
        const px::String v = px::stringByRemovingPercentEncoding(parts[1]);
        out.setObjectForKey(v.isNil() ? px::Value() : px::Value(v), k);
    }
    return out;
}

}  // namespace qxw::KIRUURLAdditions
