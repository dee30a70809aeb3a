/*
 * Builds a second app inside the test process and ties it to the device's router. The full create
 * overload makes the folder, the App and the install record, then registers a callback that leads
 * each URL to received, which stores it and calls the handler. The mutex guards both the record
 * and the handler.
 */
#include <px/testing/PeerApp.h>

#include <filesystem>

#include <px/base/Exception.h>
#include <px/testing/TestSession.h>

#include "TestingPaths.h"

namespace fs = std::filesystem;

namespace px::testing {

std::shared_ptr<PeerApp> PeerApp::create(const TestSession& ts, Dictionary info, String teamIdentifier,
                                         std::vector<String> keychainAccessGroups) {
    String id = info.objectForKey(px::system::kInfoIdentifier).string();
    if (id.isEmpty()) throw Exception(kInvalidArgumentException, "a peer app needs a bundle identifier");
    std::string name = detail::folderNameFor(id);
    fs::path bundle = fs::path(ts.root().utf8()) / "bundles" / (name + ".app");
    fs::create_directories(bundle);
    // The constructor is protected, which std::make_shared cannot reach, so the object is made
    // with new inside a member.
    auto p = std::shared_ptr<PeerApp>(new PeerApp());
    p->device_ = ts.device();
    p->app_ = px::system::App::create(std::move(info), ts.path("sandboxes/" + name), bundle.string(),
                                      std::move(teamIdentifier));
    TestSession::install(*p->device_, *p->app_, std::move(keychainAccessGroups));
    // A strong pointer in the registered callback would keep the peer alive, and the destructor
    // that unregisters it would not run. A delivery that comes after the peer is gone finds lock()
    // empty and does nothing.
    std::weak_ptr<PeerApp> weak = p;
    p->device_->router()->registerApp(*p->app_, [weak](const String& url, const String& source) {
        if (auto self = weak.lock()) self->received(url, source);
    });
    return p;
}

std::shared_ptr<PeerApp> PeerApp::create(const TestSession& ts, const String& bundleIdentifier,
                                         const std::vector<String>& urlSchemes, String teamIdentifier) {
    Array schemes;
    for (const auto& s : urlSchemes) schemes.addObject(s);
    // The name is the part after the last dot: "com.example.merchant" gives "merchant".
    Dictionary info{
        {px::system::kInfoIdentifier, bundleIdentifier},
        {px::system::kInfoName, bundleIdentifier.componentsSeparatedByString(".").back()},
        {px::system::kInfoShortVersion, "1.0"},
        {px::system::kInfoVersion, "1"},
        {px::system::kInfoURLTypes, Array{Dictionary{{px::system::kInfoURLSchemes, schemes}}}},
    };
    return create(ts, std::move(info), std::move(teamIdentifier));
}

PeerApp::~PeerApp() {
    // app_ is still null if App::create throws, and at that point nothing has been registered.
    if (device_ && app_) device_->router()->unregisterApp(app_->bundleIdentifier());
}

bool PeerApp::openURL(const String& url) const { return device_->router()->openURL(url, bundleIdentifier()); }

void PeerApp::received(const String& url, const String& source) {
    std::function<void(const OpenedURL&)> handler;
    OpenedURL opened{url, source};
    {
        std::lock_guard lock(mutex_);
        received_.push_back(opened);
        handler = handler_;
    }
    // Called with the lock released, because the mutex is not recursive and a handler may call
    // receivedCount() or setHandler().
    if (handler) handler(opened);
}

std::vector<PeerApp::OpenedURL> PeerApp::receivedURLs() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::size_t PeerApp::receivedCount() const {
    std::lock_guard lock(mutex_);
    return received_.size();
}

void PeerApp::setHandler(std::function<void(const OpenedURL&)> handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

}  // namespace px::testing
