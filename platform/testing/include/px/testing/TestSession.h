#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/system/App.h>
#include <px/system/Device.h>
#include <px/system/Session.h>

namespace px::testing {

// 2026-01-01 00:00:00 UTC: where the mock clock of a test session starts.
inline constexpr double kDefaultMockStart = 1767225600.0;

struct TestSessionOptions {
    // Mock clock (starting at mockStart) or the real one.
    bool mockClock = true;
    double mockStart = kDefaultMockStart;
    // The app's Info values; empty gives TestSession::defaultInfo().
    Dictionary info;
    // Device profile values over the device defaults.
    Dictionary profile;
    // The team; nil takes it from the Info values (else "TEAM").
    String teamIdentifier;
    // The keychain access groups the app is signed with besides its default one. The session
    // installs its app on the device under its team with these (the device's record of
    // installed apps is what the keychain grants groups from).
    std::vector<String> keychainAccessGroups;
};

// One test's world: a private temporary folder holding a device, an app's
// bundle folder and sandbox, and a running session of that app. The folder
// is removed, the session ended and the real clock restored on destruction.
//
// Layout under root():
//   device/                       the Device folder (keychain, device key)
//   bundles/<bundle id>.app/      the app's bundle folder
//   sandboxes/<bundle id>/        the app's sandbox
class TestSession {
public:
    using Options = TestSessionOptions;

    TestSession();
    explicit TestSession(Options options);
    ~TestSession();
    TestSession(const TestSession&) = delete;
    TestSession& operator=(const TestSession&) = delete;

    // Display name "Test Host", bundle id "com.tulvan.testhost", team "TEAM",
    // versions "1.0" / "1", URL scheme "pxtesthost".
    static Dictionary defaultInfo();

    px::system::Session& session() const;
    const px::system::DeviceRef& device() const { return device_; }
    const px::system::AppRef& app() const { return app_; }

    const String& root() const { return root_; }
    String devicePath() const;
    String bundlePath() const { return app_->bundlePath(); }
    String sandboxPath() const { return app_->sandboxPath(); }
    // A path under root() (parent folders are not created).
    String path(const String& relative) const;

    // Pumps the main run loop until pred() holds; false after timeoutSeconds
    // on the clock in use (mock or real).
    bool runUntil(const std::function<bool()>& pred, double timeoutSeconds = 5);
    // Pumps the main run loop for the given seconds; under the mock clock this
    // is instant and fires everything due on the way, in order.
    void fastForward(double seconds);
    // Runs the main-queue work that is runnable now.
    int drain();

    // Installs an app on the test's device: the device records it under the app's team with
    // the given keychain access groups (as a phone records an app's signature).
    static void install(px::system::Device& device, const px::system::App& app,
                        std::vector<String> keychainAccessGroups = {});

    // Ends this launch and starts the next (singletons dropped, files kept).
    void relaunch();

    void useMockClock(double startSeconds1970 = kDefaultMockStart);
    void useRealClock();
    bool isMockClock() const;

private:
    Options options_;
    String root_;
    px::system::DeviceRef device_;
    px::system::AppRef app_;
};

// A gtest fixture giving each test its own TestSession. Override
// sessionOptions() to change the defaults.
class SessionTest : public ::testing::Test {
protected:
    virtual TestSessionOptions sessionOptions() const { return {}; }
    void SetUp() override;
    void TearDown() override;

    TestSession& ts() const { return *ts_; }
    px::system::Session& session() const { return ts_->session(); }
    const px::system::DeviceRef& device() const { return ts_->device(); }
    const px::system::AppRef& app() const { return ts_->app(); }
    bool runUntil(const std::function<bool()>& pred, double timeoutSeconds = 5) {
        return ts_->runUntil(pred, timeoutSeconds);
    }
    void fastForward(double seconds) { ts_->fastForward(seconds); }
    int drain() { return ts_->drain(); }
    void relaunch() { ts_->relaunch(); }

private:
    std::unique_ptr<TestSession> ts_;
};

}  // namespace px::testing
