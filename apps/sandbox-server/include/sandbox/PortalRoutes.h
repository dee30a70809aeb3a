#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include <px/base/String.h>
#include <px/base/Value.h>
#include <sandbox/Server.h>

namespace sandbox {

// The sandbox's scheme-pay event statistics page.
//
//   GET /o2o/0/sdk_event_stat/0   the event's fields, "sign_method" "1", "sign" and "ua". The sign
//                                 is the lower-case MD5 of the other fields but "ua", each key and
//                                 value percent-escaped (all but letters, digits, "-", "_", "."),
//                                 sorted by key, joined "k=v" with "&", followed by "&key=" and the
//                                 signing key of the SDK's settings ("schemePayEvent.plist").
//                                 Answers {"ret":"0"} for a well-signed event, else ret "1".
class PortalRoutes {
public:
    static constexpr const char* kEventPath = "/o2o/0/sdk_event_stat/0";
    struct Event {
        Dictionary fields;  // decoded, "sign" and "ua" included
        bool signValid = false;
        std::vector<String> keyOrder;  // keys in the order they were sent
    };

    static std::shared_ptr<PortalRoutes> install(Server& server);
    // The signing key of the SDK's settings.
    static String eventSignKey();

    std::vector<Event> events() const;
    std::size_t eventCount() const;

private:
    PortalRoutes() = default;
    mutable std::mutex mutex_;
    std::vector<Event> events_;
};

}  // namespace sandbox
