// The account library's configuration: defaults, the once-only identity setters and the options
// read through their rules.
#include <atomic>

#include <gtest/gtest.h>

#include <px/dispatch/Group.h>
#include <px/dispatch/Queue.h>
#include <px/storage/UserDefaults.h>
#include <px/testing/TestSession.h>

#include "accountlib/Manager/KIRUMainManager.h"

namespace qxw {
namespace {

class KIRUMainManagerTest : public px::testing::SessionTest {
protected:
    std::shared_ptr<KIRUMainManager> m() { return KIRUMainManager::sharedManager(); }
    std::shared_ptr<px::storage::UserDefaults> defaults() { return px::storage::UserDefaults::standardUserDefaults(); }
};

TEST_F(KIRUMainManagerTest, Defaults) {
    auto mm = m();
    EXPECT_EQ(mm, KIRUMainManager::sharedManager());
    EXPECT_EQ(mm->environmentType(), 1);
    EXPECT_TRUE(mm->tpl().isNil());
    EXPECT_EQ(mm->version(), "6.15.10");
    EXPECT_EQ(mm->voiceProductId(), "2048");
    EXPECT_TRUE(mm->showRegLink());
    EXPECT_TRUE(mm->isOauthForceLogin());
    EXPECT_TRUE(mm->quickCallbackAfterExecuteBind());
    EXPECT_TRUE(mm->onePasswordEnabled());
    EXPECT_TRUE(mm->cacheEnabled());
    EXPECT_EQ(mm->loginShareMode(), 2);
    EXPECT_EQ(mm->shareBindMode(), 0);
    EXPECT_EQ(mm->naH5SyncStrategy(), 0u);
    EXPECT_FALSE(mm->webNavigationBarHidden());
    EXPECT_FALSE(mm->showIPlayout());
    EXPECT_FALSE(mm->enabledHTTPSOffline());
    EXPECT_FALSE(mm->handleBindMobileConflict());
    EXPECT_TRUE(mm->appkey().isNil());
    EXPECT_EQ(mm->optionList()->count(), 0u);
    EXPECT_EQ(mm->syncPageQueue()->label(), "com.tulvan.kiru.page.cache");
    // The build's default device-id key (a setting) until the host sets one.
    EXPECT_EQ(mm->deviceIdEncryptKey().length(), 18u);
    mm->setDeviceIdEncryptKey("host key");
    EXPECT_EQ(mm->deviceIdEncryptKey(), "host key");
    EXPECT_EQ(mm->packageSign().length(), 5u);
}

TEST_F(KIRUMainManagerTest, IdentityIsSetOncePerLaunch) {
    auto mm = m();
    EXPECT_FALSE(mm->tplOrEnvironmentTypeSetted());
    mm->setEnvironmentType(2);
    EXPECT_TRUE(mm->tplOrEnvironmentTypeSetted());
    mm->setEnvironmentType(3);
    EXPECT_EQ(mm->environmentType(), 2);
    mm->setTpl("qxwalletsdk");
    mm->setTpl("other");
    EXPECT_EQ(mm->tpl(), "qxwalletsdk");

    // A relaunch starts a new manager with the defaults again.
    ts().relaunch();
    EXPECT_EQ(KIRUMainManager::sharedManager()->environmentType(), 1);
    EXPECT_TRUE(KIRUMainManager::sharedManager()->tpl().isNil());
}

TEST_F(KIRUMainManagerTest, ConcurrentSettersRunOnce) {
    auto mm = m();
    auto group = px::dispatch::Group::create();
    std::atomic<int> done{0};
    for (int i = 0; i < 8; ++i)
        group->async(px::dispatch::Queue::global(), [mm, i, &done] {
            mm->setTpl(px::String("tpl") + px::String(std::to_string(i)));
            mm->setEnvironmentType(2 + i % 2);
            ++done;
        });
    ASSERT_TRUE(runUntil([&] { return done.load() == 8; }));
    EXPECT_TRUE(mm->tpl().hasPrefix("tpl"));
    const int env = mm->environmentType();
    EXPECT_TRUE(env == 2 || env == 3);
    mm->setEnvironmentType(7);
    EXPECT_EQ(mm->environmentType(), env);
}

TEST_F(KIRUMainManagerTest, AppNamePrefersTheDisplayName) {
    auto mm = m();
    mm->setAppName("Host Set");
    EXPECT_EQ(mm->appName(), "Test Host");
}

class KIRUMainManagerNoDisplayNameTest : public KIRUMainManagerTest {
    px::testing::TestSessionOptions sessionOptions() const override {
        px::testing::TestSessionOptions o;
        o.info = px::testing::TestSession::defaultInfo();
        o.info.setObjectForKey(px::Value(), px::system::kInfoDisplayName);
        return o;
    }
};

TEST_F(KIRUMainManagerNoDisplayNameTest, AppNameFallsBackToTheValueSet) {
    EXPECT_EQ(m()->appName(), "");
    m()->setAppName("Host Set");
    EXPECT_EQ(m()->appName(), "Host Set");
}

TEST_F(KIRUMainManagerTest, PresetPhoneNumber) {
    const struct {
        const char* in;
        bool kept;
    } cases[] = {
        {"13800138000", true}, {"  13800138000 \n", true}, {"23800138000", false},
        {"1380013800", false}, {"138001380000", false},    {"1380013800a", false},
        {"", false},           {"1 3800138000", false},
    };
    for (const auto& c : cases) {
        m()->setInputPlaceholderPhoneNumber(c.in);
        if (c.kept) EXPECT_EQ(m()->inputPlaceholderPhoneNumber(), c.in) << c.in;
        else EXPECT_TRUE(m()->inputPlaceholderPhoneNumber().isNil()) << c.in;
    }
    m()->setInputPlaceholderPhoneNumber(px::String());
    EXPECT_TRUE(m()->inputPlaceholderPhoneNumber().isNil());
}

TEST_F(KIRUMainManagerTest, LoginOptions) {
    auto mm = m();
    mm->addLoginOption(0);
    mm->addLoginOption(10);
    mm->addLoginOption(11);
    mm->addLoginOption(-1);
    mm->addLoginOption(4);
    ASSERT_EQ(mm->optionList()->count(), 3u);
    EXPECT_EQ(mm->optionList()->objectAtIndex(0).string(), "tsina");
    EXPECT_EQ(mm->optionList()->objectAtIndex(1).string(), "brenkal");
    EXPECT_EQ(mm->optionList()->objectAtIndex(2).string(), "qr_app_login");
    auto before = mm->optionList();
    mm->clearLoginOptions();
    EXPECT_EQ(mm->optionList()->count(), 0u);
    EXPECT_NE(mm->optionList(), before);
    EXPECT_EQ(mm->optionTypeList()->count(), 11u);
}

TEST_F(KIRUMainManagerTest, ValuesReadFromStoredServerState) {
    auto mm = m();
    defaults()->setObjectForKey(px::Dictionary{{"cache", px::Dictionary{{"enabled", false}}}}, "kiru_cache_status");
    mm->setCacheEnabled(true);
    EXPECT_FALSE(mm->cacheEnabled());
    defaults()->setObjectForKey(px::Dictionary{{"cache", px::Dictionary{{"enabled", "1"}}}}, "kiru_cache_status");
    EXPECT_TRUE(mm->cacheEnabled());

    EXPECT_TRUE(mm->getCookiesAuthorizedDomainList().isNil());
    defaults()->setObjectForKey(px::Array{".acct.sandbox.test"}, "kiru_cookies_authorized_domains");
    EXPECT_EQ(mm->getCookiesAuthorizedDomainList().array().count(), 1u);

    defaults()->setObjectForKey("10690001", "kiru_fast_reg_sms_num");
    EXPECT_EQ(mm->fastRegSMSChannel(), "10690001");
    defaults()->setObjectForKey("other", "kiru_fast_reg_sms_num");
    EXPECT_EQ(mm->fastRegSMSChannel(), "10690001");  // kept once read
    mm->setFastRegSMSChannel("555");
    EXPECT_EQ(mm->fastRegSMSChannel(), "555");
}

TEST_F(KIRUMainManagerTest, FastRegChannelFallsBackToTheBuildGateway) {
    EXPECT_FALSE(m()->fastRegSMSChannel().isEmpty());
}

TEST_F(KIRUMainManagerTest, SilentShareOnUpgradeRunsOncePerVersion) {
    auto mm = m();
    const px::String key10 = "KIRU_Run_Once_Each_Version_Key1.0";
    defaults()->setObjectForKey("stale", "KIRU_Run_Once_Each_Version_Key0.9");
    defaults()->setObjectForKey("KIRU_Run_Once_Each_Version_Key0.9", "KIRU_Run_Once_Previous_Version_Key");
    defaults()->setBoolForKey(true, "kiru_select_share_model_on_key");

    mm->setSilentShareOnUpgrade(true);
    EXPECT_TRUE(mm->silentShareOnUpgrade());
    EXPECT_TRUE(defaults()->boolForKey(key10));
    EXPECT_TRUE(defaults()->objectForKey("KIRU_Run_Once_Each_Version_Key0.9").isNil());
    EXPECT_EQ(defaults()->stringForKey("KIRU_Run_Once_Previous_Version_Key"), key10);
    EXPECT_FALSE(defaults()->boolForKey("kiru_select_share_model_on_key"));

    // Already run for this version: the choice stays.
    defaults()->setBoolForKey(true, "kiru_select_share_model_on_key");
    mm->setSilentShareOnUpgrade(true);
    EXPECT_TRUE(defaults()->boolForKey("kiru_select_share_model_on_key"));

    mm->resetSilentShareLogin();
    EXPECT_FALSE(defaults()->boolForKey("kiru_select_share_model_on_key"));
}

TEST_F(KIRUMainManagerTest, SilentShareOffOnlyMarksTheVersion) {
    defaults()->setBoolForKey(true, "kiru_select_share_model_on_key");
    m()->setSilentShareOnUpgrade(false);
    EXPECT_TRUE(defaults()->boolForKey("KIRU_Run_Once_Each_Version_Key1.0"));
    EXPECT_TRUE(defaults()->boolForKey("kiru_select_share_model_on_key"));
    EXPECT_TRUE(defaults()->objectForKey("KIRU_Run_Once_Previous_Version_Key").isNil());
}

}  // namespace
}  // namespace qxw
