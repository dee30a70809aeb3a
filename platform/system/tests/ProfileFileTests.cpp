#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <px/base/PropertyList.h>
#include <px/system/App.h>
#include <px/system/Device.h>
#include <px/testing/TestSession.h>

namespace fs = std::filesystem;
using namespace px;
using px::system::App;
using px::system::Device;

namespace {

const fs::path kDemoProfile = fs::path(QXW_SOURCE_DIR) / "apps/demo-host/profile";

void writePlist(const fs::path& file, const Value& v) {
    fs::create_directories(file.parent_path());
    Data d = PropertyListSerialization::dataWithPropertyList(v, PropertyListSerialization::XMLFormat);
    std::ofstream(file, std::ios::binary) << d.toStdString();
}

Dictionary readPlist(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ErrorRef error;
    Value v = PropertyListSerialization::propertyListWithData(Data::fromString(bytes), 0, nullptr, &error);
    EXPECT_EQ(error, nullptr) << file;
    return v.dictionary();
}

class ProfileFileTest : public px::testing::SessionTest {};

TEST_F(ProfileFileTest, DeviceReadsTheProfileFileInItsFolderUnderTheGivenValues) {
    fs::path dir = ts().path("dev").utf8();
    writePlist(dir / "profile.plist", Dictionary{{"systemVersion", "9.0"}, {"name", "Lab phone"}});
    auto d = Device::create(dir.string(), Dictionary{{"name", "Given"}});
    EXPECT_EQ(d->systemVersion(), "9.0");
    EXPECT_EQ(d->name(), "Given");
    EXPECT_EQ(d->model(), "iPhone");  // defaults under both
}

TEST_F(ProfileFileTest, MalformedFilesAreRefusedClearly) {
    fs::path dir = ts().path("bad").utf8();
    fs::create_directories(dir);
    std::ofstream(dir / "profile.plist") << "<plist><dict><key>x</key>";
    EXPECT_THROW(Device::create(dir.string()), px::Exception);

    fs::path bundle = ts().path("b.app").utf8();
    EXPECT_THROW(App::createFromBundle(bundle.string(), ts().path("sb")), px::Exception);  // no Info.plist
    writePlist(bundle / "Info.plist", Array{"not", "a dictionary"});
    EXPECT_THROW(App::createFromBundle(bundle.string(), ts().path("sb")), px::Exception);
}

TEST_F(ProfileFileTest, DemoHostProfileGivesTheDemoAppAndPhone) {
    auto demo = App::createFromBundle(kDemoProfile.string(), ts().path("demo"));
    EXPECT_EQ(demo->displayName(), "QXWallet Demo");
    EXPECT_EQ(demo->bundleIdentifier(), "com.tulvan.walletdemo");
    EXPECT_EQ(demo->defaultAccessGroup(), "TEAM.com.tulvan.walletdemo");
    EXPECT_FALSE(demo->shortVersion().isEmpty());
    EXPECT_FALSE(demo->buildVersion().isEmpty());
    EXPECT_EQ(demo->urlSchemes(), (std::vector<String>{"qxwalletdemo"}));
    EXPECT_TRUE(demo->merrowContext().isDictionary());
    EXPECT_EQ(fs::path(demo->bundlePath().utf8()), kDemoProfile.lexically_normal());

    auto phone = Device::create(ts().path("phone"), readPlist(kDemoProfile / "device.plist"));
    EXPECT_EQ(phone->systemVersion(), "9.3.2");
    EXPECT_EQ(phone->screen(), (px::system::Screen{375, 667, 2}));
}

TEST_F(ProfileFileTest, DemoSettingsBundleRegistersTheDeveloperSettings) {
    Dictionary root = readPlist(kDemoProfile / "Settings.bundle/Root.plist");
    Dictionary defaults;
    for (const auto& specifier : root["PreferenceSpecifiers"].array())
        if (specifier["Key"].isString()) {
            EXPECT_FALSE(specifier["DefaultValue"].isNil()) << specifier["Key"].string();
            defaults.set(specifier["Key"].string(), specifier["DefaultValue"]);
        }
    EXPECT_EQ(defaults["kServiceSelected"].string(), "测试");
    for (const char* key :
         {"kPaasLoginSelected", "kPayApiHttpHost", "kPayApiHttpsHost", "kAppPayApiHttpHost", "kAppPayApiHttpsHost",
          "kCrashCollectURLHost", "kLifePayApiHost", "kPolymerPayApiHost", "kScanBarcodeShortURLHost", "kTrackerHost"})
        EXPECT_TRUE(defaults.contains(key)) << key;
    EXPECT_FALSE(fs::exists(kDemoProfile / "wallet_config.plist"));
}

}  // namespace
