/*
 * Signs parameters, sends them through KIRUHTTPClient and turns each answer into a dictionary or
 * an error. Form posts and uploads share one scheme: a closure keeps the original arguments and
 * calls the same method again with one attempt less, deliver judges the bytes of an answer, and
 * handleConnectionError words a transport failure once no retry is left. These closures hold a
 * shared pointer to the service, so it must be owned by one and lives on until its requests end.
 * GET skips the signature, the retries and the verdict.
 */
#include "accountlib/Network/KIRUHTTPService.h"

#include <algorithm>
#include <string>
#include <vector>

#include <px/net/Errors.h>
#include <px/system/Session.h>

#include "accountlib/Log/KIRULogService.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Utils/KIRUJSONUtility.h"
#include "accountlib/Utils/NSDictionary+KIRUDictionaryAddition.h"
#include "accountlib/Utils/NSString+KIRUStringAdditions.h"

namespace qxw {

namespace {
// The texts put into errors for the user: network trouble, service trouble, an unknown error and a
// wrong device clock, in this order.
constexpr const char* kNetworkMessage = "网络异常，请检查网络后重试";
constexpr const char* kServiceMessage = "服务异常，请稍后重试";
constexpr const char* kUnknownMessage = "未知错误，请稍后重试";
constexpr const char* kDeviceTimeMessage = "设备时间错误，请设置正确的系统时间";
constexpr double kUploadTimeout = 20.0;

// Used both for the signed text and for the upload's parts, so an upload sends the text that was
// signed. Form posts write non-string values with description() in KIRUHTTPClient instead, so the
// two forms have to stay alike for the signature to match the body.
px::String valueText(const px::Value& v) { return v.isString() ? v.string() : v.stringValue(); }

void fail(const KIRUHTTPService::Failure& failure, const px::ErrorRef& error) {
    if (failure) failure(error);
}
}  // namespace

std::shared_ptr<KIRUHTTPService> KIRUHTTPService::create() {
    auto s = std::shared_ptr<KIRUHTTPService>(new KIRUHTTPService());
    s->client_ = KIRUHTTPClient::create();
    return s;
}

std::shared_ptr<KIRUHTTPService> KIRUHTTPService::sharedInstance() {
    return px::system::session().singleton<KIRUHTTPService>();
}

// An open request holds its own shared pointer, so the old instance outlives this call until that
// request has ended.
void KIRUHTTPService::releaseInstance() { px::system::session().provide<KIRUHTTPService>(nullptr); }

// {"b": "2", "a": "1"} gives "a=1&b=2&". The values are not URL-encoded, and the closing "&" is
// needed because signedParameters appends "sign_key=" directly.
px::String KIRUHTTPService::genSig(const px::Value& params) {
    const px::Dictionary d = params.dictionary();
    std::vector<px::String> keys = d.allKeys();
    // The signature depends on the order of the keys, so they are sorted instead of taken in the
    // dictionary's order.
    std::sort(keys.begin(), keys.end(),
              [](const px::String& a, const px::String& b) { return a.compare(b) == px::ComparisonResult::Ascending; });
    px::String text = px::String::empty();
    for (const auto& key : keys) text += key + "=" + valueText(d[key]) + "&";
    return text;
}

px::Dictionary KIRUHTTPService::signedParameters(const px::Value& params) {
    px::Dictionary copy = params.dictionary();
    // Set before signing so that the signature covers it; a "client" value from the caller is
    // replaced.
    copy.setObjectForKey("ios", "client");
    const px::String text = genSig(copy) + "sign_key=" + KIRUMainManager::sharedManager()->appkey();
    // Added last, so the signature does not cover itself: {"a": "1"} signs
    // "a=1&client=ios&sign_key=" plus the key. The incoming parameters must not hold a "sig" of
    // their own, as it would become part of the signed text.
    copy.setObjectForKey(KIRUStringAdditions::kiru_md5Encrypt(text), "sig");
    return copy;
}

// Both output pointers may be null. The answer is filled for every JSON object, a refused one
// included, while the error is set only for Failure; Unreadable leaves both untouched.
KIRUHTTPService::Verdict KIRUHTTPService::judgeAnswer(const px::Data& data, px::Dictionary* answer,
                                                      px::ErrorRef* error) {
    const px::Value json = KIRUJSONUtility::objectFromJSONData(data);
    if (!json.isDictionary()) return Verdict::Unreadable;
    if (answer) *answer = json.dictionary();
    // An answer without an errno takes the fallback -700, which is none of the success codes, and
    // so counts as a Failure.
    const long long code = KIRUDictionaryAddition::kiru_integerForKey(json, "errno", kKIRUErrorNoErrno);
    if (code == 0 || code == 110000 || code == 140001) return Verdict::Success;
    px::String message = KIRUDictionaryAddition::kiru_stringForKey(json, "errmsg");
    if (message.isNil()) message = kUnknownMessage;
    if (error) *error = px::Error::create(message, long(code));
    return Verdict::Failure;
}

// Ends a request or repeats it. A readable refusal is the server's decision and is reported at
// once; only an unreadable answer is worth another try.
void KIRUHTTPService::deliver(const px::Data& data, int attempts, const std::function<void()>& retry,
                              const Success& success, const Failure& failure) {
    px::Dictionary answer;
    px::ErrorRef error;
    switch (judgeAnswer(data, &answer, &error)) {
    case Verdict::Success:
        if (success) success(answer);
        return;
    case Verdict::Failure:
        fail(failure, error);
        return;
    case Verdict::Unreadable:
        // The retry runs with attempts - 1, so this test keeps the count from going below 0.
        // Starting at 3, the requests run with 3, 2, 1 and 0 left, four in all, and the fourth
        // unreadable answer is reported as -704.
        if (attempts >= 1) return retry();
        fail(failure, px::Error::create(kServiceMessage, kKIRUErrorUnreadableAnswer));
        return;
    }
}

void KIRUHTTPService::postWithInterfaceParamsSuccessFailure(const px::String& url, const px::Value& params,
                                                            Success success, Failure failure) {
    postWithInterfaceParamsRetryingNumberOfTimesSuccessFailure(url, params, kDefaultAttempts, std::move(success),
                                                               std::move(failure));
}

void KIRUHTTPService::postWithInterfaceParamsRetryingNumberOfTimesSuccessFailure(const px::String& url,
                                                                                 const px::Value& params, int attempts,
                                                                                 Success success, Failure failure) {
    // Each attempt signs the original parameters anew, so no "sig" of an earlier attempt gets into
    // the signed text.
    const px::Dictionary signedParams = signedParameters(params);
    // The retries below stop at 0, so only a caller that passes a negative count gets here. The
    // failure callback then runs directly, before this method returns.
    if (attempts < 0) return fail(failure, px::Error::create(kNetworkMessage, kKIRUErrorNoAttemptLeft));
    px::String target = url;
    // The first attempt is recognised by its count of 3, so a call that starts with another count
    // consults the hook at once. The hook is given the retries left, 2, 1, 0 in a full run, and a
    // null result keeps the original URL.
    if (attempts != kDefaultAttempts) {
        if (auto replaced = urlByReplaceHostForURLRetriedTime(px::URL::URLWithString(url), attempts))
            target = replaced->absoluteString();
    }
    auto self = std::static_pointer_cast<KIRUHTTPService>(shared_from_this());
    // Captures the original url and not the target, so the hook starts from the same address on
    // each retry.
    auto retry = [self, url, params, attempts, success, failure] {
        self->postWithInterfaceParamsRetryingNumberOfTimesSuccessFailure(url, params, attempts - 1, success, failure);
    };
    // Unreadable answers and transport failures draw on the same count: one of each leaves 1 of
    // the 3 retries. Only the last transport error reaches the caller, after handleConnectionError
    // has reworded it.
    client_->postPath(
        target, signedParams,
        [self, attempts, retry, success, failure](const px::Data& data) {
            self->deliver(data, attempts, retry, success, failure);
        },
        [self, attempts, retry, failure](const px::ErrorRef& error) {
            if (attempts >= 1) return retry();
            fail(failure, self->handleConnectionError(error));
        });
}

void KIRUHTTPService::getWithInterfaceParamsSuccessFailure(const px::String& url, const px::Value& params,
                                                           DataSuccess success, Failure failure) {
    // handleConnectionError is static, so the capture of self serves to keep the service, and with
    // it the client, alive until the answer arrives.
    auto self = std::static_pointer_cast<KIRUHTTPService>(shared_from_this());
    client_->getPath(
        url, params,
        [success](const px::Data& data) {
            if (success) success(data);
        },
        [self, failure](const px::ErrorRef& error) { fail(failure, self->handleConnectionError(error)); });
}

void KIRUHTTPService::postFileWithInterfaceFileDataMimeTypeParamsSuccessFailure(const px::String& url,
                                                                                const px::Data& fileData,
                                                                                const px::String& mimeType,
                                                                                const px::Value& params,
                                                                                Success success, Failure failure) {
    // Uploads start from the same count of 3 as form posts and take a parsed URL from here on.
    postFileWithURLFileDataMimeTypeParamsRetryingNumberOfTimesSuccessFailure(px::URL::URLWithString(url), fileData,
                                                                             mimeType, params, kDefaultAttempts,
                                                                             std::move(success), std::move(failure));
}

px::Data KIRUHTTPService::uploadBody(const px::Dictionary& signedParams, const px::Data& fileData,
                                     const px::String& mimeType) {
    std::string body;
    const std::string boundary = kUploadBoundary;
    // One part per parameter, "client" and "sig" included. Each part opens with the boundary line,
    // and an empty line divides its header from the value.
    for (const auto& [key, value] : signedParams) {
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + key.utf8() + "\"\r\n\r\n";
        body += valueText(value).utf8();
        body += "\r\n";
    }
    body += "--" + boundary + "\r\n";
    body += "Content-Disposition: form-data; name=\"file\"; filename=\"file\"\r\n";
    // The argument is only the subtype: "png" gives "image/png", whereas "image/png" would give
    // "image/image/png".
    body += "Content-Type: image/" + mimeType.utf8() + "\r\n\r\n";
    // Appended with an explicit length, because image bytes may contain zeros that would end a C
    // string early.
    body.append(reinterpret_cast<const char*>(fileData.bytes()), fileData.length());
    // The leading line break belongs to the delimiter and not to the file, and the two closing
    // dashes mark the end of the whole body.
    body += "\r\n--" + boundary + "--\r\n";
    return px::Data(body.data(), body.size());
}

px::net::URLRequestRef KIRUHTTPService::requestForUploadFileWithURLFileDataMimeTypeParamsRetryingNumberOfTimes(
    const px::URLRef& url, const px::Data& fileData, const px::String& mimeType, const px::Value& params,
    int attempts) {
    // The signature covers the parameters alone; neither the file bytes nor the MIME type enter
    // it.
    const px::Dictionary signedParams = signedParameters(params);
    px::URLRef target = url;
    // The hook's result becomes the target as it is, so an override must return a URL.
    if (attempts != kDefaultAttempts) target = urlByReplaceHostForURLRetriedTime(url, attempts);
    auto request = px::net::URLRequest::create(target, px::net::URLRequestCachePolicy::ReloadIgnoringLocalCacheData,
                                               kUploadTimeout);
    request->setHTTPMethod("POST");
    request->setValueForHTTPHeaderField("gzip", "Accept-Encoding");
    // Header and body take the boundary from the same constant; if they differed, the receiver
    // could not split the parts.
    request->setValueForHTTPHeaderField(px::String("multipart/form-data; charset=utf-8; boundary=") + kUploadBoundary,
                                        "Content-Type");
    // This request is not built by the client's own request method, which would add the
    // User-Agent, so it is set here.
    request->setValueForHTTPHeaderField(client_->userAgent(), "User-Agent");
    request->setHTTPBody(uploadBody(signedParams, fileData, mimeType));
    return request;
}

void KIRUHTTPService::postFileWithURLFileDataMimeTypeParamsRetryingNumberOfTimesSuccessFailure(
    const px::URLRef& url, const px::Data& fileData, const px::String& mimeType, const px::Value& params, int attempts,
    Success success, Failure failure) {
    // Checked before the request is built, so a negative count costs no signing and no copy of the
    // file.
    if (attempts < 0) return fail(failure, px::Error::create(kNetworkMessage, kKIRUErrorNoAttemptLeft));
    auto request = requestForUploadFileWithURLFileDataMimeTypeParamsRetryingNumberOfTimes(url, fileData, mimeType,
                                                                                          params, attempts);
    auto self = std::static_pointer_cast<KIRUHTTPService>(shared_from_this());
    // Keeps the file data and parameters until the last attempt, as each retry builds its whole
    // request again.
    auto retry = [self, url, fileData, mimeType, params, attempts, success, failure] {
        self->postFileWithURLFileDataMimeTypeParamsRetryingNumberOfTimesSuccessFailure(url, fileData, mimeType, params,
                                                                                       attempts - 1, success, failure);
    };
    client_->executeRequest(
        request,
        [self, attempts, retry, success, failure](const px::Data& data) {
            self->deliver(data, attempts, retry, success, failure);
        },
        [self, attempts, retry, failure](const px::ErrorRef& error) {
            if (attempts >= 1) return retry();
            fail(failure, self->handleConnectionError(error));
        });
}

px::URLRef KIRUHTTPService::urlByReplaceHostForURLRetriedTime(const px::URLRef& url, int) { return url; }

// With an underlying error whose TLS value is -9814 the result is -9814; if that value is 0, the
// outer code, say -1200, is returned instead.
long KIRUHTTPService::underlyingErrorCode(const px::ErrorRef& error) {
    if (!error) return 0;
    auto underlying = error->userInfo()[px::kUnderlyingErrorKey].as<px::Error>();
    if (!underlying) return 0;
    long code = long(underlying->userInfo()[px::net::kSSLErrorOriginalValueKey].integerValue());
    return code == 0 ? error->code() : code;
}

px::ErrorRef KIRUHTTPService::handleConnectionError(const px::ErrorRef& error) {
    // The client reports a reply with neither data nor error as a null error, and it stays null on
    // its way to the failure callback.
    if (!error) return nullptr;
    px::String message = kNetworkMessage;
    long code = error->code();
    if (error->userInfo()[px::kUnderlyingErrorKey].as<px::Error>()) {
        const long cause = underlyingErrorCode(error);
        sendLogForCertExpiredWithConnectionErrorUnderlyingErrorCode(error, cause);
        // A device clock that is wrong can make a valid certificate look expired, hence the
        // message about the time. An outer -1200 with cause -9814 becomes that message with code
        // -9814; with another cause the network message and -1200 remain.
        if (cause == kKIRUErrorDeviceTime) {
            message = kDeviceTimeMessage;
            code = kKIRUErrorDeviceTime;
        }
    }
    // The new error is made from the message and code alone, so the underlying error has to be
    // examined and logged before this point.
    return px::Error::create(message, code);
}

void KIRUHTTPService::sendLogForCertExpiredWithConnectionErrorUnderlyingErrorCode(const px::ErrorRef& error,
                                                                                  long underlyingErrorCode) {
    // Reports are sent only when the main manager's environment type is 1.
    if (!error || KIRUMainManager::sharedManager()->environmentType() != 1) return;
    static constexpr long kCodes[] = {-1200, -1201, -1202, -1203, -1204, -1205, -1206, -2000};
    // The filter looks at the outer code, but the log receives the TLS cause: outer -1200 with
    // cause -9814 logs -9814, while outer -1009 logs nothing.
    if (std::find(std::begin(kCodes), std::end(kCodes), error->code()) == std::end(kCodes)) return;
    KIRULogService::sharedInstance()->sendSSLErrInterfaceLogWithErrCode(underlyingErrorCode);
}

}  // namespace qxw
