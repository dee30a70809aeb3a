#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <px/system/App.h>
#include <px/testing/TestSession.h>

namespace fs = std::filesystem;
using namespace px;
using px::system::App;

namespace {

Dictionary walletInfo() {
    return Dictionary{
        {"CFBundleDisplayName", "QXWallet Demo"},
        {"CFBundleName", "WalletDemo"},
        {"CFBundleIdentifier", "com.tulvan.walletdemo"},
        {"CFBundleShortVersionString", "2.3.0"},
        {"CFBundleVersion", "230"},
        {"CFBundleURLTypes", Array{Dictionary{{"CFBundleURLSchemes", Array{"qxwalletdemo", "qxwd"}}},
                                   Dictionary{{"CFBundleURLName", "no schemes"}},
                                   Dictionary{{"CFBundleURLSchemes", Array{"tulvanpay", 7}}}}},
        {"MerrowContext", Dictionary{{"Launcher", "Home"}}},
        {"SomethingElse", 42},
    };
}

class AppTest : public px::testing::SessionTest {};

TEST_F(AppTest, IdentityComesFromTheInfoValues) {
    auto a = App::create(walletInfo(), ts().path("sb"));
    EXPECT_EQ(a->displayName(), "QXWallet Demo");
    EXPECT_EQ(a->bundleName(), "WalletDemo");
    EXPECT_EQ(a->bundleIdentifier(), "com.tulvan.walletdemo");
    EXPECT_EQ(a->shortVersion(), "2.3.0");
    EXPECT_EQ(a->buildVersion(), "230");
    EXPECT_EQ(a->urlSchemes(), (std::vector<String>{"qxwalletdemo", "qxwd", "tulvanpay"}));
    EXPECT_EQ(a->merrowContext()["Launcher"].string(), "Home");
    EXPECT_EQ(a->objectForInfoDictionaryKey("SomethingElse").intValue(), 42);
    EXPECT_TRUE(a->objectForInfoDictionaryKey("Missing").isNil());
    EXPECT_EQ(a->teamIdentifier(), "TEAM");
    EXPECT_EQ(a->defaultAccessGroup(), "TEAM.com.tulvan.walletdemo");
    EXPECT_EQ(App::create(walletInfo(), ts().path("sb2"), {}, "ABCDE12345")->defaultAccessGroup(),
              "ABCDE12345.com.tulvan.walletdemo");
    Dictionary prefixed = walletInfo();
    prefixed.set("AppIdentifierPrefix", "X1Y2.");
    EXPECT_EQ(App::create(prefixed, ts().path("sb4"))->teamIdentifier(), "X1Y2");
}

TEST_F(AppTest, DisplayNameFallsBackToTheBundleName) {
    auto a = App::create(Dictionary{{"CFBundleName", "Plain"}}, ts().path("sb"));
    EXPECT_EQ(a->displayName(), "Plain");
    EXPECT_TRUE(a->urlSchemes().empty());
    EXPECT_TRUE(App::create({}, ts().path("sb3"))->displayName().isNil());
}

TEST_F(AppTest, SandboxFoldersAreMadeOnDemandInTheirPlaces) {
    fs::path root = ts().path("sb").utf8();
    auto a = App::create(walletInfo(), root.string());
    EXPECT_FALSE(fs::exists(root));
    struct Case {
        String (App::*get)() const;
        const char* relative;
    };
    for (auto c : {Case{&App::documentsPath, "Documents"}, Case{&App::libraryPath, "Library"},
                   Case{&App::cachesPath, "Library/Caches"}, Case{&App::preferencesPath, "Library/Preferences"},
                   Case{&App::temporaryPath, "tmp"}}) {
        String p = ((*a).*c.get)();
        EXPECT_EQ(fs::path(p.utf8()), root / c.relative);
        EXPECT_TRUE(fs::is_directory(p.utf8())) << c.relative;
    }
}

TEST_F(AppTest, RemovingTheSandboxKeepsTheDevicesKeychainAndTheBundle) {
    std::ofstream(device()->keychainDatabasePath().utf8()) << "items";
    Data key = device()->secretKey();
    std::ofstream(fs::path(app()->documentsPath().utf8()) / "wallet_config.plist") << "x";
    std::ofstream(fs::path(app()->bundlePath().utf8()) / "Info.plist") << "x";

    app()->removeSandbox();

    EXPECT_FALSE(fs::exists(app()->sandboxPath().utf8()));
    EXPECT_TRUE(fs::exists(device()->keychainDatabasePath().utf8()));
    EXPECT_TRUE(fs::exists(fs::path(app()->bundlePath().utf8()) / "Info.plist"));
    EXPECT_EQ(px::system::Device::create(ts().devicePath())->secretKey(), key);
    // A reinstalled app starts with empty folders.
    EXPECT_TRUE(fs::is_empty(app()->documentsPath().utf8()));
}

TEST(AppStandalone, RefusesAnEmptySandboxPath) { EXPECT_THROW(App::create({}, ""), px::Exception); }

}  // namespace
