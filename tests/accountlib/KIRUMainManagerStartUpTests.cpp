// The manager's start-up: the configuration sync a second after the tpl and the environment are
// both known, the once-per-installation upgrades and the test environments' version check.
#include <string>

#include <gtest/gtest.h>

#include <px/net/HostMap.h>
#include <px/storage/UserDefaults.h>
#include <px/testing/UiDriver.h>

#include "AccountConfigSupport.h"
#include "accountlib/Cookie/KIRUCookieManager.h"
#include "accountlib/Manager/KIRUMainManager.h"

namespace qxw {
namespace {

std::shared_ptr<px::storage::UserDefaults> defaults() { return px::storage::UserDefaults::standardUserDefaults(); }

class KIRUMainManagerStartUpTest : public testsupport::AccountConfigTest {
protected:
    void mapTestHosts() {
        const px::String to = px::String("127.0.0.1:") + px::String(std::to_string(server().port()));
        ASSERT_TRUE(px::net::HostMap::shared()->applyConfiguration(
            px::Dictionary{{"passport-rd.acct.sandbox.test:443", to}, {"passport-qa.acct.sandbox.test:443", to}}));
    }
    long versionChecks() {
        long n = 0;
        for (const px::String& line : configRoutes().log()) n += line.hasSuffix("/export/mobilesdk/update.txt");
        return n;
    }
};

TEST_F(KIRUMainManagerStartUpTest, TheSyncFollowsTheSecondSettingByASecond) {
    auto manager = KIRUMainManager::sharedManager();
    manager->setTpl("qxwalletsdk");
    fastForward(5);
    EXPECT_EQ(configRoutes().configRequests(), 0);
    manager->setEnvironmentType(1);
    fastForward(0.9);
    EXPECT_EQ(configRoutes().configRequests(), 0);
    fastForward(0.2);
    // Then the stoken upgrade runs once, with or without an account.
    ASSERT_TRUE(runUntil([] { return defaults()->stringForKey("kiru_stoken_upgraded") == "true"; }, 60));
    EXPECT_EQ(configRoutes().configRequests(), 1);
    EXPECT_FALSE(defaults()->dictionaryForKey("kiru_cache_status").isNil());
    // Later settings are ignored and schedule nothing more.
    manager->setTpl("other");
    manager->setEnvironmentType(3);
    fastForward(3);
    EXPECT_EQ(manager->tpl(), "qxwalletsdk");
    EXPECT_EQ(manager->environmentType(), 1);
    EXPECT_EQ(configRoutes().configRequests(), 1);
}

TEST_F(KIRUMainManagerStartUpTest, TheHostsSyncCallAnswersWhenTheScheduledSyncEnds) {
    auto manager = KIRUMainManager::sharedManager();
    manager->setTpl("qxwalletsdk");
    manager->setEnvironmentType(1);
    int waited = 0;
    manager->syncCacheOnCompletionError([&] { ++waited; }, [&] { waited += 100; });
    fastForward(0.5);
    EXPECT_EQ(waited, 0);
    ASSERT_TRUE(runUntil([&] { return waited > 0; }, 60));
    EXPECT_EQ(waited, 1);
    // It joined the scheduled sync: one request only.
    EXPECT_EQ(configRoutes().configRequests(), 1);

    // With none scheduled any more, a call runs one of its own.
    int completions = 0, errors = 0;
    manager->syncCacheOnCompletionError([&] { ++completions; }, [&] { ++errors; });
    ASSERT_TRUE(runUntil([&] { return completions + errors > 0; }, 60));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(configRoutes().configRequests(), 2);
    configRoutes().setConfigFault(sandbox::AccountConfigRoutes::ConfigFault::CaptivePortal, 1);
    manager->syncCacheOnCompletionError([&] { ++completions; }, [&] { ++errors; });
    ASSERT_TRUE(runUntil([&] { return completions + errors > 1; }, 60));
    EXPECT_EQ(errors, 1);
}

TEST_F(KIRUMainManagerStartUpTest, ATestEnvironmentChecksThePublishedVersionOnce) {
    mapTestHosts();
    configRoutes().setPublishedVersion("6.16");
    auto manager = KIRUMainManager::sharedManager();
    manager->setEnvironmentType(2);
    manager->setEnvironmentType(3);
    EXPECT_EQ(manager->environmentType(), 2);
    ASSERT_TRUE(runUntil([] { return px::testing::UiDriver::isAlertShown(); }, 30));
    EXPECT_EQ(px::testing::UiDriver::alertTitle(), "检测到Passport SDK新版本6.16");
    EXPECT_TRUE(px::testing::UiDriver::alertMessage().isEmpty());
    EXPECT_EQ(px::testing::UiDriver::alertButtonTitles(), std::vector<px::String>{"知道了"});
    EXPECT_TRUE(px::testing::UiDriver::answerAlert("知道了"));
    EXPECT_EQ(versionChecks(), 1);
    EXPECT_EQ(configRoutes().log().front(), "GET passport-rd.acct.sandbox.test /export/mobilesdk/update.txt");
}

TEST_F(KIRUMainManagerStartUpTest, OnlineAndOlderVersionsShowNothing) {
    mapTestHosts();
    configRoutes().setPublishedVersion("6.15");
    KIRUMainManager::sharedManager()->setEnvironmentType(3);
    ASSERT_TRUE(runUntil([&] { return versionChecks() == 1; }, 30));
    drain();
    EXPECT_FALSE(px::testing::UiDriver::isAlertShown());

    struct Case {
        const char* published;
        bool newer;
    };
    for (const Case& c : {Case{"6.16", true}, Case{"7.0", true}, Case{"6.15", false}, Case{"6.9", false},
                          Case{"5.20", false}, Case{"6.15.11", false}, Case{"7", true}, Case{"", false}})
        EXPECT_EQ(KIRUMainManager::isPublishedVersionNewer(c.published, "6.15.10"), c.newer) << c.published;
}

// The session cookie ends with the launch: each launch puts the stored account's session in.
TEST_F(KIRUMainManagerStartUpTest, EveryLaunchPutsTheStoredSessionIntoTheSessionCookie) {
    defaults()->setObjectForKey(px::Dictionary{{"uid", "1"}, {"displayname", "alice"}, {"qxuss", "QALICE"}},
                                "kiru_current_login_model_key");
    KIRUMainManager::sharedManager()->setTpl("qxwalletsdk");
    EXPECT_EQ(KIRUCookieManager::getQxussFromCookie(), "QALICE");
    EXPECT_EQ(defaults()->stringForKey("kiru_cookie_flag_upgraded"), "true");

    relaunch();
    connectToServer();
    defaults()->setObjectForKey(px::Dictionary{{"uid", "2"}, {"displayname", "bob"}, {"qxuss", "QBOB"}},
                                "kiru_current_login_model_key");
    EXPECT_TRUE(KIRUCookieManager::getQxussFromCookie().isNil());  // not kept past the launch
    KIRUMainManager::sharedManager()->setTpl("qxwalletsdk");
    EXPECT_EQ(KIRUCookieManager::getQxussFromCookie(), "QBOB");
}

}  // namespace
}  // namespace qxw
