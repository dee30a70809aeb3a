#pragma once
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <px/dispatch/Clock.h>
#include <px/system/App.h>
#include <px/system/Device.h>
#include <px/system/Session.h>
#include <px/testing/TestSession.h>

namespace storage_test {

namespace fs = std::filesystem;

inline constexpr double kStartTime = px::testing::kDefaultMockStart;  // 2026-01-01 00:00:00 GMT

// A test session (device, app "com.example.host" with a bundle folder, mock
// time from kStartTime) in a per-test temporary folder, plus helpers to start
// other apps of the same device.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        px::testing::TestSessionOptions options;
        options.info = px::Dictionary{{"CFBundleIdentifier", "com.example.host"}, {"CFBundleName", "Host"}};
        options.teamIdentifier = "TEAM";
        ts_ = std::make_unique<px::testing::TestSession>(options);
        root_ = ts_->root().utf8();
        device_ = ts_->device();
        app_ = ts_->app();
    }
    void TearDown() override {
        app_.reset();
        device_.reset();
        ts_.reset();
    }

    // Another app on the same device (its own sandbox, the same bundle folder), installed there
    // under `team` with the keychain access groups it is signed with.
    px::system::AppRef makeApp(const std::string& bundleId, px::Dictionary extraInfo = {},
                               const std::string& team = "TEAM", std::vector<px::String> keychainAccessGroups = {}) {
        auto app = makeUninstalledApp(bundleId, std::move(extraInfo), team);
        px::testing::TestSession::install(*device_, *app, std::move(keychainAccessGroups));
        return app;
    }
    // The same app, which the device has no record of.
    px::system::AppRef makeUninstalledApp(const std::string& bundleId, px::Dictionary extraInfo = {},
                                          const std::string& team = "TEAM") {
        px::Dictionary info{{"CFBundleIdentifier", px::String(bundleId)}, {"CFBundleName", px::String("Host")}};
        info.addEntriesFromDictionary(extraInfo);
        return px::system::App::create(info, px::String(path("sandboxes/" + bundleId)), px::String(bundleDir()),
                                       px::String(team));
    }
    // Ends the running session and starts `app` on the same device.
    void switchTo(const px::system::AppRef& app) {
        if (auto s = px::system::Session::current()) s->end();
        px::system::Session::start(device_, app);
    }
    void relaunch() { ts_->relaunch(); }

    std::string bundleDir() const { return app_->bundlePath().utf8(); }
    std::string path(const std::string& rel) const { return (fs::path(root_) / rel).string(); }
    static void writeText(const std::string& p, const std::string& text) {
        fs::create_directories(fs::path(p).parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string readText(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static int mode(const std::string& p) {
        struct stat st;
        return ::stat(p.c_str(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    }
    static std::string xmlPlist(const std::string& body) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
               "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">" +
               body + "</plist>\n";
    }

    std::unique_ptr<px::testing::TestSession> ts_;
    std::string root_;
    px::system::DeviceRef device_;
    px::system::AppRef app_;
};

}  // namespace storage_test
