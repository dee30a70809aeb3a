// Server-pushed login parameters and the effective values made of them.
#include <gtest/gtest.h>

#include <px/storage/UserDefaults.h>
#include <px/testing/TestSession.h>

#include "accountlib/Login/KIRULoginParamManager.h"
#include "accountlib/Manager/KIRUMainManager.h"

namespace qxw {
namespace {

class KIRULoginParamManagerTest : public px::testing::SessionTest {
protected:
    std::shared_ptr<KIRULoginParamManager> p() { return KIRULoginParamManager::sharedInstance(); }
};

TEST_F(KIRULoginParamManagerTest, ShareStrategy) {
    const struct {
        const char* specific;
        const char* global;
        long expected;
    } cases[] = {
        {"silent", "disabled", 2}, {"other", "choice", 3}, {nullptr, "disabled", 0},
        {"choice", nullptr, 3},    {"x", "y", 2},          {nullptr, nullptr, 2},
    };
    for (const auto& c : cases) {
        p()->setSpecificShareStrategy(c.specific ? px::String(c.specific) : px::String());
        p()->setGlobalShareStrategy(c.global ? px::String(c.global) : px::String());
        EXPECT_EQ(p()->shareStrategy(), c.expected)
            << (c.specific ? c.specific : "-") << "/" << (c.global ? c.global : "-");
    }
    p()->setSpecificShareStrategy({});
    p()->setGlobalShareStrategy({});
    KIRUMainManager::sharedManager()->setLoginShareMode(5);
    EXPECT_EQ(p()->shareStrategy(), 5);
    p()->setSpecificShareStrategy("silent");
    KIRUMainManager::sharedManager()->setQuickUserSignUp(true);
    EXPECT_EQ(p()->shareStrategy(), 0);
}

TEST_F(KIRULoginParamManagerTest, LimitsAndHttps) {
    EXPECT_EQ(p()->minPtokenlength(), 15);
    EXPECT_EQ(p()->maxPStokenListCount(), 50);
    p()->setMinPtokenLengthString("not a number");
    EXPECT_EQ(p()->minPtokenlength(), 0);
    p()->setMinPtokenLengthString("20");
    EXPECT_EQ(p()->minPtokenlength(), 20);
    p()->setMaxPStokenListCountString("");
    EXPECT_EQ(p()->maxPStokenListCount(), 50);
    p()->setMaxPStokenListCountString("8");
    EXPECT_EQ(p()->maxPStokenListCount(), 8);
    for (const char* s : {"false", "FALSE", "true"}) {
        p()->setHttpsEnabledString(s);
        EXPECT_TRUE(p()->httpsEnabled()) << s;
    }
    KIRUMainManager::sharedManager()->setEnvironmentType(3);
    EXPECT_TRUE(p()->httpsEnabled());
}

TEST_F(KIRULoginParamManagerTest, PreFetchListIsStoredSealed) {
    p()->setPreFetchTPLList(px::Array{"tplA", "tplB"});
    const px::Value stored =
        px::storage::UserDefaults::standardUserDefaults()->objectForKey("kiru_pre_fetch_tpl_list_key");
    ASSERT_TRUE(stored.isData());
    EXPECT_EQ(stored.data().toStdString().find("tplA"), std::string::npos);
    ts().relaunch();
    EXPECT_EQ(KIRULoginParamManager::sharedInstance()->preFetchTPLList().count(), 2u);
    EXPECT_EQ(KIRULoginParamManager::sharedInstance()->preFetchTPLList()[1].string(), "tplB");
    KIRULoginParamManager::sharedInstance()->setPreFetchTPLList(px::Array{});
    ts().relaunch();
    EXPECT_TRUE(KIRULoginParamManager::sharedInstance()->preFetchTPLList().isEmpty());
    EXPECT_EQ(KIRULoginParamManager::sharedInstance()->prioritySilentLoginTPLs().count(), 7u);
}

}  // namespace
}  // namespace qxw
