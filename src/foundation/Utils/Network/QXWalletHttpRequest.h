#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>
#include <px/base/Data.h>
#include <px/base/Encoding.h>
#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/base/String.h>
#include <px/base/URL.h>
#include <px/base/Value.h>
#include <px/net/HTTPClient.h>
#include <px/storage/Cookie.h>

namespace qxw {

// A form request over the platform HTTP client: a URL, a method, form fields in a given text
// encoding, request cookies and headers, a time-out; started synchronously on the caller's
// thread or asynchronously. Fields turn a GET into a form POST. Its start, finish and failure
// hooks are told to the analytics tracker when one is registered.
//
// Server certificates are always validated (the trust store may add a CA or a pinned key);
// validatesSecureCertificate is kept for callers but never switches validation off.
class QXWalletHttpRequest : public px::Object {
    PX_CLASS("QXWalletHttpRequest")
    using Block = std::function<void()>;

    static std::shared_ptr<QXWalletHttpRequest> requestWithURL(const px::URLRef& url);
    static std::shared_ptr<QXWalletHttpRequest> create(const px::URLRef& url);
    virtual void initWithURL(const px::URLRef& url);

    px::URLRef url() const;
    void setURL(const px::URLRef& url);
    px::String requestMethod() const;
    void setRequestMethod(const px::String& method);
    // Replaces the field of that name (or adds it).
    void setPostValueForKey(const px::Value& value, const px::String& key);
    // Adds a field, also when one of that name exists.
    void addPostValueForKey(const px::Value& value, const px::String& key);
    std::vector<std::pair<px::String, px::Value>> postData() const;
    // "postData": the fields as an array of {"key", "value"} dictionaries.
    px::Value valueForKey(const px::String& key) const override;

    px::StringEncoding stringEncoding() const;
    void setStringEncoding(px::StringEncoding e);
    px::StringEncoding defaultResponseEncoding() const;
    void setDefaultResponseEncoding(px::StringEncoding e);
    double timeOutSeconds() const;
    void setTimeOutSeconds(double seconds);
    bool shouldAttemptPersistentConnection() const;
    void setShouldAttemptPersistentConnection(bool on);
    bool useCookiePersistence() const;
    void setUseCookiePersistence(bool on);
    bool validatesSecureCertificate() const;
    void setValidatesSecureCertificate(bool on);

    std::vector<px::storage::CookieRef> requestCookies() const;
    void setRequestCookies(std::vector<px::storage::CookieRef> cookies);
    void addRequestCookie(const px::storage::CookieRef& cookie);
    void addRequestHeaderValue(const px::String& header, const px::String& value);
    std::vector<std::pair<px::String, px::String>> requestHeaders() const;

    // Run on the main queue when the exchange completed (whatever the HTTP status) or failed.
    void setCompletionBlock(Block block);
    void setFailedBlock(Block block);

    // The client used to send (default: the session's shared client).
    void setHTTPClient(px::net::HTTPClientRef client);

    void startSynchronous();
    void startAsynchronous();
    // Stops the exchange; the failure hook reports a cancelled error.
    void cancel();
    // Forgets the blocks, then cancels: nothing is called back.
    void clearDelegatesAndCancel();
    bool isCancelled() const;

    long responseStatusCode() const;
    px::Data responseData() const;
    // The body in the answer's charset, else in defaultResponseEncoding.
    px::String responseString() const;
    px::Dictionary responseHeaders() const;
    px::ErrorRef error() const;
    bool complete() const;

    // A new request with the same URL, method, fields, settings, cookies and headers; not started.
    std::shared_ptr<QXWalletHttpRequest> copy() const;

    // Hooks run when the request starts, finishes or fails (on the thread sending it).
    virtual void requestStarted();
    virtual void requestFinished();
    virtual void failWithError(const px::ErrorRef& error);

protected:
    QXWalletHttpRequest() = default;

private:
    // Clears the previous answer, builds the request and runs the start hook; nil after a failure.
    px::net::URLRequestRef prepareSend();
    px::net::URLRequestRef buildRequest(px::ErrorRef* error) const;
    void handleResult(const px::net::HTTPURLResponseRef& response, const px::Data& data, const px::ErrorRef& error);

    mutable std::mutex mutex_;
    px::URLRef url_;
    px::String method_ = "GET";
    std::vector<std::pair<px::String, px::Value>> postData_;
    px::StringEncoding stringEncoding_ = px::StringEncoding::UTF8;
    px::StringEncoding defaultResponseEncoding_ = px::StringEncoding::ISOLatin1;
    double timeOutSeconds_ = 10;
    bool persistentConnection_ = false;
    bool useCookiePersistence_ = true;
    bool validatesSecureCertificate_ = true;
    std::vector<px::storage::CookieRef> requestCookies_;
    std::vector<std::pair<px::String, px::String>> requestHeaders_;
    Block completionBlock_;
    Block failedBlock_;
    px::net::HTTPClientRef client_;
    px::net::DataTaskRef task_;
    bool cancelled_ = false;
    bool complete_ = false;
    long statusCode_ = 0;
    px::Data responseData_;
    px::net::HTTPURLResponseRef response_;
    px::ErrorRef error_;
};

using QXWalletHttpRequestRef = std::shared_ptr<QXWalletHttpRequest>;

inline constexpr const char* kQXWalletHttpRequestErrorDomain = "QXWalletHttpRequestErrorDomain";
enum QXWalletHttpRequestErrorCode : long {
    kQXWalletHttpRequestErrorBadURL = 1,          // no URL to send to
    kQXWalletHttpRequestErrorUnencodableForm = 2  // a form text cannot be written in the encoding
};

}  // namespace qxw
