#include <px/net/HTTPURLResponse.h>

#include <cstdlib>

#include <px/base/Format.h>

#include "UrlParts.h"

namespace px::net {

HTTPURLResponseRef HTTPURLResponse::create(const String& url, long statusCode,
                                           std::vector<std::pair<String, String>> headers) {
    HTTPURLResponseRef r(new HTTPURLResponse());
    r->url_ = url;
    r->status_ = statusCode;
    r->headers_ = std::move(headers);
    return r;
}

Dictionary HTTPURLResponse::allHeaderFields() const {
    Dictionary d;
    std::vector<String> names;
    for (auto& [k, v] : headers_) {
        String existing;
        for (auto& n : names)
            if (detail::iequals(n.utf8(), k.utf8())) existing = n;
        if (existing.isNil()) {
            names.push_back(k);
            d.set(k, v);
        } else {
            d.set(existing, d[existing].string() + ", " + v);
        }
    }
    return d;
}

String HTTPURLResponse::valueForHTTPHeaderField(const String& field) const {
    String out;
    for (auto& [k, v] : headers_)
        if (detail::iequals(k.utf8(), field.utf8())) out = out.isNil() ? v : out + ", " + v;
    return out;
}

String HTTPURLResponse::MIMEType() const {
    String ct = valueForHTTPHeaderField("Content-Type");
    if (ct.isNil()) return String();
    std::string s = ct.utf8().substr(0, ct.utf8().find(';'));
    return String(detail::lower(String(s).trim().utf8()));
}

String HTTPURLResponse::textEncodingName() const {
    String ct = valueForHTTPHeaderField("Content-Type");
    if (ct.isNil()) return String();
    for (auto& part : ct.componentsSeparatedByString(";")) {
        String p = part.trim();
        if (detail::lower(p.utf8()).rfind("charset=", 0) == 0) {
            std::string v = p.utf8().substr(8);
            if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
            return String(detail::lower(v));
        }
    }
    return String();
}

long long HTTPURLResponse::expectedContentLength() const {
    String cl = valueForHTTPHeaderField("Content-Length");
    const std::string text = cl.trim().utf8();
    if (text.empty()) return -1;
    char* end = nullptr;
    long long n = std::strtoll(text.c_str(), &end, 10);
    return (end && *end == 0 && n >= 0) ? n : -1;
}

String HTTPURLResponse::localizedStringForStatusCode(long code) {
    switch (code) {
    case 200:
        return "no error";
    case 201:
        return "created";
    case 204:
        return "no content";
    case 301:
        return "moved permanently";
    case 302:
        return "found";
    case 303:
        return "see other";
    case 304:
        return "not modified";
    case 307:
        return "temporarily redirected";
    case 400:
        return "bad request";
    case 401:
        return "unauthorized";
    case 403:
        return "forbidden";
    case 404:
        return "not found";
    case 405:
        return "method not allowed";
    case 500:
        return "internal server error";
    case 502:
        return "bad gateway";
    case 503:
        return "service unavailable";
    case 504:
        return "gateway timed out";
    default:
        if (code >= 200 && code < 300) return "success";
        if (code >= 300 && code < 400) return "redirected";
        if (code >= 400 && code < 500) return "client error";
        if (code >= 500 && code < 600) return "server error";
        return "unknown";
    }
}

String HTTPURLResponse::className() const { return "NSHTTPURLResponse"; }

String HTTPURLResponse::description() const {
    return format("<NSHTTPURLResponse> { URL: %@ } { Status Code: %ld }", url_, status_);
}

}  // namespace px::net
