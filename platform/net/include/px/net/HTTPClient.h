#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include <px/base/Data.h>
#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/dispatch/OperationQueue.h>
#include <px/dispatch/Queue.h>
#include <px/net/HTTPURLResponse.h>
#include <px/net/HostMap.h>
#include <px/net/Reachability.h>
#include <px/net/Transport.h>
#include <px/net/TrustStore.h>
#include <px/net/URLRequest.h>
#include <px/storage/CookieStorage.h>

namespace px::net {

// The default cap on one answer's body.
inline constexpr std::size_t kDefaultMaximumResponseLength = 4 * 1024 * 1024;

class DataTask;
using DataTaskRef = std::shared_ptr<DataTask>;

// The completion of an asynchronous request: the response (nil on a transport error), the
// body (empty data on success, nil on error) and the error (nil unless the exchange failed;
// an HTTP status is never an error).
using CompletionHandler =
    std::function<void(const HTTPURLResponseRef& response, const Data& data, const ErrorRef& error)>;

// Delegate-style loading. Messages arrive on the delegate queue (keep it serial, e.g. the
// main queue, so they stay in order): one didReceiveResponse, then didReceiveData for each
// chunk as it arrives, then either didFinishLoading or didFailWithError (cancel gives -999).
// The client holds the delegate until the last message.
class ConnectionDelegate {
public:
    virtual ~ConnectionDelegate() = default;
    virtual void didReceiveResponse(const DataTaskRef& task, const HTTPURLResponseRef& response);
    virtual void didReceiveData(const DataTaskRef& task, const Data& data);
    virtual void didFinishLoading(const DataTaskRef& task);
    virtual void didFailWithError(const DataTaskRef& task, const ErrorRef& error);
};

// One request in flight.
class DataTask : public Object {
public:
    enum class State { Running = 0, Canceling = 2, Completed = 3 };

    // Stops the exchange; the completion (or delegate) gets "NSURLErrorDomain" -999 unless the
    // task had already completed.
    void cancel();
    State state() const { return state_; }
    const URLRequestRef& originalRequest() const { return request_; }
    // The final response once it arrived (nil before).
    HTTPURLResponseRef response() const;
    String className() const override;

    struct Impl;  // implementation detail
    std::shared_ptr<Impl> impl_;

protected:
    DataTask() = default;

private:
    friend class HTTPClient;
    URLRequestRef request_;
    std::atomic<State> state_{State::Running};
};

// The HTTP client: HTTP and HTTPS over the transport (libcurl by default), the trust store,
// the cookie storage and the reachability state.
//
// - Cookies: when the request handles cookies (the default) and has no "Cookie" field, the
//   storage's cookies for the URL are sent; every response's Set-Cookie fields are stored,
//   redirect hops included.
// - Redirects (301, 302, 303, 307, 308 with a Location) are followed, at most 16 hops (then
//   -1007); 301/302/303 turn a POST into a GET without body, 307/308 keep method and body.
// - Named hosts: a host of the host map connects to its mapped address; everything else
//   (Host field, cookies, TLS name check) still uses the URL's name.
// - A redirect from https to any other scheme fails with -1022; nothing goes to the new address.
// - The request's time-out is an overall deadline counted from its start (redirects included),
//   measured in real time: network I/O cannot follow a mock clock. A server that keeps
//   trickling bytes does not extend it.
// - Answers longer than the configuration's maximum fail with -1103.
// - An asynchronous request is background work in flight for the mock clock (it runs on a
//   global queue), so mock time waits for it.
class HTTPClient : public Object {
public:
    struct Configuration {
        TransportRef transport;             // nil: Transport::curl()
        TrustStoreRef trustStore;           // nil: TrustStore::shared() at each request
        storage::CookieStorageRef cookies;  // nil: the session's shared storage at each request
        ReachabilityRef reachability;       // nil: Reachability::shared() at each request
        HostMapRef hostMap;                 // nil: HostMap::shared() at each request
        // Most bytes of one answer's body (0: no limit).
        std::size_t maximumResponseLength = kDefaultMaximumResponseLength;
    };

    static std::shared_ptr<HTTPClient> create(Configuration configuration);
    static std::shared_ptr<HTTPClient> create();
    // The session's client (a process-wide one without a session).
    static std::shared_ptr<HTTPClient> shared();

    // Starts the request; the completion runs on `queue` (nil: the main queue).
    DataTaskRef sendAsynchronousRequest(const URLRequestRef& request, const dispatch::QueueRef& queue,
                                        CompletionHandler completion);
    // Starts the request; the completion runs as an operation of `queue`.
    DataTaskRef sendAsynchronousRequest(const URLRequestRef& request, const dispatch::OperationQueueRef& queue,
                                        CompletionHandler completion);
    // Runs the request on the calling thread; answers the body (nil on error) and fills the
    // out-parameters (each may be null).
    Data sendSynchronousRequest(const URLRequestRef& request, HTTPURLResponseRef* response, ErrorRef* error);
    // Starts delegate-style loading; messages go to `delegateQueue` (nil: the main queue).
    DataTaskRef startConnection(const URLRequestRef& request, std::shared_ptr<ConnectionDelegate> delegate,
                                const dispatch::QueueRef& delegateQueue = nullptr);

    const Configuration& configuration() const { return config_; }
    String className() const override;

    struct Exchange;  // implementation detail

protected:
    HTTPClient() = default;

private:
    DataTaskRef start(const URLRequestRef& request, std::shared_ptr<Exchange> exchange);
    Configuration config_;
};

using HTTPClientRef = std::shared_ptr<HTTPClient>;

}  // namespace px::net
