#pragma once
#include <memory>
#include <utility>
#include <vector>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/URL.h>
#include <px/base/Value.h>

namespace px::net {

class HTTPURLResponse;
using HTTPURLResponseRef = std::shared_ptr<HTTPURLResponse>;

// An HTTP response head. A status such as 404 or 500 is a response, not an error.
class HTTPURLResponse : public Object {
public:
    // `headers` in the order received; repeated fields are joined with ", " in
    // allHeaderFields() (Set-Cookie lines too, as the platform does).
    static HTTPURLResponseRef create(const String& url, long statusCode,
                                     std::vector<std::pair<String, String>> headers);

    // The URL of the final response (after redirects).
    const String& url() const { return url_; }
    px::URLRef URL() const { return px::URL::URLWithString(url_); }
    long statusCode() const { return status_; }
    // Every field, names as received, repeated fields joined with ", ".
    Dictionary allHeaderFields() const;
    const std::vector<std::pair<String, String>>& headerLines() const { return headers_; }
    // Case-insensitive lookup (nil when absent).
    String valueForHTTPHeaderField(const String& field) const;
    // The Content-Type without parameters, lower case ("application/json"); nil without one.
    String MIMEType() const;
    // The Content-Type's charset parameter, lower case; nil without one.
    String textEncodingName() const;
    // Content-Length, -1 when unknown.
    long long expectedContentLength() const;
    // "not found" etc. for a status code.
    static String localizedStringForStatusCode(long statusCode);

    String className() const override;
    String description() const override;

protected:
    HTTPURLResponse() = default;

private:
    String url_;
    long status_ = 0;
    std::vector<std::pair<String, String>> headers_;
};

}  // namespace px::net
