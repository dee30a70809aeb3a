#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/URL.h>

namespace px::system {

class App;

// Routes URLs between the applications installed on one device. An app
// registers the schemes it answers with a handler; openURL() hands the URL,
// on the main queue, to the handler of the app owning the URL's scheme, with
// the bundle identifier of the app that opened it.
class URLRouter : public Object {
public:
    // Receives an opened URL and the source application's bundle identifier.
    using Handler = std::function<void(const String& url, const String& sourceApplication)>;

    static std::shared_ptr<URLRouter> create();

    // Makes `bundleIdentifier` the owner of `scheme` (compared case-insensitively).
    // Registering a scheme again replaces its owner and handler.
    void registerScheme(const String& scheme, const String& bundleIdentifier, Handler handler);
    // Registers every URL scheme in the app's Info values for the app.
    void registerApp(const App& app, Handler handler);
    void unregisterScheme(const String& scheme);
    // Removes every scheme the app owns.
    void unregisterApp(const String& bundleIdentifier);

    // True when some app owns the URL's scheme; false for texts without a scheme.
    bool canOpenURL(const String& url) const;
    // Schedules delivery to the owner of the URL's scheme on the main queue and
    // answers true; answers false (and delivers nothing) for an unknown scheme.
    bool openURL(const String& url, const String& sourceApplication);
    // The same for URL objects (a null URL is refused).
    bool canOpenURL(const URLRef& url) const { return url && canOpenURL(url->absoluteString()); }
    bool openURL(const URLRef& url, const String& sourceApplication) {
        return url && openURL(url->absoluteString(), sourceApplication);
    }
    // The bundle identifier owning a scheme, nil when none.
    String ownerOfScheme(const String& scheme) const;

    // The scheme of a URL text ("qxwalletdemo" for "QXWalletDemo://pay?x=1"),
    // lower-cased; nil when the text does not start with a valid scheme.
    static String schemeOfURL(const String& url);

protected:
    URLRouter() = default;

private:
    struct Route {
        String bundleIdentifier;
        std::shared_ptr<Handler> handler;
    };
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;  // keyed by lower-cased scheme
};

using URLRouterRef = std::shared_ptr<URLRouter>;

}  // namespace px::system
