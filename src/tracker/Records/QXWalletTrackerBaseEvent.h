#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// A click: its event name and the id of the page it happened on.
class QXWalletTrackerBaseEvent : public px::Object {
    PX_CLASS("QXWalletTrackerBaseEvent")
    static std::shared_ptr<QXWalletTrackerBaseEvent> create();
    // "dim_event_name", "dim_event_page_st_time" (when set) and "dim_event_owner".
    px::Dictionary uploadContent() const;
    px::String eventId, pageId;

protected:
    QXWalletTrackerBaseEvent() = default;
};

}  // namespace qxw
