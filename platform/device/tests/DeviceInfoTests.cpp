#include <gtest/gtest.h>

#include <px/device/DeviceInfo.h>
#include <px/device/Telephony.h>
#include <px/system/Session.h>
#include <px/testing/TestSession.h>

using namespace px;
using namespace px::device;

class DeviceInfoTest : public px::testing::SessionTest {};

TEST_F(DeviceInfoTest, DemoDefaults) {
    DeviceInfo info;
    EXPECT_EQ(info.device(), device());
    EXPECT_EQ(info.machine(), String("iPhone8,1"));
    EXPECT_EQ(info.model(), String("iPhone"));
    EXPECT_EQ(info.systemVersion(), String("9.3.2"));
    EXPECT_EQ(info.idiom(), Idiom::Phone);
    EXPECT_EQ(info.screen().width, 375);
    EXPECT_EQ(info.screen().scale, 2);
    EXPECT_FALSE(info.isJailbroken());
    EXPECT_FALSE(info.isSimulator());
    EXPECT_EQ(info.cpuType(), 0x0100000C);
    EXPECT_EQ(info.physicalMemory(), 2ull << 30);
    EXPECT_TRUE(info.isAdvertisingTrackingEnabled());
    EXPECT_EQ(info.advertisingIdentifier().length(), 36u);
}

TEST_F(DeviceInfoTest, ProfileOverridesAreSeenAtOnce) {
    DeviceInfo info;
    device()->setProfileValue("machine", "iPad6,7");
    device()->setProfileValue("systemVersion", "7.1");
    device()->setProfileValue(kIdiom, "pad");
    device()->setProfileValue(kJailbroken, true);
    device()->setProfileValue(kPhysicalMemory, 1024);
    device()->setProfileValue(kAdvertisingIdentifier, "11111111-2222-3333-4444-555555555555");
    EXPECT_EQ(info.machine(), String("iPad6,7"));
    EXPECT_EQ(info.idiom(), Idiom::Pad);
    EXPECT_TRUE(info.isJailbroken());
    EXPECT_FALSE(info.systemVersionAtLeast("8.0"));
    EXPECT_EQ(info.physicalMemory(), 1024u);
    EXPECT_EQ(info.advertisingIdentifier(), String("11111111-2222-3333-4444-555555555555"));
}

TEST(DeviceInfoVersions, NumericComparison) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    for (auto c : std::vector<Case>{{"9.3.2", "8.0", 1},
                                    {"10.0", "9.3.2", 1},
                                    {"8", "8.0", 0},
                                    {"8.0.1", "8.0", 1},
                                    {"7.1.2", "8.0", -1},
                                    {"", "0", 0}}) {
        EXPECT_EQ(compareVersions(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    }
}

TEST(DeviceInfoWithoutSession, AnswersDefaults) {
    ASSERT_FALSE(px::system::Session::isRunning());
    DeviceInfo info;
    EXPECT_FALSE(info.device());
    EXPECT_EQ(info.machine(), String("iPhone8,1"));
    EXPECT_TRUE(info.currentWiFi().has_value());
    EXPECT_FALSE(info.identifierForVendor().isEmpty());
    EXPECT_TRUE(TelephonyNetworkInfo::create()->subscriberCellularProvider());
}

TEST_F(DeviceInfoTest, UptimeFollowsTheClock) {
    DeviceInfo info;
    double first = info.systemUptime();
    EXPECT_DOUBLE_EQ(first, 3600);
    fastForward(30);
    EXPECT_DOUBLE_EQ(info.systemUptime(), 3630);
    device()->setProfileValue(kBootTime, Date::now().timeIntervalSince1970() - 5);
    EXPECT_DOUBLE_EQ(info.systemUptime(), 5);
}

TEST_F(DeviceInfoTest, VendorIdentifierIsStablePerDeviceAndOverridable) {
    DeviceInfo info;
    String id = info.identifierForVendor();
    EXPECT_EQ(id.length(), 36u);
    EXPECT_EQ(id.substringWithRange(Range(14, 1)), String("4"));
    EXPECT_EQ(info.identifierForVendor(), id);
    relaunch();
    EXPECT_EQ(DeviceInfo().identifierForVendor(), id);
    auto other = px::system::Device::createTemporary();
    EXPECT_NE(DeviceInfo(other).identifierForVendor(), id);
    device()->setProfileValue(kIdentifierForVendor, "AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE");
    EXPECT_EQ(info.identifierForVendor(), String("AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE"));
}

TEST_F(DeviceInfoTest, WiFiPresentOnlyWhenOnWiFi) {
    DeviceInfo info;
    auto w = info.currentWiFi();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ssid, String("QXW-Demo"));
    EXPECT_EQ(info.supportedNetworkInterfaces(), Array{"en0"});
    Value net = info.currentNetworkInfo("en0");
    EXPECT_EQ(net["SSID"], Value("QXW-Demo"));
    EXPECT_EQ(net["BSSID"], Value("a0:b1:c2:d3:e4:f5"));
    EXPECT_EQ(net["SSIDDATA"].data(), Data::fromString("QXW-Demo"));
    EXPECT_TRUE(info.currentNetworkInfo("pdp_ip0").isNil());
    device()->setProfileValue(kWiFiSSID, "Office");
    EXPECT_EQ(info.currentWiFi()->ssid, String("Office"));
    device()->setProfileValue(kOnWiFi, false);
    EXPECT_FALSE(info.currentWiFi());
    EXPECT_TRUE(info.currentNetworkInfo("en0").isNil());
}

TEST_F(DeviceInfoTest, CarrierAndRadio) {
    auto t = TelephonyNetworkInfo::create();
    auto c = t->subscriberCellularProvider();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->mobileCountryCode(), String("460"));
    EXPECT_EQ(c->mobileNetworkCode(), String("00"));
    EXPECT_EQ(c->isoCountryCode(), String("cn"));
    EXPECT_FALSE(c->carrierName().isEmpty());
    EXPECT_EQ(t->currentRadioAccessTechnology(), String(kRadioAccessTechnologyLTE));

    device()->setProfileValue(kMobileNetworkCode, Value::null());  // the SIM gives no network code
    device()->setProfileValue(kMobileCountryCode, "310");
    device()->setProfileValue(kRadioAccessTechnology, kRadioAccessTechnologyEdge);
    c = t->subscriberCellularProvider();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->mobileCountryCode(), String("310"));
    EXPECT_TRUE(c->mobileNetworkCode().isNil());
    EXPECT_EQ(t->currentRadioAccessTechnology(), String(kRadioAccessTechnologyEdge));
    device()->setProfileValue(kRadioAccessTechnology, "");
    EXPECT_TRUE(t->currentRadioAccessTechnology().isNil());

    device()->setProfileValue(kHasSIM, false);
    device()->setProfileValue(kRadioAccessTechnology, Value());
    EXPECT_FALSE(t->subscriberCellularProvider());
    EXPECT_TRUE(t->currentRadioAccessTechnology().isNil());
}

TEST_F(DeviceInfoTest, SysctlNamesAndDataNetworkType) {
    DeviceInfo info;
    EXPECT_EQ(info.sysctlByName("hw.machine"), Value("iPhone8,1"));
    EXPECT_EQ(info.sysctlByName("hw.memsize").integerValue(), 2LL << 30);
    EXPECT_EQ(info.sysctlByName("hw.cputype").intValue(), 0x0100000C);
    EXPECT_DOUBLE_EQ(info.sysctlByName("kern.boottime").doubleValue(), Date::now().timeIntervalSince1970() - 3600);
    EXPECT_TRUE(info.sysctlByName("hw.ncpu").isNil());

    EXPECT_EQ(info.dataNetworkType(), 5);
    device()->setProfileValue(kOnWiFi, false);
    struct Case {
        const char* radio;
        int type;
    };
    for (auto c : std::vector<Case>{{kRadioAccessTechnologyLTE, 3},
                                    {kRadioAccessTechnologyEdge, 1},
                                    {kRadioAccessTechnologyGPRS, 1},
                                    {kRadioAccessTechnologyCDMA1x, 1},
                                    {kRadioAccessTechnologyWCDMA, 2},
                                    {kRadioAccessTechnologyeHRPD, 2},
                                    {"", 0}}) {
        device()->setProfileValue(kRadioAccessTechnology, c.radio);
        EXPECT_EQ(info.dataNetworkType(), c.type) << c.radio;
    }
}

// Facts given in the device profile when the device is made.
class ProfileDeviceInfoTest : public px::testing::SessionTest {
protected:
    px::testing::TestSessionOptions sessionOptions() const override {
        px::testing::TestSessionOptions o;
        o.profile = Dictionary{
            {"machine", "iPhone9,1"}, {kCarrierName, "China Unicom"}, {kMobileNetworkCode, "01"}, {kOnWiFi, false}};
        return o;
    }
};

TEST_F(ProfileDeviceInfoTest, ProfileGivenAtCreation) {
    DeviceInfo info;
    EXPECT_EQ(info.machine(), String("iPhone9,1"));
    EXPECT_FALSE(info.currentWiFi());
    auto c = TelephonyNetworkInfo::create()->subscriberCellularProvider();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->carrierName(), String("China Unicom"));
    EXPECT_EQ(c->mobileNetworkCode(), String("01"));
    EXPECT_EQ(info.dataNetworkType(), 3);
}
