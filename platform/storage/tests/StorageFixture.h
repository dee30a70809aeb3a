#pragma once
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <px/dispatch/Clock.h>
#include <px/system/App.h>
#include <px/system/Device.h>
#include <px/system/Session.h>

namespace storage_test {

namespace fs = std::filesystem;

inline constexpr double kStartTime = 1767225600.0;  // 2026-01-01 00:00:00 GMT

// A device, an app with a bundle folder and a running session, all under a
// per-test temporary folder; mock time from kStartTime.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        px::dispatch::Clock::useMock(kStartTime);
        std::string tmpl = (fs::temp_directory_path() / "px-storage-XXXXXX").string();
        root_ = ::mkdtemp(tmpl.data());
        fs::create_directories(bundleDir());
        device_ = px::system::Device::create(px::String((fs::path(root_) / "device").string()));
        app_ = makeApp("com.example.host");
        px::system::Session::start(device_, app_);
    }
    void TearDown() override {
        if (auto s = px::system::Session::current()) s->end();
        std::error_code ec;
        fs::remove_all(root_, ec);
        px::dispatch::Clock::useReal();
    }

    px::system::AppRef makeApp(const std::string& bundleId, px::Dictionary extraInfo = {},
                               const std::string& team = "TEAM") {
        px::Dictionary info{{"CFBundleIdentifier", px::String(bundleId)}, {"CFBundleName", px::String("Host")}};
        info.addEntriesFromDictionary(extraInfo);
        return px::system::App::create(info, px::String((fs::path(root_) / ("sandbox-" + bundleId)).string()),
                                       px::String(bundleDir()), px::String(team));
    }
    // Ends the running session and starts `app` on the same device.
    void switchTo(const px::system::AppRef& app) {
        if (auto s = px::system::Session::current()) s->end();
        px::system::Session::start(device_, app);
    }
    void relaunch() { px::system::Session::current()->relaunch(); }

    std::string bundleDir() const { return (fs::path(root_) / "Host.app").string(); }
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

    std::string root_;
    px::system::DeviceRef device_;
    px::system::AppRef app_;
};

}  // namespace storage_test
