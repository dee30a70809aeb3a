#pragma once
#include <functional>
#include <memory>

#include <px/base/Data.h>
#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/URL.h>
#include <px/base/Value.h>
#include <px/net/URLRequest.h>

#include "accountlib/Network/KIRUHTTPClient.h"

namespace qxw {

// Error codes of the account library's request paths.
inline constexpr long kKIRUErrorNoErrno = -700;
inline constexpr long kKIRUErrorUnreadableAnswer = -704;
inline constexpr long kKIRUErrorNoAttemptLeft = -705;
inline constexpr long kKIRUErrorDeviceTime = -9814;

// The account library's signed requests to the account server: every form POST and upload
// carries `client=ios` and the signature `sig`; transport failures and answers that are not a
// JSON object are retried; the answer's `errno` decides between success and failure. All
// callbacks run on the main queue; absent callbacks are not called.
class KIRUHTTPService : public px::Object {
public:
    using Success = std::function<void(const px::Dictionary&)>;
    using DataSuccess = std::function<void(const px::Data&)>;
    using Failure = std::function<void(const px::ErrorRef&)>;

    static constexpr int kDefaultAttempts = 3;
    static constexpr const char* kUploadBoundary = "5YOCdOoiQx";

    static std::shared_ptr<KIRUHTTPService> create();
    static std::shared_ptr<KIRUHTTPService> sharedInstance();
    static void releaseInstance();

    const std::shared_ptr<KIRUHTTPClient>& client() const { return client_; }

    void postWithInterfaceParamsSuccessFailure(const px::String& url, const px::Value& params, Success success,
                                               Failure failure);
    // `attempts` is the number of retries still allowed.
    void postWithInterfaceParamsRetryingNumberOfTimesSuccessFailure(const px::String& url, const px::Value& params,
                                                                    int attempts, Success success, Failure failure);
    // Unsigned GET, the parameters as the query; the answer's bytes unread; no retry.
    void getWithInterfaceParamsSuccessFailure(const px::String& url, const px::Value& params, DataSuccess success,
                                              Failure failure);
    void postFileWithInterfaceFileDataMimeTypeParamsSuccessFailure(const px::String& url, const px::Data& fileData,
                                                                   const px::String& mimeType, const px::Value& params,
                                                                   Success success, Failure failure);
    void postFileWithURLFileDataMimeTypeParamsRetryingNumberOfTimesSuccessFailure(const px::URLRef& url,
                                                                                  const px::Data& fileData,
                                                                                  const px::String& mimeType,
                                                                                  const px::Value& params, int attempts,
                                                                                  Success success, Failure failure);
    px::net::URLRequestRef requestForUploadFileWithURLFileDataMimeTypeParamsRetryingNumberOfTimes(
        const px::URLRef& url, const px::Data& fileData, const px::String& mimeType, const px::Value& params,
        int attempts);

    // The signing text without the key: each key in ascending order, "key=value&".
    static px::String genSig(const px::Value& params);
    // A copy of the parameters with `client` = "ios" and `sig` over all of them (the app key of
    // the main manager closes the signed text).
    static px::Dictionary signedParameters(const px::Value& params);
    // The multipart body of an upload.
    static px::Data uploadBody(const px::Dictionary& signedParams, const px::Data& fileData,
                               const px::String& mimeType);

    // Consulted for every attempt but the first; answers the URL it is given.
    virtual px::URLRef urlByReplaceHostForURLRetriedTime(const px::URLRef& url, int retriedTime);
    // The user-facing error of a transport failure (the device-time message for an expired
    // certificate); nil for no error.
    static px::ErrorRef handleConnectionError(const px::ErrorRef& error);
    // The TLS cause code of a transport error: its underlying error's original TLS value, else
    // the error's own code; 0 without an underlying error.
    static long underlyingErrorCode(const px::ErrorRef& error);
    static void sendLogForCertExpiredWithConnectionErrorUnderlyingErrorCode(const px::ErrorRef& error,
                                                                            long underlyingErrorCode);

    // How an answer is judged: success for a JSON object whose `errno` is 0, 110000 or 140001.
    enum class Verdict { Success, Failure, Unreadable };
    static Verdict judgeAnswer(const px::Data& data, px::Dictionary* answer, px::ErrorRef* error);

    px::String className() const override { return "KIRUHTTPService"; }

protected:
    KIRUHTTPService() = default;

private:
    void deliver(const px::Data& data, int attempts, const std::function<void()>& retry, const Success& success,
                 const Failure& failure);

    std::shared_ptr<KIRUHTTPClient> client_;
};

}  // namespace qxw
