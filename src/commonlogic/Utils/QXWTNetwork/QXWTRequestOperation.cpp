#include "commonlogic/Utils/QXWTNetwork/QXWTRequestOperation.h"

#include <atomic>

#include <px/base/Format.h>
#include <px/base/Json.h>
#include <px/base/Log.h>
#include <px/base/URL.h>
#include <px/dispatch/Queue.h>
#include <px/rt/Model.h>
#include <px/system/Session.h>

#include "commonlogic/Utils/QXWTNetLogic/QXWTNetLogic.h"
#include "commonlogic/Utils/QXWTNetwork/QXWTServerRsp.h"
#include "commonlogic/Utils/URLUtils/QXWTURLUtils.h"
#include "foundation/Utils/Network/QXWalletHttpRequest.h"

namespace qxw {

namespace {

// The request ids of one launch.
struct QXWTRequestIDs {
    static std::shared_ptr<QXWTRequestIDs> create() { return std::make_shared<QXWTRequestIDs>(); }
    std::atomic<int64_t> next{1000};
};

int64_t nextRequestID() {
    static QXWTRequestIDs withoutSession;
    auto& ids = px::system::Session::current() ? *px::system::session().singleton<QXWTRequestIDs>() : withoutSession;
    return ids.next.fetch_add(1);
}

// A parameter value as query text: texts as they are, numbers printed, anything else described.
px::String parameterText(const px::Value& v) {
    if (v.isString()) return v.string();
    px::String s = v.stringValue();
    return s.isNil() ? v.description() : s;
}

}  // namespace

std::shared_ptr<QXWTRequestOperation> QXWTRequestOperation::create(const QXWTRequestRef& request) {
    auto op = std::shared_ptr<QXWTRequestOperation>(new QXWTRequestOperation());
    op->initWithRequest(request);
    return op;
}

void QXWTRequestOperation::initWithRequest(const QXWTRequestRef& request) {
    requestID_ = nextRequestID();
    request_ = request;
    // What the send needs of the login and the device, read on the caller's thread.
    loginToken_ = QXWTGetQxuss();
    userAgent_ = QXWTClientUserAgent();
}

QXWTRequestOperation::SuccessBlock QXWTRequestOperation::successBlock() const {
    std::lock_guard<std::mutex> g(mutex_);
    return successBlock_;
}

void QXWTRequestOperation::setSuccessBlock(SuccessBlock block) {
    std::lock_guard<std::mutex> g(mutex_);
    successBlock_ = std::move(block);
}

QXWTRequestOperation::FailureBlock QXWTRequestOperation::failureBlock() const {
    std::lock_guard<std::mutex> g(mutex_);
    return failureBlock_;
}

void QXWTRequestOperation::setFailureBlock(FailureBlock block) {
    std::lock_guard<std::mutex> g(mutex_);
    failureBlock_ = std::move(block);
}

px::ErrorRef QXWTRequestOperation::failure(int32_t code, const px::String& message) const {
    return px::Error::create(message, code, px::Dictionary{{px::kLocalizedDescriptionKey, message}});
}

void QXWTRequestOperation::onError(const px::ErrorRef& error) {
    auto self = std::static_pointer_cast<QXWTRequestOperation>(shared_from_this());
    px::dispatch::Queue::main()->async([self, error] {
        if (auto block = self->failureBlock()) block(error);
    });
}

void QXWTRequestOperation::onSuccess(const px::Dictionary& content) {
    auto self = std::static_pointer_cast<QXWTRequestOperation>(shared_from_this());
    px::dispatch::Queue::main()->async([self, content] {
        if (auto block = self->successBlock()) block(content);
    });
}

void QXWTRequestOperation::main() {
    if (!request_) {
        onError(failure(kQXWTResultHttpStatus, kQXWTHttpFailureMessage));
        return;
    }
    // Common parameters first, so that the request's own ones of the same name win.
    auto common = px::MutableDictionary::create();
    QXWTLoadCommonParamters(*common, loginToken_, userAgent_);
    for (const auto& [name, value] : common->dictionary()) request_->paramters()->setObjectForKey(value, name);
    request_->loadContractParamters();
    const px::String baseURL = request_->requestBaseURL();
    // The login, the session key and the device facts go only to the configured wallet hosts.
    const bool walletHost = QXWTIsWalletHostURL(baseURL);
    if (!walletHost)
        for (const char* name : kQXWTCredentialParamters)
            if (request_->paramters()->objectForKey(name).string() == common->objectForKey(name).string())
                request_->paramters()->removeObjectForKey(name);

    if (baseURL.isNil()) {
        px::log::error(kQXWTNoBaseURLAssertion, request_);
        onError(failure(kQXWTResultHttpStatus, kQXWTHttpFailureMessage));
        return;
    }
    // Only over TLS.
    auto parsed = px::URL::URLWithString(baseURL);
    if (!parsed || parsed->scheme().isNil() || parsed->scheme().lowercaseString() != "https") {
        px::log::error(kQXWTNotSecureAssertion, baseURL);
        onError(failure(kQXWTResultHttpStatus, kQXWTHttpFailureMessage));
        return;
    }
    const px::String method = request_->httpMethod();
    const px::Dictionary paramters = request_->allParamters();
    QXWalletHttpRequestRef http;
    if (method == kQXWTHttpGET) {
        // Names and values are escaped for the query; the device block already is.
        px::Dictionary query;
        for (const auto& [name, value] : paramters)
            query.set(QXWTEncodeURL(name), name == "wcp" ? parameterText(value) : QXWTEncodeURL(parameterText(value)));
        http = QXWalletHttpRequest::create(
            px::URL::URLWithString(QXWTURLJoinParamterString(baseURL, QXWTURLParamterDictionary(query))));
        http->setRequestMethod(kQXWTHttpGET);
        http->setDefaultResponseEncoding(request_->stringEncoding());
    } else if (method == kQXWTHttpPOST) {
        http = QXWalletHttpRequest::create(px::URL::URLWithString(baseURL));
        http->setRequestMethod(kQXWTHttpPOST);
        http->setStringEncoding(request_->stringEncoding());
        for (const auto& [name, value] : paramters) http->setPostValueForKey(value, name);
    } else {
        px::log::error(kQXWTUnsupportedMethodAssertion, method);
        onError(failure(kQXWTResultHttpStatus, kQXWTHttpFailureMessage));
        return;
    }

    if (walletHost && http->url() && !loginToken_.isEmpty()) QXWTAttachSessionCookie(http, loginToken_);
    // Certificates are validated for every host.
    http->setValidatesSecureCertificate(true);
    if (!userAgent_.isNil()) http->addRequestHeaderValue("User-Agent", userAgent_);
    http->setTimeOutSeconds(request_->timeout());
    http->startSynchronous();

    if (http->responseStatusCode() != 200) {
        onError(failure(kQXWTResultHttpStatus, kQXWTHttpFailureMessage));
        return;
    }
    const px::Data body = http->responseData();
    const px::Value json =
        body.isNil() || body.length() == 0 ? px::Value() : px::JSONSerialization::JSONObjectWithData(body);
    if (json.isNil()) {
        onError(failure(kQXWTResultUnreadable, kQXWTUnreadableMessage));
        return;
    }
    // An envelope is a dictionary whose "ret" is a number or a text.
    const px::Value ret = json.isDictionary() ? json["ret"] : px::Value();
    auto rsp = ret.isNumber() || ret.isString() ? px::rt::modelWithDictionary<QXWTServerRsp>(json) : nullptr;
    if (!rsp) {
        onError(failure(kQXWTResultUnreadable, kQXWTHttpFailureMessage));
        return;
    }
    if (rsp->ret != 0) {
        onError(failure(rsp->ret, rsp->msg.isEmpty() ? px::String(kQXWTUnknownErrorMessage) : rsp->msg));
        return;
    }
    onSuccess(rsp->content);
}

}  // namespace qxw
