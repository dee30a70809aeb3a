#include <px/system/URLRouter.h>

#include <cctype>

#include <px/dispatch/Queue.h>
#include <px/system/App.h>

namespace px::system {

namespace {
std::string lower(const std::string& s) {
    std::string out = s;
    for (auto& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

std::shared_ptr<URLRouter> URLRouter::create() { return std::shared_ptr<URLRouter>(new URLRouter()); }

String URLRouter::schemeOfURL(const String& url) {
    const std::string& s = url.utf8();
    if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return String();
    for (std::size_t i = 1; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == ':') return String(lower(s.substr(0, i)));
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return String();
    }
    return String();
}

void URLRouter::registerScheme(const String& scheme, const String& bundleIdentifier, Handler handler) {
    if (scheme.isEmpty()) return;
    std::lock_guard lock(mutex_);
    routes_[lower(scheme.utf8())] = Route{bundleIdentifier, std::make_shared<Handler>(std::move(handler))};
}

void URLRouter::registerApp(const App& app, Handler handler) {
    auto shared = std::make_shared<Handler>(std::move(handler));
    std::lock_guard lock(mutex_);
    for (const auto& scheme : app.urlSchemes())
        if (!scheme.isEmpty()) routes_[lower(scheme.utf8())] = Route{app.bundleIdentifier(), shared};
}

void URLRouter::unregisterScheme(const String& scheme) {
    std::lock_guard lock(mutex_);
    routes_.erase(lower(scheme.utf8()));
}

void URLRouter::unregisterApp(const String& bundleIdentifier) {
    std::lock_guard lock(mutex_);
    for (auto it = routes_.begin(); it != routes_.end();)
        it = it->second.bundleIdentifier == bundleIdentifier ? routes_.erase(it) : std::next(it);
}

String URLRouter::ownerOfScheme(const String& scheme) const {
    std::lock_guard lock(mutex_);
    auto it = routes_.find(lower(scheme.utf8()));
    return it == routes_.end() ? String() : it->second.bundleIdentifier;
}

bool URLRouter::canOpenURL(const String& url) const {
    String scheme = schemeOfURL(url);
    if (scheme.isNil()) return false;
    std::lock_guard lock(mutex_);
    return routes_.count(scheme.utf8()) > 0;
}

bool URLRouter::openURL(const String& url, const String& sourceApplication) {
    String scheme = schemeOfURL(url);
    if (scheme.isNil()) return false;
    std::shared_ptr<Handler> handler;
    {
        std::lock_guard lock(mutex_);
        auto it = routes_.find(scheme.utf8());
        if (it == routes_.end()) return false;
        handler = it->second.handler;
    }
    if (!handler || !*handler) return true;
    // Always later on the main queue, as the receiving app hears of it on its
    // main thread, never inside the opener's call.
    px::dispatch::Queue::main()->async([handler, url, sourceApplication] { (*handler)(url, sourceApplication); });
    return true;
}

}  // namespace px::system
