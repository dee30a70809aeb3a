#include "tracker/Records/QXWalletTrackerBaseEvent.h"

#include "tracker/Utils/QXWalletTrackerSupport.h"

namespace qxw {

std::shared_ptr<QXWalletTrackerBaseEvent> QXWalletTrackerBaseEvent::create() {
    return std::shared_ptr<QXWalletTrackerBaseEvent>(new QXWalletTrackerBaseEvent());
}

px::Dictionary QXWalletTrackerBaseEvent::uploadContent() const {
    px::Dictionary d;
    if (!eventId.isNil()) d.set("dim_event_name", eventId);
    if (!pageId.isNil()) d.set("dim_event_page_st_time", pageId);
    px::Value owner = trackersupport::memoryValue("dim_event_owner");
    d.set("dim_event_owner", owner.isNil() ? px::Value(px::String::empty()) : owner);
    return d;
}

}  // namespace qxw
