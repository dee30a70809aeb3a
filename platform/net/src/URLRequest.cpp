#include <px/net/URLRequest.h>

#include <px/base/Format.h>
#include <px/net/FormData.h>

#include "UrlParts.h"

namespace px::net {

URLRequestRef URLRequest::create(const String& url, URLRequestCachePolicy policy, double timeoutInterval) {
    URLRequestRef r(new URLRequest());
    r->url_ = url;
    r->cachePolicy_ = policy;
    r->timeout_ = timeoutInterval;
    return r;
}

URLRequestRef URLRequest::create(const px::URLRef& url, URLRequestCachePolicy policy, double timeoutInterval) {
    return create(url ? url->absoluteString() : String(), policy, timeoutInterval);
}

URLRequestRef URLRequest::copy() const {
    URLRequestRef r(new URLRequest());
    r->url_ = url_;
    r->method_ = method_;
    r->headers_ = headers_;
    r->body_ = body_;
    r->timeout_ = timeout_;
    r->cachePolicy_ = cachePolicy_;
    r->handleCookies_ = handleCookies_;
    return r;
}

void URLRequest::setHTTPMethod(const String& method) {
    method_ = method.isEmpty() ? String("GET") : method.uppercaseString();
}

Dictionary URLRequest::allHTTPHeaderFields() const {
    Dictionary d;
    for (auto& [k, v] : headers_) d.set(k, v);
    return d;
}

void URLRequest::setAllHTTPHeaderFields(const Dictionary& fields) {
    headers_.clear();
    for (auto& [k, v] : fields) {
        String s = v.isString() ? v.string() : v.stringValue();
        if (!s.isNil()) setValueForHTTPHeaderField(s, k);
    }
}

String URLRequest::valueForHTTPHeaderField(const String& field) const {
    for (auto& [k, v] : headers_)
        if (detail::iequals(k.utf8(), field.utf8())) return v;
    return String();
}

void URLRequest::setValueForHTTPHeaderField(const String& value, const String& field) {
    if (field.isEmpty()) return;
    for (auto it = headers_.begin(); it != headers_.end(); ++it) {
        if (detail::iequals(it->first.utf8(), field.utf8())) {
            if (value.isNil()) headers_.erase(it);
            else it->second = value;
            return;
        }
    }
    if (!value.isNil()) headers_.emplace_back(field, value);
}

void URLRequest::addValueForHTTPHeaderField(const String& value, const String& field) {
    if (value.isNil()) return;
    String old = valueForHTTPHeaderField(field);
    setValueForHTTPHeaderField(old.isNil() ? value : old + "," + value, field);
}

bool URLRequest::setURLEncodedFormBody(const std::vector<std::pair<String, String>>& fields, StringEncoding encoding) {
    Data body = urlEncodedFormBody(fields, encoding);
    if (body.isNil()) return false;
    body_ = body;
    setValueForHTTPHeaderField("application/x-www-form-urlencoded; charset=" + charsetNameForEncoding(encoding),
                               "Content-Type");
    return true;
}

bool URLRequest::setMultipartFormBody(const MultipartFormData& form) {
    Data body = form.body();
    if (body.isNil()) return false;
    body_ = body;
    setValueForHTTPHeaderField(form.contentType(), "Content-Type");
    return true;
}

String URLRequest::className() const { return "NSMutableURLRequest"; }

String URLRequest::description() const { return format("<NSMutableURLRequest> { URL: %@ }", url_); }

}  // namespace px::net
