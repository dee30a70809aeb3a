#pragma once
#include <memory>
#include <utility>
#include <vector>

#include <px/base/Data.h>
#include <px/base/Encoding.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/URL.h>
#include <px/base/Value.h>

namespace px::net {

enum class URLRequestCachePolicy {
    UseProtocolCachePolicy = 0,
    ReloadIgnoringLocalCacheData = 1,
    ReturnCacheDataElseLoad = 2,
    ReturnCacheDataDontLoad = 3,
};

class MultipartFormData;
class URLRequest;
using URLRequestRef = std::shared_ptr<URLRequest>;

// A (mutable) URL request: URL, method, header fields (case-insensitive names, first
// spelling kept), body, time-out and cookie handling. There is no response cache: every
// cache policy loads from the server.
class URLRequest : public Object {
public:
    static constexpr double kDefaultTimeoutInterval = 60;

    static URLRequestRef create(const String& url,
                                URLRequestCachePolicy policy = URLRequestCachePolicy::UseProtocolCachePolicy,
                                double timeoutInterval = kDefaultTimeoutInterval);
    // A request for the URL's absolute text (a null URL gives a request failing with -1000).
    static URLRequestRef create(const px::URLRef& url,
                                URLRequestCachePolicy policy = URLRequestCachePolicy::UseProtocolCachePolicy,
                                double timeoutInterval = kDefaultTimeoutInterval);
    URLRequestRef copy() const;

    // The URL text as given.
    const String& url() const { return url_; }
    void setURL(const String& url) { url_ = url; }
    void setURL(const px::URLRef& url) { url_ = url ? url->absoluteString() : String(); }
    // The URL as an object (null when the text is not a valid URL).
    px::URLRef URL() const { return px::URL::URLWithString(url_); }
    // "GET" by default; names are upper-cased.
    const String& HTTPMethod() const { return method_; }
    void setHTTPMethod(const String& method);

    // Every field, names as first set.
    Dictionary allHTTPHeaderFields() const;
    const std::vector<std::pair<String, String>>& headerFields() const { return headers_; }
    void setAllHTTPHeaderFields(const Dictionary& fields);
    // Case-insensitive; nil when absent.
    String valueForHTTPHeaderField(const String& field) const;
    // Replaces the field (nil removes it).
    void setValueForHTTPHeaderField(const String& value, const String& field);
    // Appends to the field's value with "," (or sets it).
    void addValueForHTTPHeaderField(const String& value, const String& field);

    const Data& HTTPBody() const { return body_; }
    void setHTTPBody(const Data& body) { body_ = body; }

    // Seconds without any progress after which the request fails with -1001.
    double timeoutInterval() const { return timeout_; }
    void setTimeoutInterval(double seconds) { timeout_ = seconds; }
    URLRequestCachePolicy cachePolicy() const { return cachePolicy_; }
    void setCachePolicy(URLRequestCachePolicy p) { cachePolicy_ = p; }
    // YES by default: cookies of the storage are sent and Set-Cookie fields stored.
    bool HTTPShouldHandleCookies() const { return handleCookies_; }
    void setHTTPShouldHandleCookies(bool on) { handleCookies_ = on; }

    // Body helpers. An url-encoded form body (fields in the given text encoding, the charset
    // named in the Content-Type): false (request unchanged) when a text cannot be encoded.
    bool setURLEncodedFormBody(const std::vector<std::pair<String, String>>& fields,
                               StringEncoding encoding = StringEncoding::UTF8);
    // A multipart/form-data body and its Content-Type; false when a text cannot be encoded.
    bool setMultipartFormBody(const MultipartFormData& form);

    String className() const override;
    String description() const override;

protected:
    URLRequest() = default;

private:
    String url_;
    String method_ = "GET";
    std::vector<std::pair<String, String>> headers_;
    Data body_;
    double timeout_ = kDefaultTimeoutInterval;
    URLRequestCachePolicy cachePolicy_ = URLRequestCachePolicy::UseProtocolCachePolicy;
    bool handleCookies_ = true;
};

}  // namespace px::net
