#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <px/base/Data.h>
#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/URL.h>
#include <px/base/Value.h>
#include <px/dispatch/OperationQueue.h>
#include <px/net/HTTPClient.h>
#include <px/net/URLRequest.h>

namespace qxw {

// The account library's lowest network layer: form-encoded requests with the library's
// User-Agent, sent asynchronously; the reply bytes or the error come back on the main queue.
class KIRUHTTPClient : public px::Object {
public:
    using Success = std::function<void(const px::Data&)>;
    using Failure = std::function<void(const px::ErrorRef&)>;

    static std::shared_ptr<KIRUHTTPClient> create();
    static std::shared_ptr<KIRUHTTPClient> initWithBaseURL(const px::URLRef& baseURL);

    const px::dispatch::OperationQueueRef& requestQueue() const { return requestQueue_; }
    const px::URLRef& baseURL() const { return baseURL_; }
    const px::String& userAgent() const { return userAgent_; }

    px::net::URLRequestRef requestWithMethodPathParameters(const px::String& method, const px::String& path,
                                                           const px::Value& parameters) const;
    void executeRequest(const px::net::URLRequestRef& request, Success success, Failure failure);
    void getPath(const px::String& path, const px::Value& parameters, Success success, Failure failure);
    void postPath(const px::String& path, const px::Value& parameters, Success success, Failure failure);
    // Cancels every request in flight; their failure callbacks get the cancel error (-999).
    void cancelAllRequests();

    static px::String stringEncodedWith(const px::Value& parameters);
    static px::Data dataEncodedWith(const px::Value& parameters);

    px::String className() const override { return "KIRUHTTPClient"; }

protected:
    KIRUHTTPClient() = default;

private:
    px::dispatch::OperationQueueRef requestQueue_;
    px::URLRef baseURL_;
    px::String userAgent_;
    std::mutex mutex_;
    std::vector<std::weak_ptr<px::net::DataTask>> inFlight_;
};

}  // namespace qxw
