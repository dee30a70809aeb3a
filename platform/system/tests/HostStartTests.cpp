#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <px/base/Exception.h>
#include <px/dispatch/Queue.h>
#include <px/system/Device.h>
#include <px/system/HostStart.h>

namespace fs = std::filesystem;
using namespace px;
using px::system::Session;

namespace {

const char* kInfo = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>CFBundleIdentifier</key><string>com.example.tinyhost</string>
  <key>CFBundleDisplayName</key><string>Tiny Host</string>
  <key>CFBundleShortVersionString</key><string>1.2</string>
</dict></plist>
)";
const char* kDevice = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>model</key><string>iPad</string>
  <key>systemVersion</key><string>12.1</string>
  <key>screenWidth</key><integer>768</integer>
</dict></plist>
)";

// A profile folder and a state folder in a fresh temporary folder; no session runs after a test.
class HostStartTest : public ::testing::Test {
public:
    void SetUp() override {
        root = fs::temp_directory_path() / ("px-host-start-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(profile());
        write("Info.plist", kInfo);
    }
    void TearDown() override {
        if (auto s = Session::current()) s->end();
        px::dispatch::setMainThread();
        fs::remove_all(root);
    }
    void write(const std::string& name, const std::string& text) const { std::ofstream(profile() / name) << text; }
    fs::path profile() const { return root / "profile"; }
    String profileFolder() const { return String(profile().string()); }
    String stateFolder() const { return String((root / "state").string()); }

    fs::path root;
};

TEST_F(HostStartTest, StartsTheProfilesPhoneAndAppOnTheCallingThread) {
    write("device.plist", kDevice);
    bool mainThere = false;
    Session* started = nullptr;
    std::thread host([&] {
        started = &px::system::startHost(profileFolder(), stateFolder());
        mainThere = px::dispatch::isMainThread();
    });
    host.join();
    EXPECT_TRUE(mainThere);
    EXPECT_FALSE(px::dispatch::isMainThread());
    ASSERT_TRUE(Session::isRunning());
    EXPECT_EQ(started, Session::current().get());
    const auto& app = px::system::session().app();
    EXPECT_EQ(app->bundleIdentifier(), "com.example.tinyhost");
    EXPECT_EQ(app->displayName(), "Tiny Host");
    EXPECT_EQ(app->bundlePath(), profileFolder());
    EXPECT_EQ(app->sandboxPath(), String((root / "state" / "sandbox").string()));
    const auto& device = px::system::session().device();
    EXPECT_EQ(device->model(), "iPad");
    EXPECT_EQ(device->systemVersion(), "12.1");
    EXPECT_EQ(device->screen().width, 768);
    EXPECT_TRUE(fs::is_directory(root / "state" / "device"));
}

TEST_F(HostStartTest, APhoneWithoutFactsIsTheDefaultPhone) {
    px::system::startHost(profileFolder(), stateFolder());
    EXPECT_EQ(px::system::session().device()->model(), px::system::Device::defaultProfile()["model"].string());
}

TEST_F(HostStartTest, TheHostMayGiveTheSessionAnotherApp) {
    px::system::HostStartOptions options;
    options.app = [](const px::system::AppRef& made) {
        Dictionary info = made->infoDictionary();
        info.setObjectForKey(String("com.example.second"), "CFBundleIdentifier");
        return px::system::App::create(info, made->sandboxPath() + "-second", made->bundlePath());
    };
    px::system::startHost(profileFolder(), stateFolder(), options);
    EXPECT_EQ(px::system::session().app()->bundleIdentifier(), "com.example.second");
    EXPECT_EQ(px::system::session().app()->sandboxPath(), String((root / "state" / "sandbox-second").string()));
}

TEST_F(HostStartTest, BadProfilesStartNothing) {
    struct Case {
        const char* what;
        std::function<void(HostStartTest&)> prepare;
        std::function<String(const HostStartTest&)> profile;
        std::function<String(const HostStartTest&)> state;
    };
    auto profileOf = [](const HostStartTest& t) { return t.profileFolder(); };
    auto stateOf = [](const HostStartTest& t) { return t.stateFolder(); };
    const Case cases[] = {
        {"no profile folder given", [](HostStartTest&) {}, [](const HostStartTest&) { return String(""); }, stateOf},
        {"no state folder given", [](HostStartTest&) {}, profileOf, [](const HostStartTest&) { return String(); }},
        {"a profile folder that does not exist", [](HostStartTest&) {},
         [](const HostStartTest& t) { return String((t.root / "missing").string()); }, stateOf},
        {"a profile without Info.plist", [](HostStartTest& t) { fs::remove(t.profile() / "Info.plist"); }, profileOf,
         stateOf},
        {"a malformed Info.plist", [](HostStartTest& t) { t.write("Info.plist", "<plist><dict><key>"); }, profileOf,
         stateOf},
        {"a malformed device.plist", [](HostStartTest& t) { t.write("device.plist", "not a property list {"); },
         profileOf, stateOf},
        {"a device.plist that is no dictionary",
         [](HostStartTest& t) { t.write("device.plist", "<plist version=\"1.0\"><array/></plist>"); }, profileOf,
         stateOf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.prepare(*this);
        EXPECT_THROW(px::system::startHost(c.profile(*this), c.state(*this)), px::Exception);
        EXPECT_FALSE(Session::isRunning());
    }
}

TEST_F(HostStartTest, ASecondStartWhileASessionRunsThrowsAndKeepsIt) {
    px::system::startHost(profileFolder(), stateFolder());
    auto running = Session::current();
    EXPECT_THROW(px::system::startHost(profileFolder(), stateFolder()), px::Exception);
    EXPECT_EQ(Session::current(), running);
}

}  // namespace
