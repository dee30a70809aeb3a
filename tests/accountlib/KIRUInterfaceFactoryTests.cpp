// The account server's interface table per environment.
#include <gtest/gtest.h>

#include <px/testing/TestSession.h>

#include "accountlib/Login/KIRULoginParamManager.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Network/KIRUInterfaceFactory.h"

namespace qxw {
namespace {

class KIRUInterfaceFactoryTest : public px::testing::SessionTest {};

TEST_F(KIRUInterfaceFactoryTest, OnlineTableIsHttpsOnTheSettingsHosts) {
    auto t = KIRUInterfaceFactory::factory();
    EXPECT_EQ(t->reloginUrl(), "https://passport.acct.sandbox.test/v2/kiru/login");
    EXPECT_EQ(t->qrcodeLoginApp2PcUrl(), "https://passport.acct.sandbox.test/v2/kiru/qrlogin?lp=pc");
    EXPECT_EQ(t->accountNormalizationUrl(),
              "https://mobile-login.acct.sandbox.test/v2/"
              "?bindingaccount&showtype=phone&device=wap&adapter=apps&clientfrom=native");
    EXPECT_EQ(t->deviceIdRegUrl(), "https://openapi.acct.sandbox.test/nimbid/device/reg");
    EXPECT_EQ(t->getHistoricalAvatarUrl(), "https://portrait.acct.sandbox.test/sys/history");
    EXPECT_EQ(t->sinaSSOLoginUrl(), "https://passport.acct.sandbox.test/falcora/account/ssologin");
    EXPECT_EQ(t->bindTelephoneUrl(), "https://passport.acct.sandbox.test");
    EXPECT_TRUE(t->qrCodeLoginInterface().isNil());
    EXPECT_TRUE(t->forgetPwdUrl().isNil());
    EXPECT_EQ(KIRUInterfaceFactory::getStokenURLString(), "https://passport.acct.sandbox.test/v3/login/api/auth/");
    EXPECT_EQ(KIRUInterfaceFactory::enhancedReloginURLString(),
              "https://passport.acct.sandbox.test/v5/login/kiru/relogin");

    // The server's https switch reading "false" changes nothing: every URL stays https.
    KIRULoginParamManager::sharedInstance()->setHttpsEnabledString("false");
    EXPECT_NE(KIRUInterfaceFactory::factory(), t);
    EXPECT_EQ(KIRUInterfaceFactory::factory()->reloginUrl(), "https://passport.acct.sandbox.test/v2/kiru/login");
    EXPECT_EQ(KIRUInterfaceFactory::getPassportDomain(), "https://passport.acct.sandbox.test");
}

TEST_F(KIRUInterfaceFactoryTest, TestEnvironmentTable) {
    auto before = KIRUInterfaceFactory::factory();
    KIRUMainManager::sharedManager()->setEnvironmentType(2);
    auto t = KIRUInterfaceFactory::factory();
    EXPECT_NE(t, before);
    EXPECT_EQ(t->reloginUrl(), "https://passport-rd.acct.sandbox.test/v2/kiru/login");
    EXPECT_EQ(t->accountNormalizationUrl(),
              "https://passport-rd.acct.sandbox.test:8000/v2/"
              "?bindingaccount&showtype=phone&device=wap&adapter=apps&clientfrom=native");
    EXPECT_EQ(t->deviceIdInfoUrl(), "https://openapi-rd.acct.sandbox.test:8080/nimbid/device/info");
    EXPECT_EQ(t->setHotAvatarUrl(), "https://passport.acct.sandbox.test/sys/sethotitem");
    EXPECT_EQ(t->sinaSSOLoginUrl(), "https://passport-rd.acct.sandbox.test/falcora/account/ssologin");
    // Offline https cannot be switched off either.
    KIRUMainManager::sharedManager()->setEnabledHTTPSOffline(false);
    EXPECT_TRUE(KIRUInterfaceFactory::factory()->dynamicPassUrl().hasPrefix("https://passport-rd."));
}

TEST_F(KIRUInterfaceFactoryTest, UnknownEnvironment) {
    auto t = KIRUInterfaceFactory::initWithEnvironment(7);
    EXPECT_EQ(t->reloginUrl(), "https://passport.acct.sandbox.test");
    EXPECT_EQ(t->regQuickUrl(), "https://passport.acct.sandbox.test/v2/kiru/reg/quick");
    EXPECT_TRUE(t->sinaSSOLoginUrl().isNil());
    KIRUMainManager::sharedManager()->setEnvironmentType(7);
    EXPECT_TRUE(KIRUInterfaceFactory::getPassportDomain().isNil());
    EXPECT_TRUE(KIRUInterfaceFactory::getStokenURLString().isNil());
    EXPECT_EQ(KIRUInterfaceFactory::factory()->reloginUrl(), "https://passport.acct.sandbox.test");
}

}  // namespace
}  // namespace qxw
