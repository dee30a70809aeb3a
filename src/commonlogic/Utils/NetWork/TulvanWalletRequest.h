#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include <px/base/Data.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "foundation/Utils/Network/QXWalletHttpRequest.h"

namespace qxw {

// Local result codes of a first-generation request (resultCode). Besides these, the server
// codes listed in TulvanWalletRequest::keptServerCode pass through unchanged.
inline constexpr int32_t kTulvanWalletResultSuccess = 0;
inline constexpr int32_t kTulvanWalletResultNoNetwork = 1;
inline constexpr int32_t kTulvanWalletResultHttpStatus = 2;  // HTTP status other than 200, or no answer
inline constexpr int32_t kTulvanWalletResultFailure = -1;    // any other failure, an unreadable answer included
inline constexpr int32_t kTulvanWalletResultFolded = 88888;  // the server codes 38509, 38510, 38513, 38601

inline constexpr int32_t kTulvanWalletMethodPOST = 0;  // any other method value sends a GET

inline constexpr const char* kTulvanWalletNoImplementationException = "NoImplementationException";
inline constexpr const char* kTulvanWalletNoImplementationReason = "You must implement the method in subclass";
// retMsg when no answer was decoded.
inline constexpr const char* kTulvanWalletNoAnswerMessage = "网络不给力，请稍后重试";
// retMsg of a request refused because it would carry the login over plain HTTP.
inline constexpr const char* kTulvanWalletInsecureAddressMessage = "支付地址不安全，已停止支付";

// Memory-cache entries of the cash-desk session.
inline constexpr const char* kTulvanWalletCacheSessionID = "session_id";
inline constexpr const char* kTulvanWalletCacheSessionURI = "session_uri";

// The session cookie's name (login token as value) on the payment host.
inline constexpr const char* kTulvanWalletSessionCookieName = "QXUSS";

// The base of every first-generation request to the payment server. A subclass overrides the
// hooks (requestURL, requestParams, requestMethod, requestGetParamsString, requestUseGBK); a send
// adds the common parameters (ua, atbc, key, wcp, imei and, for a stored cash-desk session,
// session_id), the session cookie and the user agent, sends synchronously on the calling thread,
// decodes the JSON answer and maps the server's result to resultCode.
//
// Everything a send reads of the SDK (the hooks, the login, the device block, the cash-desk
// session) is read on the main thread: captureSessionValues() builds the HTTP request there when
// the request is submitted, and the send then only sends that. A send without such a prepared
// request builds it first, through the main queue when it runs on another thread.
//
// Server certificates are always validated. A request object is used by one send at a time.
class TulvanWalletRequest : public px::Object {
    PX_CLASS("TulvanWalletRequest")
    static std::shared_ptr<TulvanWalletRequest> create();
    virtual void init();

    // ---- hooks -------------------------------------------------------------------------------
    // The full URL without query. The base raises NoImplementationException.
    virtual px::String requestURL();
    // The base raises NoImplementationException (the send never asks it).
    virtual int32_t requestType();
    // A dictionary of parameter name to value, or nil. The base raises NoImplementationException.
    virtual px::Value requestParams();
    // A ready query text put in front of the common parameters of a GET (with its own leading
    // "?" or "&"); the base answers "".
    virtual px::String requestGetParamsString();
    // POST forms in GB18030 (and GET answers in the client's default encoding); the base answers YES.
    virtual bool requestUseGBK();
    // 0 = POST, anything else = GET; the base answers the stored value (0).
    virtual int32_t requestMethod();
    void setRequestMethod(int32_t method);

    // ---- settings, fixed at creation -----------------------------------------------------------
    int32_t protocolType() const { return protocolType_; }  // 0 plain send, else secure send
    void setProtocolType(int32_t type) { protocolType_ = type; }
    bool addDefaultParams() const { return addDefaultParams_; }
    void setAddDefaultParams(bool add) { addDefaultParams_ = add; }
    bool setUserAgentString() const { return setUserAgentString_; }
    void setSetUserAgentString(bool set) { setUserAgentString_ = set; }
    int64_t timeoutSeconds() const { return timeoutSeconds_; }
    void setTimeoutSeconds(int64_t seconds) { timeoutSeconds_ = seconds; }

    // ---- outcome of the latest send -------------------------------------------------------------
    // The HTTP request of the latest send (nil before the first).
    QXWalletHttpRequestRef request() const;
    int32_t resultCode() const { return resultCode_; }
    void setResultCode(int32_t code) { resultCode_ = code; }
    // The decoded answer; nil when none was decoded.
    const px::Value& resultDictionary() const { return resultDictionary_; }
    void setResultDictionary(const px::Value& answer) { resultDictionary_ = answer; }
    // The answer's "ret" (else "result") as an integer; -1 when neither is a non-empty text.
    int64_t ret() const;
    // The answer's "msg" (nil when it has none); kTulvanWalletNoAnswerMessage without an answer;
    // kTulvanWalletInsecureAddressMessage when the send was refused for plain HTTP.
    px::String retMsg() const;

    // ---- sends ------------------------------------------------------------------------------
    // Both clear the previous answer first and block until the answer (or the time-out). They
    // send the HTTP request prepared by captureSessionValues() when there is one. A request
    // carrying the login cookie or credentials (atbc, key) to a plain-HTTP address is not sent:
    // code -1 and retMsg kTulvanWalletInsecureAddressMessage, as the pay path refuses.
    void sendHttpRequest();
    // As sendHttpRequest, and keeps the cash-desk session an answer carries.
    void sendHttpSecretRequest();
    // Maps the decoded answer to resultCode.
    void handleReusltCode();
    // Cancels the HTTP request of the latest send and forgets its callbacks; a prepared request
    // that has not started yet is then not sent at all (its send ends with the HTTP code).
    void cancel();
    // Builds the HTTP request of the next send now, on this thread (the caller's main thread):
    // hooks, common parameters, session id, cookie and header. The network client does this when a
    // request is submitted. A hook's exception reaches the caller.
    void captureSessionValues();

    px::String getCurrentQxuss();
    px::String getCurrentSToken();

    // The device block as JSON text (every value encrypted with the session key).
    px::String fetchSystemInfo();
    // Pretty-printed UTF-8 JSON; nil when the value cannot be written as JSON.
    px::String DicTOjsonString(const px::Value& dictionary);

    // Set once the network client has recorded the request as in flight: a later cancel of it then
    // touches only its own record, never the record of a newer request for the same URL.
    bool wasRecorded() const { return wasRecorded_.load(); }
    void markRecorded() { wasRecorded_ = true; }

    bool isSessionUriContainsCurrentUri();
    px::String sessionID();
    void resaveSessionIDAndSessionUri();

    // Percent-escapes a text as UTF-8 for a query (only letters, digits, "-", "_" and "." stay);
    // "" for nil.
    static px::String encodeURL(const px::String& text);
    // Standard Base64 without line breaks; "" for empty data.
    static px::String base64forData(const px::Data& data);
    // The local code for a server code: itself when listed, 88888 for the folded group, else -1.
    static int32_t localCodeForServerCode(int64_t code);

protected:
    TulvanWalletRequest() = default;

private:
    void send(bool secure);
    void attachSessionCookie(const QXWalletHttpRequestRef& http, const px::String& loginToken);
    void setRequest(const QXWalletHttpRequestRef& http);
    // The HTTP request of a send, built from the hooks and the SDK state of now.
    QXWalletHttpRequestRef buildHttpRequest();
    // buildHttpRequest() on the main thread, waiting for it from any other.
    QXWalletHttpRequestRef buildHttpRequestOnMain();

    int32_t requestMethod_ = kTulvanWalletMethodPOST;
    int32_t protocolType_ = 1;
    bool addDefaultParams_ = true;
    bool setUserAgentString_ = true;
    int64_t timeoutSeconds_ = 30;
    // Set by a send on its queue; a caller may read it right after starting an asynchronous send.
    std::atomic<int32_t> resultCode_{kTulvanWalletResultSuccess};
    px::Value resultDictionary_;
    px::String refusal_;  // why the last send did not go out (retMsg), nil when it did
    std::atomic<bool> wasRecorded_{false};

    mutable std::mutex mutex_;  // guards request_, prepared_ and preparedCancelled_
    QXWalletHttpRequestRef request_;
    QXWalletHttpRequestRef prepared_;  // built at submission, not sent yet
    bool preparedCancelled_ = false;
};

using TulvanWalletRequestRef = std::shared_ptr<TulvanWalletRequest>;

}  // namespace qxw
