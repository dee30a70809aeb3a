#include "commonlogic/Utils/QXWTNetwork/QXWTRequest.h"

#include <px/base/Exception.h>

#include "commonlogic/Utils/QXWTNetLogic/QXWTNetLogic.h"

namespace qxw {

std::shared_ptr<QXWTRequest> QXWTRequest::create() {
    auto r = std::shared_ptr<QXWTRequest>(new QXWTRequest());
    r->init();
    return r;
}

void QXWTRequest::registerClass() { px::rt::ClassBuilder<QXWTRequest>("NSObject").registerClass(); }

void QXWTRequest::init() {
    std::lock_guard<std::mutex> g(mutex_);
    paramters_ = px::MutableDictionary::create();
    httpMethod_ = px::String();
    stringEncoding_ = px::StringEncoding::GB18030;
    timeout_ = 60;
}

px::String QXWTRequest::requestBaseURL() {
    std::lock_guard<std::mutex> g(mutex_);
    return requestBaseURL_;
}

void QXWTRequest::setRequestBaseURL(const px::String& url) {
    std::lock_guard<std::mutex> g(mutex_);
    requestBaseURL_ = url;
}

void QXWTRequest::loadContractParamters() {}

px::Dictionary QXWTRequest::allParamters() const { return paramters_->dictionary(); }

void QXWTRequest::loadCommonParamters() { QXWTLoadCommonParamters(*paramters_); }

void QXWTRequest::setObjectParamterForKey(const px::Value& value, const px::String& key) {
    if (key.isNil()) throw px::Exception(kQXWTInvalidArgumentException, kQXWTNilKeyReason);
    paramters_->setObjectForKey(value.isNil() ? px::Value(px::String::empty()) : value, key);
}

void QXWTRequest::setStringParamterForKey(const px::String& value, const px::String& key) {
    setObjectParamterForKey(value.isNil() ? px::Value() : px::Value(value), key);
}

void QXWTRequest::setNumberParamterForKey(const px::Value& number, const px::String& key) {
    setObjectParamterForKey(number, key);
}

void QXWTRequest::setParamtersFromDictionary(const px::Dictionary& dictionary) {
    for (const auto& [key, value] : dictionary) setObjectParamterForKey(value, key);
}

px::String QXWTRequest::httpMethod() const {
    std::lock_guard<std::mutex> g(mutex_);
    return httpMethod_;
}

void QXWTRequest::setHttpMethod(const px::String& method) {
    std::lock_guard<std::mutex> g(mutex_);
    httpMethod_ = method;
}

px::StringEncoding QXWTRequest::stringEncoding() const {
    std::lock_guard<std::mutex> g(mutex_);
    return stringEncoding_;
}

void QXWTRequest::setStringEncoding(px::StringEncoding encoding) {
    std::lock_guard<std::mutex> g(mutex_);
    stringEncoding_ = encoding;
}

double QXWTRequest::timeout() const {
    std::lock_guard<std::mutex> g(mutex_);
    return timeout_;
}

void QXWTRequest::setTimeout(double seconds) {
    std::lock_guard<std::mutex> g(mutex_);
    timeout_ = seconds;
}

}  // namespace qxw
