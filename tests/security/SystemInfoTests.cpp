#include <gtest/gtest.h>

#include <cstdio>

#include <px/base/Base64.h>
#include <px/crypto/Digest.h>
#include <px/device/AdvertisingIdentifier.h>
#include <px/device/Profile.h>
#include <px/net/Reachability.h>
#include <px/rt/ClassRegistry.h>
#include <sandbox/WalletCrypto.h>
#include <px/storage/Keychain.h>
#include <px/storage/UserDefaults.h>
#include <px/system/Device.h>
#include <px/testing/TestSession.h>

#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"
#include "security/Utils/SystemInfo/QXWalletGetIPAddress.h"
#include "security/Utils/SystemInfo/QXWalletSHA1MD5.h"
#include "security/Utils/SystemInfo/QXWalletSystemInfo.h"

using px::String;
using qxw::QXWalletSystemInfo;

namespace {

px::Dictionary dict(std::initializer_list<std::pair<const char*, px::Value>> entries) {
    px::Dictionary d;
    for (const auto& [k, v] : entries) d.setObjectForKey(v, k);
    return d;
}

class SystemInfoTest : public px::testing::SessionTest {
protected:
    px::testing::TestSessionOptions sessionOptions() const override {
        px::testing::TestSessionOptions o;
        o.profile = profile_;
        return o;
    }
    std::shared_ptr<QXWalletSystemInfo> info() { return QXWalletSystemInfo::shareSystemInfo(); }
    static String defaultsText(const char* key) {
        return px::storage::UserDefaults::standardUserDefaults()->stringForKey(key);
    }
    static String keychainText() {
        return px::storage::KeychainQuery::passwordForServiceAccount(qxw::kQXWalletCuidKeychainService,
                                                                     qxw::kQXWalletCuidKeychainAccount);
    }
    px::Dictionary profile_;
};

TEST_F(SystemInfoTest, FactsOfTheDefaultDevice) {
    auto i = info();
    EXPECT_EQ(i->brand(), "APPLE");
    EXPECT_EQ(i->mac(), px::crypto::md5Hex("000000000000"));  // no readable hardware address
    EXPECT_EQ(i->system(), "IOS" + device()->profileValue(px::system::kProfileSystemVersion).string().utf8());
    EXPECT_EQ(i->termType(), device()->profileValue(px::system::kProfileMachine).string());
    EXPECT_EQ(i->netPoint(), "WIFI");
    EXPECT_EQ(i->operators(), "460-00");
    EXPECT_EQ(i->screenWidth(), "375.000000");
    EXPECT_EQ(i->screenHeight(), "667.000000");
    EXPECT_FALSE(i->isBreak());
    EXPECT_EQ(i->isLandScape(), "true");  // portrait status bar
    EXPECT_EQ(i->bundleId(), app()->bundleIdentifier());
    EXPECT_EQ(i->cuidPass(), "");
    EXPECT_EQ(i->cuid().length(), 36u);  // a fresh UUID
    // System 9 or later: the IPv4 address; the IPv6 one only without it.
    EXPECT_EQ(i->ip(), qxw::QXWalletGetIPAddress::QXWallet_GetIPAddressv4());
    if (!i->ip().isNil() && !i->ip().isEmpty()) {
        EXPECT_EQ(i->ipv6(), "");
    }
    EXPECT_EQ(i, info());
}

class SystemInfoProfileTest : public SystemInfoTest {
protected:
    void SetUp() override {
        profile_ = dict({{px::device::kHasSIM, false},
                         {px::device::kJailbroken, true},
                         {px::net::kProfileNetworkStatus, String("wwan")}});
        SystemInfoTest::SetUp();
    }
};

TEST_F(SystemInfoProfileTest, NoSimCellularAndJailbroken) {
    EXPECT_EQ(info()->operators(), "unknown");
    EXPECT_EQ(info()->netPoint(), "WWAN");
    EXPECT_TRUE(info()->isBreak());
}

TEST_F(SystemInfoTest, DeviceIdentifierSourcesAndPersistence) {
    // The account library's shared identifier is taken when neither store has one, and
    // written to both.
    px::storage::UserDefaults::standardUserDefaults()->setObjectForKey(String("SHARED-UDID"),
                                                                       qxw::kKiruShareLoginUdidKey);
    EXPECT_EQ(info()->cuid(), "SHARED-UDID");
    EXPECT_EQ(info()->cuidPass(), "SHARED-UDID");
    EXPECT_EQ(defaultsText(qxw::kQXWalletDeviceUuidDefaultsKey), "SHARED-UDID");
    EXPECT_EQ(keychainText(), "SHARED-UDID");

    // A reinstall loses the defaults, the keychain item survives.
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    defaults->removeObjectForKey(qxw::kQXWalletDeviceUuidDefaultsKey);
    defaults->removeObjectForKey(qxw::kKiruShareLoginUdidKey);
    defaults->synchronize();
    relaunch();
    EXPECT_EQ(info()->cuid(), "SHARED-UDID");
    EXPECT_EQ(info()->cuidPass(), "");
    EXPECT_EQ(defaultsText(qxw::kQXWalletDeviceUuidDefaultsKey), "SHARED-UDID");
}

TEST_F(SystemInfoTest, AdvertisingIdentifierWhenTheClassIsThere) {
    px::device::registerClasses();
    String ad = px::device::AdvertisingIdentifierManager::sharedManager()->advertisingIdentifier()->UUIDString();
    ASSERT_FALSE(ad.isEmpty());
    EXPECT_EQ(info()->cuid(), ad);
    EXPECT_EQ(keychainText(), ad);
    px::rt::ClassRegistry::shared().unregisterClass("ASIdentifierManager");
}

TEST_F(SystemInfoTest, AppVersionReadOnEveryCall) {
    EXPECT_EQ(info()->app_version(), app()->buildVersion().isNil() ? String("") : app()->buildVersion());
}

TEST_F(SystemInfoTest, LocationArrivesOnTheMainQueue) {
    auto i = info();
    ASSERT_TRUE(runUntil([&] { return i->location() != nullptr; }));
    EXPECT_NEAR(i->location()->latitude(), 31.230416, 1e-6);
    EXPECT_FALSE(i->locationManager()->isUpdatingLocation());  // stopped after the first fix
}

TEST_F(SystemInfoTest, SettingsButtonOfTheAlertOpensTheSettingsPage) {
    std::vector<String> opened;
    device()->router()->registerScheme("app-settings", "com.apple.Preferences",
                                       [&](const String& url, const String&) { opened.push_back(url); });
    info()->alertViewClickedButtonAtIndex(nullptr, 0);
    info()->alertViewClickedButtonAtIndex(nullptr, 1);
    ASSERT_TRUE(runUntil([&] { return !opened.empty(); }));
    drain();
    EXPECT_EQ(opened, std::vector<String>{"app-settings:"});
}

TEST(QXWalletGetIPAddressTest, InterfaceNamesAndOrder) {
    using px::net::InterfaceAddress;
    std::vector<InterfaceAddress> list = {
        {"lo", 4, "127.0.0.1", "255.0.0.0", true, true},  {"eth0", 4, "192.168.1.20", "255.255.255.0", true, false},
        {"eth0", 6, "fe80::1", String(), true, false},    {"eth0", 6, "2001:db8::5", String(), true, false},
        {"wlan0", 4, "10.0.0.9", String(), false, false},  // down
    };
    px::Value a = qxw::QXWalletGetIPAddress::QXWallet_GetIPAddressesFrom(list);
    EXPECT_EQ(a["en0/ipv4"].string(), "192.168.1.20");  // the first non-loopback interface is en0
    EXPECT_EQ(a["en0/ipv6"].string(), "2001:db8::5");   // the later address of a kind wins
    EXPECT_EQ(a["lo/ipv4"].string(), "127.0.0.1");
    EXPECT_TRUE(a["wlan0/ipv4"].isNil());
    EXPECT_EQ(qxw::QXWalletGetIPAddress::QXWallet_GetIPAddressFrom(a, true), "192.168.1.20");
    EXPECT_EQ(qxw::QXWalletGetIPAddress::QXWallet_GetIPAddressFrom(a, false), "2001:db8::5");

    list.push_back({"pdp_ip0", 4, "10.64.1.1", String(), true, false});
    list.push_back({"en0", 4, "192.168.7.7", String(), true, false});
    a = qxw::QXWalletGetIPAddress::QXWallet_GetIPAddressesFrom(list);
    EXPECT_EQ(a["eth0/ipv4"].string(), "192.168.1.20");  // a real en0 keeps its name
    EXPECT_EQ(qxw::QXWalletGetIPAddress::QXWallet_GetIPAddressFrom(a, true), "10.64.1.1");
    EXPECT_EQ(qxw::QXWalletGetIPAddress::QXWallet_GetIPAddressFrom(a, false), "10.64.1.1");
    EXPECT_TRUE(qxw::QXWalletGetIPAddress::QXWallet_GetIPAddressesFrom({list[0]})["en0/ipv4"].isNil());
    EXPECT_TRUE(qxw::QXWalletGetIPAddress::QXWallet_GetIPAddressesFrom({}).isNil());
}

TEST(QXWalletGetIPAddressTest, HostLookup) {
    EXPECT_EQ(qxw::QXWalletGetIPAddress::QXWallet_IPAdressFromDomain("127.0.0.1"), "127.0.0.1");
    EXPECT_TRUE(qxw::QXWalletGetIPAddress::QXWallet_IPAdressFromDomain("no-such-host.invalid").isNil());
}

TEST_F(SystemInfoTest, TextAtURL) {
    std::string path = ts().path("page.txt").utf8();
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_TRUE(f);
    std::fputs("203.0.113.7", f);
    std::fclose(f);
    EXPECT_EQ(qxw::QXWalletGetIPAddress::textAtURL(String("file://" + path)), "203.0.113.7");
    String missing = qxw::QXWalletGetIPAddress::textAtURL(String("file://" + path + ".none"));
    EXPECT_FALSE(missing.isNil() || missing.isEmpty());
    EXPECT_NE(missing, "203.0.113.7");
}

TEST(QXWalletSHA1MD5Test, Digests) {
    EXPECT_EQ(qxw::QXWalletSHA1MD5::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(qxw::QXWalletSHA1MD5::sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_TRUE(qxw::QXWalletSHA1MD5::md5(String()).isNil());
    EXPECT_EQ(QXWalletSystemInfo::stringInBase64FromData(px::Data::fromString("ab")), "YWI");
}

TEST_F(SystemInfoTest, DeviceBlockReadByTheServer) {
    auto server = sandbox::WalletCrypto::loadTestKeys();
    ASSERT_TRUE(server);
    String key = server->unwrapSessionKey(qxw::TulvanWalletEncrypt::safePayGetPW());
    auto i = info();
    ASSERT_TRUE(runUntil([&] { return i->location() != nullptr; }));
    px::Dictionary block = i->deviceInfoBlock(true);
    auto plain = [&](const char* k) { return sandbox::WalletCrypto::decrypt(block.objectForKey(k).string(), key); };
    EXPECT_EQ(plain("cuid_1"), i->cuid());
    EXPECT_TRUE(block.objectForKey("cuid_2").isNil());  // "" encrypts to nothing
    EXPECT_EQ(plain("wloc"), "31.230416:121.473701");
    EXPECT_EQ(plain("wibk"), "false");
    EXPECT_EQ(plain("nettype"), "WIFI");
    EXPECT_EQ(plain("operator"), "460-00");
    EXPECT_EQ(plain("bundle"), i->bundleId());
    EXPECT_EQ(plain("termtype"), i->termType());
    EXPECT_EQ(plain("appname"), i->displayName());
    EXPECT_EQ(plain("fpie"), "true");
    EXPECT_EQ(block.objectForKey("wmip").isNil(), i->ip().isNil() || i->ip().isEmpty());
    if (!block.objectForKey("wmip").isNil()) {
        EXPECT_EQ(plain("wmip"), i->ip());
    }

    // Each request's block reads the same to the server, with the fingerprint answer of its own.
    px::Dictionary next = i->deviceInfoBlock(false, true);
    auto again = [&](const char* k) { return sandbox::WalletCrypto::decrypt(next.objectForKey(k).string(), key); };
    for (const char* k : {"cuid_1", "wloc", "wibk", "nettype", "operator", "bundle", "termtype", "appname"})
        EXPECT_EQ(again(k), plain(k)) << k;
    EXPECT_EQ(again("fpie"), "false");
    EXPECT_EQ(next.objectForKey("wmip").isNil(), i->ip().isNil() || i->ip().isEmpty());
}

}  // namespace
