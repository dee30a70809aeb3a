#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Data.h>
#include <px/base/Value.h>

#include "foundation/Utils/Network/QXWalletHttpRequest.h"
#include "tracker/V2/QXWalletTrackerNewEvent.h"

namespace qxw {

// A measured request of the second generation: its paths, times and duration; once finished
// its values are the status, the duration, the answer's code, context values and the value the
// rule asks of the answer.
class QXWalletTrackerNewReqEvent : public QXWalletTrackerNewEvent {
    PX_CLASS("QXWalletTrackerNewReqEvent")
    static std::shared_ptr<QXWalletTrackerNewReqEvent> create();
    bool finished() const { return eventDur > 0; }
    void updateContentByRequestIsStartByConfig(const QXWalletHttpRequestRef& request, bool isStart,
                                               const px::Value& rule);
    // The same from the request's path, status and answer.
    void updateContent(const px::String& path, long status, const px::Data& body, bool isStart, const px::Value& rule);

    px::String startPath, endPath;
    int64_t eventDur = 0, startTime = 0, endTime = 0;
    px::Value hashKey;

protected:
    QXWalletTrackerNewReqEvent() = default;
};
using QXWalletTrackerNewReqEventRef = std::shared_ptr<QXWalletTrackerNewReqEvent>;

}  // namespace qxw
