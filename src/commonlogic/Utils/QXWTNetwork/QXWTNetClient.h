#pragma once
#include <cstdint>
#include <memory>

#include <px/base/Object.h>
#include <px/dispatch/OperationQueue.h>
#include <px/rt/ClassRegistry.h>

#include "commonlogic/Utils/QXWTNetwork/QXWTRequestOperation.h"

namespace qxw {

inline constexpr long kQXWTMaxConcurrentRequests = 4;

// Runs second-generation requests as operations, at most four at a time; every request runs to
// its end and calls one of its blocks on the main queue. Call it from the main thread.
class QXWTNetClient : public px::Object {
    PX_CLASS("QXWTNetClient")
    static std::shared_ptr<QXWTNetClient> create();
    // The launch's client.
    static std::shared_ptr<QXWTNetClient> shareClient();
    static void registerClass();
    virtual void init();

    // Queues the request and answers its request id. Either block may be empty.
    int64_t getDataWithRequestSuccessBlockFailureBlock(const QXWTRequestRef& request,
                                                       QXWTRequestOperation::SuccessBlock success,
                                                       QXWTRequestOperation::FailureBlock failure);
    // Does nothing: a queued request always runs to its end and calls back.
    void cancelRequest(int64_t requestID);

    const px::dispatch::OperationQueueRef& requestQueue() const { return requestQueue_; }

protected:
    QXWTNetClient() = default;

private:
    px::dispatch::OperationQueueRef requestQueue_;
};

using QXWTNetClientRef = std::shared_ptr<QXWTNetClient>;

}  // namespace qxw
