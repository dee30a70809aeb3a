#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/dispatch/Queue.h>
#include <px/rt/ClassRegistry.h>

#include "commonlogic/Utils/NetWork/TulvanWalletRequest.h"

namespace qxw {

inline constexpr const char* kTulvanWalletRequestQueueLabel = "com.tulvan.wallet.tulvanCoreRequestQueue";
// The failure message when the answer gives none.
inline constexpr const char* kTulvanWalletDefaultFailureMessage = "网络错误，请稍后再试";

// Runs first-generation requests one at a time on its serial queue and calls back on the main
// queue. While a request is in flight, another request for the same URL is dropped without a
// callback. Call it from the main thread.
//
// Failures reach the failure block as an error whose domain is the message for the user, whose
// code is the server's code (or the local code 1, 2 or -1 when the server gave none) and whose
// user information is the answer.
class TulvanWalletNetworkClient : public px::Object {
    PX_CLASS("TulvanWalletNetworkClient")
    using SuccessBlock = std::function<void(const px::Value& answer)>;
    using FailureBlock = std::function<void(const px::ErrorRef& error)>;

    static std::shared_ptr<TulvanWalletNetworkClient> create();
    // The launch's client.
    static std::shared_ptr<TulvanWalletNetworkClient> shareNetworkClient();
    virtual void init();
    void initNetwork();

    // Builds the request's HTTP request here (see TulvanWalletRequest::captureSessionValues), sends
    // it on the queue (the secure send unless its protocolType is 0) and calls one block on the
    // main queue. Nothing at all happens for a request without URL or one whose URL is in flight.
    // Either block may be empty.
    void getDataWithRequestSuccessBlockFailureBlock(const TulvanWalletRequestRef& request, SuccessBlock success,
                                                    FailureBlock failure);
    // Cancels the request's HTTP exchange and forgets its in-flight record. A request the client
    // recorded removes only its own record (a newer request for its URL stays in flight); a fresh
    // request never submitted frees its URL, and the request in flight there calls nothing back.
    void cancelRequest(const px::ObjectRef& request);
    void cancelAllRequests();
    // An ad-hoc request (no record, no drop): method 0 POST else GET, protocol type 0 plain else
    // secure, the GB18030 flag and a ready GET text.
    void getDataWithPathParametersNetworkTypeProtocolTypeUseGBKParamsStringSuccessBlockFailureBlock(
        const px::String& path, const px::Dictionary& parameters, int32_t networkType, int32_t protocolType,
        bool useGBK, const px::String& paramsString, SuccessBlock success, FailureBlock failure);

    // The record key of a request: its full URL text (nil without URL).
    px::String requestHashKey(const TulvanWalletRequestRef& request);
    // Records the request; NO without URL or when its URL is in flight.
    bool addRecord(const TulvanWalletRequestRef& request);
    // Forgets the in-flight record of the request's URL.
    void removeRecord(const TulvanWalletRequestRef& request);
    // The request in flight under the URL, nil when none.
    TulvanWalletRequestRef recordedRequest(const px::String& key) const;

    const px::dispatch::QueueRef& requestQueue() const { return requestQueue_; }

protected:
    TulvanWalletNetworkClient() = default;

private:
    // Main queue, after a send: calls back only when `request` is still the one recorded.
    void finishRequest(const TulvanWalletRequestRef& request, const px::String& key, const SuccessBlock& success,
                       const FailureBlock& failure);

    px::dispatch::QueueRef requestQueue_;
    mutable std::mutex recordMutex_;
    px::Dictionary clientRecord_;  // URL -> TulvanWalletRequest in flight
};

using TulvanWalletNetworkClientRef = std::shared_ptr<TulvanWalletNetworkClient>;

}  // namespace qxw
