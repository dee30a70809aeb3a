#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <px/base/Data.h>
#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/base/String.h>

namespace px::net {

// One HTTP exchange as the client hands it to a transport: one hop, no redirects followed,
// cookies already in the header fields.
struct TransportRequest {
    String url;
    String method;
    std::vector<std::pair<String, String>> headers;
    Data body;
    double timeoutInterval = 60;  // seconds (real time) the whole exchange may take
    // The request's overall deadline on the steady clock (seconds since its epoch), 0 when
    // the time-out alone counts from the start of this hop. A redirect's later hops share it.
    double deadline = 0;
    // Most body bytes accepted; a longer answer fails with -1103. 0: no limit.
    std::size_t maxBodyLength = 0;
    std::vector<String> extraCAFiles;
    std::vector<String> pinnedKeys;  // for the request's host
    // Where the connection goes when the host is mapped (see HostMap): an IP literal and a
    // port (0: the URL's); nil address: the host name is resolved as usual.
    String connectAddress;
    int connectPort = 0;
};

// The response head of one hop.
struct TransportResponse {
    long statusCode = 0;
    std::vector<std::pair<String, String>> headers;
    String redirectURL;  // absolute target of a Location field, nil when none
};

// What a transport tells the client, on the thread running perform().
class TransportSink {
public:
    virtual ~TransportSink() = default;
    virtual void onResponse(const TransportResponse& head) = 0;
    virtual void onData(const uint8_t* bytes, std::size_t length) = 0;
};

// Shared between a task and the transport running it: cancel() from any thread stops the
// exchange at once (the transport installs a waker).
class Cancellation {
public:
    void cancel();
    bool isCancelled() const { return cancelled_; }
    // Called by the transport; run at once when already cancelled. Nullptr removes it.
    void setWaker(std::function<void()> waker);

private:
    std::atomic<bool> cancelled_{false};
    std::mutex mutex_;
    std::function<void()> waker_;
};

// The seam between the HTTP client and the network. perform() runs one exchange on the
// calling thread and answers nullptr on success or an "NSURLErrorDomain" error (-999 when
// cancelled). The production transport is libcurl's.
class Transport : public Object {
public:
    virtual ErrorRef perform(const TransportRequest& request, TransportSink& sink, Cancellation& cancellation) = 0;
    // The libcurl transport (one shared instance).
    static std::shared_ptr<Transport> curl();
};

using TransportRef = std::shared_ptr<Transport>;

// Seconds on the steady clock the transports measure deadlines with.
double steadyClockSeconds();

namespace detail {
// Whether this process has read the system CA bundle yet (the libcurl transport reads it only
// when a chain needs an issuer the configured CA files do not hold).
bool systemTrustBundleLoaded();
}  // namespace detail

}  // namespace px::net
