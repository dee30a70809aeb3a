#include <sandbox/PortalRoutes.h>

#include <algorithm>
#include <cctype>
#include <string>

#include <sandbox/Digests.h>
#include <sandbox/RouteSupport.h>

using namespace px;

namespace sandbox {

namespace {

std::string escape(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

String PortalRoutes::eventSignKey() { return portalBundleSettings("schemePayEvent.plist")["eventSignSuffix"].string(); }

std::shared_ptr<PortalRoutes> PortalRoutes::install(Server& server) {
    std::shared_ptr<PortalRoutes> routes(new PortalRoutes());
    std::weak_ptr<PortalRoutes> weak = routes;
    server.route("GET", kEventPath, [weak](const Request& r) {
        Event event;
        std::vector<std::pair<std::string, std::string>> signedPairs;
        std::string sign;
        for (const auto& [key, value] : r.query) {
            event.fields.set(key, value);
            event.keyOrder.push_back(key);
            if (key == "sign") sign = value.utf8();
            else if (key != "ua") signedPairs.emplace_back(escape(key.utf8()), escape(value.utf8()));
        }
        std::sort(signedPairs.begin(), signedPairs.end());
        std::string joined;
        for (const auto& [k, v] : signedPairs) joined += (joined.empty() ? "" : "&") + k + "=" + v;
        event.signValid = !sign.empty() && md5Hex(joined + "&key=" + eventSignKey().utf8()) == sign;
        bool valid = event.signValid;
        if (auto self = weak.lock()) {
            std::lock_guard lock(self->mutex_);
            self->events_.push_back(std::move(event));
        }
        return Reply::json(Dictionary{{"ret", valid ? "0" : "1"}, {"msg", valid ? "ok" : "bad sign"}});
    });
    return routes;
}

std::vector<PortalRoutes::Event> PortalRoutes::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::size_t PortalRoutes::eventCount() const {
    std::lock_guard lock(mutex_);
    return events_.size();
}

}  // namespace sandbox
