#pragma once
#include <memory>
#include <px/base/Data.h>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "foundation/Utils/Network/QXWalletHttpRequest.h"

namespace qxw {

// A measured request of the first generation (event type 1): start and end times, duration,
// outcome, error code, the value the rule asks of the answer and the linked way.
class QXWalletTrackerEvent : public px::Object {
    PX_CLASS("QXWalletTrackerEvent")
    static std::shared_ptr<QXWalletTrackerEvent> create() { return createByEventType(1, true); }
    static std::shared_ptr<QXWalletTrackerEvent> createByEventType(unsigned long type, bool isStart);
    void updateContentByRequest(const QXWalletHttpRequestRef& request, bool isStart);
    // The same from an answer's status code and body (nil when none).
    void updateContent(long status, const px::Data& body, bool isStart);
    bool finished() const;
    std::size_t hash() const override;
    const px::Dictionary& uploadContent() const { return internalDictionary; }

    px::Dictionary internalDictionary;
    unsigned long eventType = 1;
    px::String eventId, pageId, requestPath, endPath, eventValueQuery;

protected:
    QXWalletTrackerEvent() = default;
};
using QXWalletTrackerEventRef = std::shared_ptr<QXWalletTrackerEvent>;

}  // namespace qxw
