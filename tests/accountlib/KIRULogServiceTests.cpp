// Statistics pings of the account library: one GET of the statistics image per event, with the
// event's fields in the query.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include <px/base/Date.h>

#include "AccountConfigSupport.h"
#include "accountlib/Log/KIRULogService.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Share/KIRULoginShareService.h"

namespace qxw {
namespace {

class KIRULogServiceTest : public testsupport::AccountConfigTest {};

TEST_F(KIRULogServiceTest, NamedPingCarriesTheCommonFields) {
    KIRUMainManager::sharedManager()->setTpl("qxwalletsdk");
    auto log = KIRULogService::sharedInstance();
    // An extra named "name" loses to the event's name; the code is decimal text.
    log->sendLogForNameExtraParams("sslerr_config", px::Dictionary{{"na_err_code", "-9813"}, {"name", "other"}});
    log->sendSSLErrConfigWithErrCode(-9813);
    ASSERT_TRUE(waitForPings(2));
    const auto p = pings();
    for (const auto& ping : p) {
        EXPECT_EQ(ping.at("name"), "sslerr_config");
        EXPECT_EQ(ping.at("na_err_code"), "-9813");
        EXPECT_EQ(ping.at("pid"), "111");
        EXPECT_EQ(ping.at("type"), "1023");
        EXPECT_EQ(ping.at("device"), "ios");
        EXPECT_EQ(ping.at("clientfrom"), "mobilesdk_enhanced");
        EXPECT_EQ(ping.at("tpl"), "qxwalletsdk");
        EXPECT_EQ(ping.at("sdk_version"), "6.15.10");
        EXPECT_EQ(ping.at("app_version"), "1.0");
        EXPECT_EQ(ping.at("cuid"), KIRULoginShareService::sharedInstance()->KIRUUDID().utf8());
        EXPECT_TRUE(ping.count("di"));
        // Whole seconds of the (mock) clock.
        EXPECT_EQ(ping.at("v"), std::to_string(static_cast<long long>(px::Date::now().timeIntervalSince1970())));
    }
    EXPECT_EQ(configRoutes().log().front(), "GET statistics.acct.sandbox.test /v.gif");
}

TEST_F(KIRULogServiceTest, EventNamesOfTheNamedMethods) {
    auto log = KIRULogService::sharedInstance();
    log->sendLogoutLog();
    log->sendNativeOverrideWebLog();
    log->sendSSLErrInterfaceLogWithErrCode(-1202);
    log->sendSSLErrViewLogWithErrCode(-9814);
    log->sendSSLErrDateCancelLog();
    log->sendOnePasswordClickLog();
    ASSERT_TRUE(waitForPings(6));
    std::vector<std::string> names;
    for (const auto& p : pings()) names.push_back(p.at("name"));
    // One serial queue: in the order sent.
    EXPECT_EQ(names, (std::vector<std::string>{"sdk_api_logout", "w2na_na", "sslerr_interface", "sslerr_view",
                                               "sslerr_date_cancel", "sdk_api_onepassword_click"}));
    EXPECT_EQ(pings()[2].at("na_err_code"), "-1202");
    // Without a tpl the field is empty, not missing.
    EXPECT_EQ(pings()[0].at("tpl"), "");
}

TEST_F(KIRULogServiceTest, SilentLoginAndItemPings) {
    auto log = KIRULogService::sharedInstance();
    log->silentLoginLog();
    log->enhancedLogForItem(3);
    log->enhancedLogForItem(8);  // outside the table: nothing
    log->sendLogoutLog();
    ASSERT_TRUE(waitForPings(3));
    const auto p = pings();
    ASSERT_EQ(p.size(), 3u);
    const auto& silent = p[0];
    EXPECT_EQ(silent.at("name"), "silent_login_share");
    EXPECT_EQ(silent.at("login_share_strategy"), "silent");
    // No tpl was set: left out; no "clientfrom" and no "di".
    EXPECT_FALSE(silent.count("tpl"));
    EXPECT_FALSE(silent.count("clientfrom"));
    EXPECT_FALSE(silent.count("di"));
    // Seconds with six decimals.
    const std::string v = silent.at("v");
    ASSERT_NE(v.find('.'), std::string::npos);
    EXPECT_EQ(v.size() - v.find('.') - 1, 6u);
    EXPECT_NEAR(std::stod(v), px::Date::now().timeIntervalSince1970(), 5);

    EXPECT_EQ(p[1].at("name"), "num_slogin_va");
    EXPECT_EQ(p[1].at("clientfrom"), "mobilesdk_enhanced");
    EXPECT_EQ(p[2].at("name"), "sdk_api_logout");
}

TEST_F(KIRULogServiceTest, QueryEncodesKeysAndValuesInOrder) {
    EXPECT_EQ(KIRULogService::queryFromDictionary(px::Dictionary{{"a b", "x&y"}, {"名", "=/"}, {"n", "1"}}),
              "a+b=x%26y&%E5%90%8D=%3D%2F&n=1");
    EXPECT_EQ(KIRULogService::queryFromDictionary(px::Dictionary{}), "");
}

}  // namespace
}  // namespace qxw
