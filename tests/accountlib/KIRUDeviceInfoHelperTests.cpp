// The device fingerprint, as the sandbox's own decoder opens it, and its small companions.
#include <gtest/gtest.h>

#include <px/base/Json.h>
#include <px/crypto/Digest.h>
#include <px/device/Location.h>
#include <px/storage/FileManager.h>

#include "AccountLoginTestSupport.h"
#include "accountlib/Device/KIRUDeviceInfoHelper.h"
#include "accountlib/Device/KIRULocationHelper.h"
#include "accountlib/Device/KiruUIDManager.h"
#include "accountlib/Login/KIRULoginParamManager.h"
#include "accountlib/Network/KIRUHTTPService.h"
#include "accountlib/Network/KIRUInterfaceFactory.h"

namespace qxw {
namespace {

class KIRUDeviceInfoHelperTest : public testsupport::AccountLoginTest {
protected:
    // Sends a signed request carrying `di` and answers the plain text the sandbox read from it.
    px::String sentDeviceInfo(const px::String& di) {
        bool done = false;
        KIRUHTTPService::sharedInstance()->postWithInterfaceParamsSuccessFailure(
            KIRUInterfaceFactory::factory()->getUinfoUrl(), px::Dictionary{{"qxuss", alice().qxuss()}, {"di", di}},
            [&](const px::Dictionary&) { done = true; }, [&](const px::ErrorRef&) { done = true; });
        EXPECT_TRUE(runUntil([&] { return done; }, 30));
        return loginRoutes().lastDeviceInfo("/v2/kiru/center/getuinfo");
    }
};

TEST_F(KIRUDeviceInfoHelperTest, TheServerOpensTheFingerprint) {
    const px::String first = KIRUDeviceInfoHelper::deviceInfoStringWithInterface("/v2/kiru/center/getuinfo");
    const px::String second = KIRUDeviceInfoHelper::deviceInfoStringWithInterface("/v2/kiru/center/getuinfo");
    // Same second: the vectors share the 10 time digits (and the IV code "027").
    EXPECT_EQ(first.substringWithRange({2, 13}), second.substringWithRange({2, 13}));
    EXPECT_EQ(first.substringWithRange({12, 4}), "0270");

    const px::String plain = sentDeviceInfo(second);
    ASSERT_FALSE(plain.isNil()) << "the check or the cipher did not read";
    const auto fields = plain.componentsSeparatedByString(px::String::fromCodePoint(1));
    ASSERT_EQ(fields.size(), 31u);
    EXPECT_EQ(fields[0], "com.tulvan.testhost");
    EXPECT_EQ(fields[2], "6.15.10");
    EXPECT_EQ(fields[5], "ios");
    EXPECT_EQ(fields[7], "qxwalletsdk");
    EXPECT_EQ(fields[10], "/v2/kiru/center/getuinfo");
    EXPECT_EQ(fields[14], "false");
    EXPECT_EQ(fields[16], "");  // imei
    // Each value built counts one use.
    const px::String firstUses = sentDeviceInfo(first).componentsSeparatedByString(px::String::fromCodePoint(1))[11];
    EXPECT_EQ(fields[11].longLongValue(), firstUses.longLongValue() + 1);
}

TEST_F(KIRUDeviceInfoHelperTest, PaddingAndIVForm) {
    const px::Data exact = KIRUDeviceInfoHelper::paddingBlock(px::Data::fromString(std::string(32, 'a')));
    EXPECT_EQ(exact.length(), 32u);
    const px::Data padded = KIRUDeviceInfoHelper::paddingBlock(px::Data::fromString(std::string(33, 'a')));
    EXPECT_EQ(padded.toStdString(), std::string(33, 'a') + std::string(15, ' '));
    const px::String iv = KIRUDeviceInfoHelper::generateIV();
    ASSERT_EQ(iv.length(), 16u);
    char time[16];
    std::snprintf(time, sizeof time, "%lld", (long long)px::Date::now().timeIntervalSince1970());
    EXPECT_EQ(iv.substringWithRange({2, 10}), time);
}

TEST_F(KIRUDeviceInfoHelperTest, CpuNames) {
    EXPECT_EQ(KIRUDeviceInfoHelper::cpuName(0x100000C, 1), "arm64v8");
    EXPECT_EQ(KIRUDeviceInfoHelper::cpuName(0x100000C, 2), "arm64");
    EXPECT_EQ(KIRUDeviceInfoHelper::cpuName(12, 9), "armv7");
    EXPECT_EQ(KIRUDeviceInfoHelper::cpuName(12, 40), "arm");
    EXPECT_EQ(KIRUDeviceInfoHelper::cpuName(0x1000007, 8), "x86_64h");
    EXPECT_EQ(KIRUDeviceInfoHelper::cpuName(99, 0), "");
}

TEST_F(KIRUDeviceInfoHelperTest, TheCookieVariantFollowsTheServersKeys) {
    auto params = KIRULoginParamManager::sharedInstance();
    params->setLoginCookieDeviceInfoKeys({});
    EXPECT_EQ(KIRUDeviceInfoHelper::deviceInfoStringForCookie(), "");

    params->setLoginCookieDeviceInfoKeys(px::Array{"SystemType", "tpl", "nosuchkey"});
    const px::String json = sentDeviceInfo(KIRUDeviceInfoHelper::deviceInfoStringForCookie());
    EXPECT_EQ(px::JSONSerialization::JSONObjectWithString(json),
              px::Value(px::Dictionary{{"SystemType", "ios"}, {"tpl", "qxwalletsdk"}}));

    // With "di" the value is the login page's fingerprint.
    params->setLoginCookieDeviceInfoKeys(px::Array{"di", "tpl"});
    const auto fields = sentDeviceInfo(KIRUDeviceInfoHelper::deviceInfoStringForCookie())
                            .componentsSeparatedByString(px::String::fromCodePoint(1));
    ASSERT_EQ(fields.size(), 31u);
    EXPECT_EQ(fields[10], "/passport/login");
}

TEST_F(KIRUDeviceInfoHelperTest, TheUIDIsMadeOnceAndKept) {
    const px::String path = px::storage::FileManager::libraryPath() + "/kiru/uid.dat";
    EXPECT_FALSE(px::storage::FileManager::defaultManager()->fileExistsAtPath(path));
    const px::String uid = KiruUIDManager::sharedInstance()->readUIDValue();
    EXPECT_EQ(uid.length(), 32u);
    EXPECT_TRUE(px::storage::FileManager::defaultManager()->fileExistsAtPath(path));
    // The placeholder address every app sees names no device.
    EXPECT_NE(uid, px::crypto::md5Hex("020000000000"));
    relaunchApp();
    EXPECT_EQ(KiruUIDManager::sharedInstance()->readUIDValue(), uid);
}

TEST_F(KIRUDeviceInfoHelperTest, AStaleLocationIsNotUsed) {
    auto helper = KIRULocationHelper::sharedInstance();
    helper->setCacheLocation(
        px::device::Location::create(39.9, 116.4, 0, 100, px::Date::dateWithTimeIntervalSinceNow(-3601)));
    EXPECT_FALSE(KIRULocationHelper::isLocationTimestampAvailable(helper->cacheLocation()));
    helper->setCacheLocation(
        px::device::Location::create(39.9, 116.4, 0, 100, px::Date::dateWithTimeIntervalSinceNow(-60)));
    EXPECT_EQ(helper->locationStringForDeviceInfo(), "116.4,39.9");
}

}  // namespace
}  // namespace qxw
