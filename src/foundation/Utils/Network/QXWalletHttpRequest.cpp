#include "foundation/Utils/Network/QXWalletHttpRequest.h"

#include <px/base/Log.h>
#include <px/dispatch/Queue.h>
#include <px/net/Errors.h>
#include <px/net/FormData.h>
#include <px/rt/Responds.h>
#include <px/storage/CookieStorage.h>

#include "foundation/Utils/Context/QXWalletContext.h"
#include "foundation/Utils/Service/QXWalletTrackerMessages.h"

namespace qxw {

namespace {

px::StringEncoding encodingForCharset(const px::String& charset, px::StringEncoding fallback) {
    if (charset.isNil() || charset.isEmpty()) return fallback;
    const std::string c = charset.lowercaseString().utf8();
    if (c == "utf-8" || c == "utf8") return px::StringEncoding::UTF8;
    if (c == "gb18030" || c == "gbk" || c == "gb2312" || c == "x-gbk") return px::StringEncoding::GB18030;
    if (c == "hz-gb-2312") return px::StringEncoding::HZGB2312;
    if (c == "iso-8859-1" || c == "latin1") return px::StringEncoding::ISOLatin1;
    if (c == "us-ascii" || c == "ascii") return px::StringEncoding::ASCII;
    if (c == "utf-16le") return px::StringEncoding::UTF16LE;
    if (c == "utf-16be") return px::StringEncoding::UTF16BE;
    return fallback;
}

px::String fieldText(const px::Value& v) {
    px::String s = v.stringValue();
    return s.isNil() ? v.description() : s;
}

px::ObjectRef findTracker() { return QXWalletContextGet()->findServiceByName(kQXWalletTrackerServiceName); }

}  // namespace

std::shared_ptr<QXWalletHttpRequest> QXWalletHttpRequest::create(const px::URLRef& url) {
    auto r = std::shared_ptr<QXWalletHttpRequest>(new QXWalletHttpRequest());
    r->initWithURL(url);
    return r;
}

std::shared_ptr<QXWalletHttpRequest> QXWalletHttpRequest::requestWithURL(const px::URLRef& url) {
    auto r = create(url);
    r->setRequestMethod("Get");
    r->setShouldAttemptPersistentConnection(true);
    return r;
}

void QXWalletHttpRequest::initWithURL(const px::URLRef& url) { setURL(url); }

px::URLRef QXWalletHttpRequest::url() const {
    std::lock_guard<std::mutex> g(mutex_);
    return url_;
}
void QXWalletHttpRequest::setURL(const px::URLRef& url) {
    std::lock_guard<std::mutex> g(mutex_);
    url_ = url;
}
px::String QXWalletHttpRequest::requestMethod() const {
    std::lock_guard<std::mutex> g(mutex_);
    return method_;
}
void QXWalletHttpRequest::setRequestMethod(const px::String& m) {
    std::lock_guard<std::mutex> g(mutex_);
    method_ = m;
}

void QXWalletHttpRequest::setPostValueForKey(const px::Value& value, const px::String& key) {
    if (key.isNil()) return;
    std::lock_guard<std::mutex> g(mutex_);
    for (auto it = postData_.begin(); it != postData_.end();) it = it->first == key ? postData_.erase(it) : it + 1;
    if (!value.isNil()) postData_.emplace_back(key, value);
}

void QXWalletHttpRequest::addPostValueForKey(const px::Value& value, const px::String& key) {
    if (key.isNil() || value.isNil()) return;
    std::lock_guard<std::mutex> g(mutex_);
    postData_.emplace_back(key, value);
}

std::vector<std::pair<px::String, px::Value>> QXWalletHttpRequest::postData() const {
    std::lock_guard<std::mutex> g(mutex_);
    return postData_;
}

px::Value QXWalletHttpRequest::valueForKey(const px::String& key) const {
    if (key == "postData") {
        px::Array fields;
        for (const auto& [k, v] : postData()) fields.addObject(px::Dictionary{{"key", k}, {"value", v}});
        return fields;
    }
    return px::Object::valueForKey(key);
}

#define PX_LOCKED_PROPERTY(Type, getter, setter, member) \
    Type QXWalletHttpRequest::getter() const {           \
        std::lock_guard<std::mutex> g(mutex_);           \
        return member;                                   \
    }                                                    \
    void QXWalletHttpRequest::setter(Type v) {           \
        std::lock_guard<std::mutex> g(mutex_);           \
        member = v;                                      \
    }
PX_LOCKED_PROPERTY(px::StringEncoding, stringEncoding, setStringEncoding, stringEncoding_)
PX_LOCKED_PROPERTY(px::StringEncoding, defaultResponseEncoding, setDefaultResponseEncoding, defaultResponseEncoding_)
PX_LOCKED_PROPERTY(double, timeOutSeconds, setTimeOutSeconds, timeOutSeconds_)
PX_LOCKED_PROPERTY(bool, shouldAttemptPersistentConnection, setShouldAttemptPersistentConnection, persistentConnection_)
PX_LOCKED_PROPERTY(bool, useCookiePersistence, setUseCookiePersistence, useCookiePersistence_)
PX_LOCKED_PROPERTY(bool, validatesSecureCertificate, setValidatesSecureCertificate, validatesSecureCertificate_)
#undef PX_LOCKED_PROPERTY

std::vector<px::storage::CookieRef> QXWalletHttpRequest::requestCookies() const {
    std::lock_guard<std::mutex> g(mutex_);
    return requestCookies_;
}
void QXWalletHttpRequest::setRequestCookies(std::vector<px::storage::CookieRef> cookies) {
    std::lock_guard<std::mutex> g(mutex_);
    requestCookies_ = std::move(cookies);
}
void QXWalletHttpRequest::addRequestCookie(const px::storage::CookieRef& cookie) {
    if (!cookie) return;
    std::lock_guard<std::mutex> g(mutex_);
    requestCookies_.push_back(cookie);
}
void QXWalletHttpRequest::addRequestHeaderValue(const px::String& header, const px::String& value) {
    if (header.isNil() || value.isNil()) return;
    std::lock_guard<std::mutex> g(mutex_);
    for (auto& h : requestHeaders_)
        if (h.first.caseInsensitiveCompare(header) == px::ComparisonResult::Same) {
            h.second = value;
            return;
        }
    requestHeaders_.emplace_back(header, value);
}
std::vector<std::pair<px::String, px::String>> QXWalletHttpRequest::requestHeaders() const {
    std::lock_guard<std::mutex> g(mutex_);
    return requestHeaders_;
}

void QXWalletHttpRequest::setCompletionBlock(Block b) {
    std::lock_guard<std::mutex> g(mutex_);
    completionBlock_ = std::move(b);
}
void QXWalletHttpRequest::setFailedBlock(Block b) {
    std::lock_guard<std::mutex> g(mutex_);
    failedBlock_ = std::move(b);
}
void QXWalletHttpRequest::setHTTPClient(px::net::HTTPClientRef c) {
    std::lock_guard<std::mutex> g(mutex_);
    client_ = std::move(c);
}

long QXWalletHttpRequest::responseStatusCode() const {
    std::lock_guard<std::mutex> g(mutex_);
    return statusCode_;
}
px::Data QXWalletHttpRequest::responseData() const {
    std::lock_guard<std::mutex> g(mutex_);
    return responseData_;
}
px::ErrorRef QXWalletHttpRequest::error() const {
    std::lock_guard<std::mutex> g(mutex_);
    return error_;
}
bool QXWalletHttpRequest::complete() const {
    std::lock_guard<std::mutex> g(mutex_);
    return complete_;
}
bool QXWalletHttpRequest::isCancelled() const {
    std::lock_guard<std::mutex> g(mutex_);
    return cancelled_;
}

px::Dictionary QXWalletHttpRequest::responseHeaders() const {
    std::lock_guard<std::mutex> g(mutex_);
    return response_ ? response_->allHeaderFields() : px::Dictionary();
}

px::String QXWalletHttpRequest::responseString() const {
    std::lock_guard<std::mutex> g(mutex_);
    if (responseData_.isNil()) return px::String();
    const px::String charset = response_ ? response_->textEncodingName() : px::String();
    return px::decode(responseData_, encodingForCharset(charset, defaultResponseEncoding_));
}

std::shared_ptr<QXWalletHttpRequest> QXWalletHttpRequest::copy() const {
    auto r = create(url());
    std::lock_guard<std::mutex> g(mutex_);
    r->method_ = method_;
    r->postData_ = postData_;
    r->stringEncoding_ = stringEncoding_;
    r->defaultResponseEncoding_ = defaultResponseEncoding_;
    r->timeOutSeconds_ = timeOutSeconds_;
    r->persistentConnection_ = persistentConnection_;
    r->useCookiePersistence_ = useCookiePersistence_;
    r->validatesSecureCertificate_ = validatesSecureCertificate_;
    r->requestCookies_ = requestCookies_;
    r->requestHeaders_ = requestHeaders_;
    r->client_ = client_;
    return r;
}

px::net::URLRequestRef QXWalletHttpRequest::buildRequest(px::ErrorRef* error) const {
    std::lock_guard<std::mutex> g(mutex_);
    if (!url_) {
        *error = px::Error::withDescription(kQXWalletHttpRequestErrorDomain, kQXWalletHttpRequestErrorBadURL,
                                            "Unable to start a request without a URL");
        return nullptr;
    }
    auto request =
        px::net::URLRequest::create(url_, px::net::URLRequestCachePolicy::UseProtocolCachePolicy, timeOutSeconds_);
    px::String method = method_.isNil() || method_.isEmpty() ? px::String("GET") : method_.uppercaseString();
    if (!postData_.empty()) {
        if (method == "GET") method = "POST";
        std::vector<std::pair<px::String, px::String>> fields;
        for (const auto& [k, v] : postData_) fields.emplace_back(k, fieldText(v));
        if (!request->setURLEncodedFormBody(fields, stringEncoding_)) {
            *error =
                px::Error::withDescription(kQXWalletHttpRequestErrorDomain, kQXWalletHttpRequestErrorUnencodableForm,
                                           "A form field cannot be written in the request's encoding");
            return nullptr;
        }
    }
    request->setHTTPMethod(method);
    for (const auto& [h, v] : requestHeaders_) request->setValueForHTTPHeaderField(v, h);
    if (!persistentConnection_) request->setValueForHTTPHeaderField("close", "Connection");
    request->setHTTPShouldHandleCookies(useCookiePersistence_);
    if (!requestCookies_.empty()) {
        std::vector<px::storage::CookieRef> cookies;
        if (useCookiePersistence_) cookies = px::storage::CookieStorage::sharedHTTPCookieStorage()->cookiesForURL(url_);
        cookies.insert(cookies.end(), requestCookies_.begin(), requestCookies_.end());
        const px::String header =
            px::storage::Cookie::requestHeaderFieldsWithCookies(cookies).objectForKey("Cookie").string();
        if (!header.isNil()) request->setValueForHTTPHeaderField(header, "Cookie");
    }
    return request;
}

void QXWalletHttpRequest::handleResult(const px::net::HTTPURLResponseRef& response, const px::Data& data,
                                       const px::ErrorRef& error) {
    px::ErrorRef failure = error;
    {
        std::lock_guard<std::mutex> g(mutex_);
        task_.reset();
        if (cancelled_ && !failure)
            failure = px::Error::withDescription("NSURLErrorDomain", px::net::URLErrorCancelled, "cancelled");
        if (!failure) {
            response_ = response;
            statusCode_ = response ? response->statusCode() : 0;
            responseData_ = data;
            complete_ = true;
        }
    }
    if (failure) failWithError(failure);
    else requestFinished();
}

px::net::URLRequestRef QXWalletHttpRequest::prepareSend() {
    {
        std::lock_guard<std::mutex> g(mutex_);
        cancelled_ = false;
        complete_ = false;
        statusCode_ = 0;
        responseData_ = px::Data();
        response_.reset();
        error_.reset();
    }
    px::ErrorRef error;
    auto request = buildRequest(&error);
    requestStarted();
    if (!request) failWithError(error);
    return request;
}

void QXWalletHttpRequest::startSynchronous() {
    auto request = prepareSend();
    if (!request) return;
    px::net::HTTPClientRef client;
    {
        std::lock_guard<std::mutex> g(mutex_);
        client = client_ ? client_ : px::net::HTTPClient::shared();
    }
    px::ErrorRef error;
    px::net::HTTPURLResponseRef response;
    px::Data data = client->sendSynchronousRequest(request, &response, &error);
    handleResult(response, data, error);
}

void QXWalletHttpRequest::startAsynchronous() {
    auto request = prepareSend();
    if (!request) return;
    auto self = this->self<QXWalletHttpRequest>();
    std::lock_guard<std::mutex> g(mutex_);
    auto client = client_ ? client_ : px::net::HTTPClient::shared();
    task_ = client->sendAsynchronousRequest(
        request, px::dispatch::Queue::global(),
        [self](const px::net::HTTPURLResponseRef& response, const px::Data& data, const px::ErrorRef& error) {
            self->handleResult(response, data, error);
        });
}

void QXWalletHttpRequest::cancel() {
    px::net::DataTaskRef task;
    {
        std::lock_guard<std::mutex> g(mutex_);
        if (complete_) return;
        cancelled_ = true;
        task = task_;
    }
    if (task) task->cancel();
}

void QXWalletHttpRequest::clearDelegatesAndCancel() {
    {
        std::lock_guard<std::mutex> g(mutex_);
        completionBlock_ = nullptr;
        failedBlock_ = nullptr;
    }
    cancel();
}

void QXWalletHttpRequest::requestStarted() {
    if (auto t = px::rt::responds<QXWalletTracker_requestStart>(findTracker()))
        t->requestStart(self<QXWalletHttpRequest>());
}

void QXWalletHttpRequest::requestFinished() {
    Block block;
    {
        std::lock_guard<std::mutex> g(mutex_);
        block = completionBlock_;
    }
    if (block) px::dispatch::Queue::main()->async(block);
    if (auto t = px::rt::responds<QXWalletTracker_requestFinished>(findTracker()))
        t->requestFinished(self<QXWalletHttpRequest>());
}

void QXWalletHttpRequest::failWithError(const px::ErrorRef& error) {
    Block block;
    {
        std::lock_guard<std::mutex> g(mutex_);
        error_ = error;
        complete_ = true;
        block = failedBlock_;
    }
    if (block) px::dispatch::Queue::main()->async(block);
    if (auto t = px::rt::responds<QXWalletTracker_requestFailed>(findTracker()))
        t->requestFailed(self<QXWalletHttpRequest>());
}

}  // namespace qxw
