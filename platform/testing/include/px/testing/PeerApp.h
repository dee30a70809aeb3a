#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/system/App.h>
#include <px/system/Device.h>

namespace px::testing {

class TestSession;

// Another application in the same process (a merchant app paying by URL
// scheme, a sibling app of the same team): an App identity with its own
// bundle folder and sandbox on the test's device, and a URL handler for its
// schemes on the device's router. It records every URL delivered to it.
class PeerApp : public Object {
public:
    struct OpenedURL {
        String url;
        String sourceApplication;
    };

    // A peer with the given Info values ("CFBundleIdentifier" required), installed on the test's
    // device under its team (`teamIdentifier`, else the Info's prefix, else "TEAM") with the
    // keychain access groups it is signed with besides its default one.
    static std::shared_ptr<PeerApp> create(const TestSession& ts, Dictionary info, String teamIdentifier = {},
                                           std::vector<String> keychainAccessGroups = {});
    // A peer with just a bundle identifier and URL schemes.
    static std::shared_ptr<PeerApp> create(const TestSession& ts, const String& bundleIdentifier,
                                           const std::vector<String>& urlSchemes, String teamIdentifier = {});
    ~PeerApp() override;

    const px::system::AppRef& app() const { return app_; }
    String bundleIdentifier() const { return app_->bundleIdentifier(); }

    // Opens a URL as this app (the source application is this app's bundle id).
    bool openURL(const String& url) const;

    // URLs delivered so far, oldest first.
    std::vector<OpenedURL> receivedURLs() const;
    std::size_t receivedCount() const;
    // Called (on the main queue) after each delivered URL is recorded.
    void setHandler(std::function<void(const OpenedURL&)> handler);

protected:
    PeerApp() = default;

private:
    void received(const String& url, const String& source);

    px::system::DeviceRef device_;
    px::system::AppRef app_;
    mutable std::mutex mutex_;
    std::vector<OpenedURL> received_;
    std::function<void(const OpenedURL&)> handler_;
};

using PeerAppRef = std::shared_ptr<PeerApp>;

}  // namespace px::testing
