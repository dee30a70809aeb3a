#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include <px/base/Error.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/dispatch/OperationQueue.h>

#include "commonlogic/Utils/QXWTNetwork/QXWTRequest.h"

namespace qxw {

// Result codes of a second-generation request besides the server's own "ret".
inline constexpr int32_t kQXWTResultHttpStatus = 2;      // HTTP status other than 200, or no exchange
inline constexpr int32_t kQXWTResultUnreadable = -8888;  // an answer that cannot be read
inline constexpr const char* kQXWTHttpFailureMessage = "网络出错，请稍候重试！";
inline constexpr const char* kQXWTUnreadableMessage = "网络错误，请稍后重试！";
inline constexpr const char* kQXWTUnknownErrorMessage = "未知错误！";
// Logged for a request that can never be sent (programming errors of the subclass).
inline constexpr const char* kQXWTNoBaseURLAssertion = "协议%@的请求地址为空，请检查！！";
inline constexpr const char* kQXWTUnsupportedMethodAssertion = "暂时不支持该HTTP方法请求：%@";
// Logged for a URL that is not https: every request goes over TLS.
inline constexpr const char* kQXWTNotSecureAssertion = "request not sent: %@ is not an https URL";

// One send of a second-generation request on the client's queue: adds the common parameters,
// builds the form request (https URLs only; certificates are always validated), sends it synchronously on the queue's thread, reads the envelope and
// calls one block on the main queue. The login token and the user agent are read when the
// operation is made (on the caller's thread, the main thread).
class QXWTRequestOperation : public px::dispatch::Operation {
public:
    using SuccessBlock = std::function<void(const px::Dictionary& content)>;
    using FailureBlock = std::function<void(const px::ErrorRef& error)>;
    static constexpr const char* kClassName = "QXWTRequestOperation";
    px::String className() const override { return kClassName; }

    // Takes the next request id (the first of a launch is 1000).
    static std::shared_ptr<QXWTRequestOperation> create(const QXWTRequestRef& request);
    virtual void initWithRequest(const QXWTRequestRef& request);

    int64_t requestID() const { return requestID_; }
    const QXWTRequestRef& request() const { return request_; }
    SuccessBlock successBlock() const;
    void setSuccessBlock(SuccessBlock block);
    FailureBlock failureBlock() const;
    void setFailureBlock(FailureBlock block);

    void main() override;
    // Each dispatches to the main queue and there calls the block set at that moment.
    void onError(const px::ErrorRef& error);
    void onSuccess(const px::Dictionary& content);

protected:
    QXWTRequestOperation() = default;

private:
    px::ErrorRef failure(int32_t code, const px::String& message) const;

    int64_t requestID_ = 0;
    QXWTRequestRef request_;
    px::String loginToken_;
    px::String userAgent_;
    mutable std::mutex mutex_;
    SuccessBlock successBlock_;
    FailureBlock failureBlock_;
};

using QXWTRequestOperationRef = std::shared_ptr<QXWTRequestOperation>;

}  // namespace qxw
