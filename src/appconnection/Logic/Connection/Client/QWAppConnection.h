#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "appconnection/Logic/Connection/Base/QWAppResponse.h"

namespace qxw {

// One request of the calling side: it opens a URL of the target application's
// scheme and waits for the answer that comes back by URL to this
// application's scheme. Connection ids are random (another application cannot
// guess the id of a waiting request to answer it in its place).
class QWAppConnection : public px::Object {
    PX_CLASS("QWAppConnection")
    using ResponseCallback = std::function<void(const QWAppResponseRef& response, const px::ErrorRef& error)>;

    enum Status : int { kIdle = 0, kWaiting = 1 };

    static std::shared_ptr<QWAppConnection> create();

    int64_t connectionID() const;
    int status() const;
    // The scheme the last request went to.
    px::String aimScheme() const;

    // Sends `method` with `params` to the application of `scheme`. The callback
    // gets the answer, or an error: -99 while a request still waits, -922 when
    // the URL cannot be opened, the encoder's error when there is no URL.
    void connectionWithAimSchemeMethodParamtersResponse(const px::String& scheme, const px::String& method,
                                                        const px::Dictionary& params, ResponseCallback response);
    // Delivers an answer: back to idle, a non-zero code becomes an error of the peer domain.
    void hanldeResponse(const QWAppResponseRef& response);

protected:
    QWAppConnection() = default;

private:
    mutable std::mutex mutex_;
    int64_t connectionID_ = 0;
    int status_ = kIdle;
    px::String aimScheme_;
    ResponseCallback response_;
};

using QWAppConnectionRef = std::shared_ptr<QWAppConnection>;

// The connections of this launch that wait for an answer.
void QWCacheConnection(const QWAppConnectionRef& connection);
QWAppConnectionRef QWConnectionFromCache(int64_t connectionID);
// Finds the waiting connection, delivers the answer and forgets it; false when none waits.
bool QWHandleResponse(const QWAppResponseRef& response, int64_t connectionID);

}  // namespace qxw
