#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <px/system/Device.h>
#include <px/testing/TestSession.h>

namespace fs = std::filesystem;
using namespace px;
using px::system::Device;

namespace {

class DeviceTest : public px::testing::SessionTest {};

TEST_F(DeviceTest, DefaultProfileIsAnIPhoneOn932WithA375x667RetinaScreen) {
    EXPECT_EQ(device()->systemVersion(), "9.3.2");
    EXPECT_EQ(device()->model(), "iPhone");
    EXPECT_EQ(device()->screen(), (px::system::Screen{375, 667, 2}));
    EXPECT_EQ(device()->profile()["systemVersion"].string(), "9.3.2");
}

TEST_F(DeviceTest, ProfileValuesOverrideDefaultsAndCanBeChangedLater) {
    auto d = Device::create(
        ts().path("other"),
        Dictionary{{"systemVersion", "8.4"}, {"screenWidth", 320}, {"screenHeight", "568"}, {"carrier", "CMCC"}});
    EXPECT_EQ(d->systemVersion(), "8.4");
    EXPECT_EQ(d->screen(), (px::system::Screen{320, 568, 2}));
    EXPECT_EQ(d->profileValue("carrier").string(), "CMCC");  // keys of other layers are kept

    d->setProfileValue("systemVersion", "10.0");
    d->setProfileValue("carrier", Value());
    EXPECT_EQ(d->systemVersion(), "10.0");
    EXPECT_FALSE(d->profile().contains("carrier"));

    d->setProfileValue("screenScale", -1);  // nonsense falls back to the default
    EXPECT_EQ(d->screen().scale, 2);
}

TEST_F(DeviceTest, IdentifierIsAUuidKeptInTheDeviceFolder) {
    String id = device()->identifier();
    EXPECT_TRUE(
        std::regex_match(id.utf8(), std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")))
        << id;
    EXPECT_EQ(device()->profileValue("identifier").string(), id);
    // The same folder is the same device; another folder another one.
    EXPECT_EQ(Device::create(ts().devicePath())->identifier(), id);
    EXPECT_NE(Device::create(ts().path("other"))->identifier(), id);
    // A profile may fix it.
    EXPECT_EQ(Device::create(ts().path("third"), Dictionary{{"identifier", "FIXED"}})->identifier(), "FIXED");
}

TEST_F(DeviceTest, SecretKeyIsMadeOncePrivateAndStable) {
    Data key = device()->secretKey();
    ASSERT_EQ(key.length(), 32u);
    std::string file = (fs::path(ts().devicePath().utf8()) / "device.key").string();
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(ts().devicePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);  // the folder made for the device is private too
    EXPECT_EQ(Device::create(ts().devicePath())->secretKey(), key);
    EXPECT_NE(Device::create(ts().path("other"))->secretKey(), key);
}

TEST_F(DeviceTest, ConcurrentFirstUseAgreesOnOneKey) {
    // Several Device objects on one folder racing to make the key (as two
    // apps starting at once would) must end with the same key.
    String dir = ts().path("shared");
    std::vector<std::shared_ptr<Device>> devices;
    for (int i = 0; i < 8; ++i) devices.push_back(Device::create(dir));
    std::vector<Data> keys(devices.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < devices.size(); ++i)
        threads.emplace_back([&, i] { keys[i] = devices[i]->secretKey(); });
    for (auto& t : threads) t.join();
    for (const auto& k : keys) EXPECT_EQ(k, keys[0]);
    EXPECT_EQ(keys[0].length(), 32u);
    // No temporary files are left behind.
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.utf8())) names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"device.key"}));
}

TEST_F(DeviceTest, DamagedKeyFileIsReplacedByAFullLengthKey) {
    String dir = ts().path("damaged");
    fs::create_directories(dir.utf8());
    std::ofstream(fs::path(dir.utf8()) / "device.key") << "short";
    auto d = Device::create(dir);
    EXPECT_EQ(d->secretKey().length(), 32u);
    EXPECT_EQ(Device::create(dir)->secretKey(), d->secretKey());
}

TEST_F(DeviceTest, DeviceFilesLiveInItsFolder) {
    fs::path dir = ts().devicePath().utf8();
    EXPECT_EQ(fs::path(device()->keychainDatabasePath().utf8()).parent_path(), dir);
    EXPECT_EQ(fs::path(device()->profilePath().utf8()).parent_path(), dir);
}

TEST(DeviceStandalone, TemporaryDeviceRemovesItsFolder) {
    std::string dir;
    {
        auto d = Device::createTemporary();
        dir = d->directoryPath().utf8();
        EXPECT_TRUE(fs::is_directory(dir));
        EXPECT_EQ(d->secretKey().length(), 32u);
    }
    EXPECT_FALSE(fs::exists(dir));
}

TEST(DeviceStandalone, RefusesAnEmptyFolderName) {
    EXPECT_THROW(Device::create(""), px::Exception);
    EXPECT_THROW(Device::create(String()), px::Exception);
}

}  // namespace
