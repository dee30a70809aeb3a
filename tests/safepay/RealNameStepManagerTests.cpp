// The real-name step manager's decisions, one row per transition: from the user's state and the
// server's step configuration to the next screen or the one answer to the host. Each row runs in
// a live flow over the host's screen against the sandbox.
#include "RealNameFlowTestSupport.h"

#include <px/base/Json.h>

#include "safepay/UI/Controllers/CardElements/QXWalletCardElementsViewController.h"

using namespace qxw;
using px::String;
using UiDriver = px::testing::UiDriver;

namespace {

enum class Step { First, AfterStep1, AfterStep2, Skip2, Skip3 };

struct Row {
    const char* name;
    Step step;
    const char* user;    // the auth user-info content
    const char* screen;  // the class in front afterwards (nil: the flow ended)
    int32_t resultType;  // for the result screen
    int code;            // the host's answer (-1: none yet)
    const char* answer;  // an alert button to answer first (nil: no alert expected)
};

class RealNameStepTest : public testsupport::RealNameFlowTest {
protected:
    static String user(const char* fields) { return String("{") + fields + "}"; }
};

}  // namespace

TEST_F(RealNameStepTest, EachTransitionOfTheSteps) {
    const Row rows[] = {
        {"no payment password: step 1 even when the photos passed", Step::First,
         "\"has_mobile_pwd\": \"0\", \"auth_idcard_state\": \"4\"", "QXWalletIDAuthViewController", 0, -1, nullptr},
        {"review failed: its result page", Step::First, "\"has_mobile_pwd\": \"1\", \"auth_idcard_state\": \"3\"",
         "QXWalletRealNameResultViewController", 3, -1, nullptr},
        {"pre-pass process: the final page", Step::First,
         "\"has_mobile_pwd\": \"1\", \"auth_idcard_state\": \"3\", \"pre_pass_info\": {\"process_type\": 1}",
         "QXWalletRealNameResultViewController", 20, -1, nullptr},
        {"in review without the result page: done", Step::First,
         "\"has_mobile_pwd\": \"1\", \"auth_idcard_state\": \"2\", \"pre_pass_info\": {\"show_step4\": false}", nullptr,
         0, 0, nullptr},
        {"name and number due", Step::First,
         "\"has_mobile_pwd\": \"1\", \"auth_idcard_state\": \"1\", \"auth_state\": \"2\"",
         "QXWalletIDAuthViewController", 0, -1, nullptr},
        {"card due", Step::First,
         "\"has_mobile_pwd\": \"1\", \"auth_idcard_state\": \"1\", \"auth_state\": \"3\", \"pre_pass_info\": "
         "{\"last_step\": \"3\", \"step_cfg\": {\"step2\": {}, \"step3\": {}}}",
         "QXWalletCardElementsViewController", 0, -1, nullptr},
        {"photos due", Step::First,
         "\"has_mobile_pwd\": \"1\", \"auth_idcard_state\": \"1\", \"auth_state\": \"4\", \"pre_pass_info\": "
         "{\"last_step\": \"3\", \"step_cfg\": {\"step3\": {}}}",
         "QXWalletRealNameResultViewController", 16, -1, nullptr},
        {"photos due without a review state", Step::First,
         "\"has_mobile_pwd\": \"1\", \"auth_state\": \"4\", \"pre_pass_info\": {\"last_step\": \"3\", \"step_cfg\": "
         "{\"step3\": {}}}",
         "QXWalletRealNameResultViewController", 16, -1, nullptr},
        {"a state with no step: a failure, once", Step::First, "\"has_mobile_pwd\": \"1\", \"auth_state\": \"1\"",
         nullptr, 0, 1, nullptr},
        {"only step 1: done after it", Step::AfterStep1,
         "\"pre_pass_info\": {\"last_step\": \"1\", \"show_step4\": false}", nullptr, 0, 0, nullptr},
        {"only step 1 with the result page", Step::AfterStep1,
         "\"auth_idcard_state\": \"4\", \"pre_pass_info\": {\"last_step\": \"1\"}",
         "QXWalletRealNameResultViewController", 4, -1, nullptr},
        {"card step at state 4 is never entered", Step::AfterStep1,
         "\"auth_state\": \"4\", \"pre_pass_info\": {\"last_step\": \"2\", \"step_cfg\": {\"step2\": {}}}", nullptr, 0,
         1, nullptr},
        {"no card step: the photos' introduction", Step::AfterStep1,
         "\"pre_pass_info\": {\"last_step\": \"3\", \"step_cfg\": {\"step2\": {\"is_exist\": \"0\"}, \"step3\": {}}}",
         "QXWalletRealNameResultViewController", 16, -1, nullptr},
        {"card step after step 1", Step::AfterStep1,
         "\"auth_state\": \"3\", \"pre_pass_info\": {\"last_step\": \"3\", \"step_cfg\": {\"step2\": {}, \"step3\": "
         "{}}}",
         "QXWalletCardElementsViewController", 0, -1, nullptr},
        {"card step with bound cards: the list to pick one", Step::AfterStep1,
         "\"auth_state\": \"3\", \"bind_card_list\": [{\"bank_name\": \"沙箱银行\", \"account_no\": \"1234\", "
         "\"card_available\": \"1\"}], \"pre_pass_info\": {\"last_step\": \"3\", \"step_cfg\": {\"step2\": {}, "
         "\"step3\": {}}}",
         "QXWalletCardListViewController", 0, -1, nullptr},
        {"card done, nothing more", Step::AfterStep2,
         "\"pre_pass_info\": {\"last_step\": \"2\", \"show_step4\": false}", nullptr, 0, 0, nullptr},
        {"card done: the photos", Step::AfterStep2,
         "\"pre_pass_info\": {\"last_step\": \"3\", \"step_cfg\": {\"step2\": {}, \"step3\": {}}}",
         "QXWalletRealNameResultViewController", 16, -1, nullptr},
        {"photos skipped without the result page", Step::Skip3, "\"pre_pass_info\": {\"show_step4\": false}", nullptr,
         0, 0, nullptr},
        {"card skip without tips does nothing", Step::Skip2, "\"pre_pass_info\": {\"last_step\": \"3\"}",
         "QXWalletIDAuthViewController", 0, -1, nullptr},
        {"card skip confirmed", Step::Skip2,
         "\"pre_pass_info\": {\"last_step\": \"3\", \"def_skip_tips\": \"确认跳过？\", \"step_cfg\": {\"step2\": {}, "
         "\"step3\": {}}}",
         "QXWalletRealNameResultViewController", 16, -1, "确认跳过"},
        {"card skip cancelled stays", Step::Skip2,
         "\"pre_pass_info\": {\"last_step\": \"3\", \"def_skip_tips\": \"确认跳过？\", \"step_cfg\": {\"step2\": {}, "
         "\"step3\": {}}}",
         "QXWalletIDAuthViewController", 0, -1, "继续设置"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        codes.clear();
        start(kDaveToken);
        ASSERT_TRUE(waitFor<QXWalletIDAuthViewController>());
        auto model = QXWalletAuthUserModel::qxwt_modelWithDictionary(
            px::JSONSerialization::JSONObjectWithString(user(row.user)));
        ASSERT_TRUE(model);
        manager()->setCurAuthUserModel(model);
        switch (row.step) {
        case Step::First:
            manager()->popToRootVCWithAnimated(false);
            ts().drain();
            manager()->enterAuthLogic();
            break;
        case Step::AfterStep1:
            manager()->popToRootVCWithAnimated(false);
            ts().drain();
            manager()->tryToEnterStep2();
            break;
        case Step::AfterStep2:
            manager()->confirmBankCardFinished();
            break;
        case Step::Skip2:
            manager()->handleSkipFromStep(2);
            break;
        case Step::Skip3:
            manager()->handleSkipFromStep(3);
            break;
        }
        ts().drain();
        if (row.answer) {
            ASSERT_TRUE(UiDriver::isAlertShown());
            EXPECT_EQ(UiDriver::alertTitle(), String("确认跳过？"));
            ASSERT_TRUE(UiDriver::answerAlert(row.answer));
        } else {
            EXPECT_FALSE(UiDriver::isAlertShown());
        }
        fastForward(1);
        ts().drain();
        if (row.screen) {
            ASSERT_TRUE(top());
            EXPECT_EQ(top()->className(), String(row.screen));
            if (String(row.screen) == String("QXWalletRealNameResultViewController")) {
                EXPECT_EQ(topResultType(), row.resultType);
            }
        }
        if (row.code < 0) {
            EXPECT_TRUE(codes.empty());
        } else {
            EXPECT_EQ(codes, std::vector<int>{row.code});
            EXPECT_EQ(top(), screens.root);
            EXPECT_TRUE(manager()->authInParams().isEmpty());
        }
        manager()->cleanRealNameData();
        manager()->popToRootVCWithAnimated(false);
        screens.nav->popToRootViewControllerAnimated(false);
        ts().drain();
    }
}

TEST_F(RealNameStepTest, ANewEntryAnswersTheRunningFlowFirstAndServiceTypesDefault) {
    start(kDaveToken, px::Dictionary{{"service_type", "5"}, {"from", "host"}});
    ASSERT_TRUE(waitFor<QXWalletIDAuthViewController>());
    EXPECT_EQ(manager()->authInParams()["service_type"].string(), String("5"));
    EXPECT_EQ(manager()->authInParams()["from"].string(), String("host"));
    std::vector<int> second;
    manager()->doPrePasshWithRootVCParamsBlock(
        screens.root, px::Dictionary(),
        [&](int code, const px::ErrorRef&, const px::Value&) { second.push_back(code); });
    EXPECT_EQ(codes, std::vector<int>{2});  // the first flow's host hears it was left
    EXPECT_EQ(manager()->authInParams()["service_type"].string(), String("9"));
    ts().drain();
    manager()->leaveRealNameAuthErrorSenderIsExitNavPopAnimated(0, nullptr, px::Value(), true, false);
    manager()->leaveRealNameAuthErrorSenderIsExitNavPopAnimated(0, nullptr, px::Value(), true, false);
    EXPECT_EQ(second, std::vector<int>{0});
    EXPECT_EQ(codes, std::vector<int>{2});
}

TEST_F(RealNameStepTest, AnUnknownUserEndsWithTheQueryFailure) {
    start("sandbox-login-nobody");
    ASSERT_TRUE(runUntil([&] { return !codes.empty(); }, 30));
    EXPECT_EQ(codes, std::vector<int>{9999});
    ASSERT_TRUE(errors.back());
    EXPECT_FALSE(errors.back()->domain().isEmpty());
    EXPECT_TRUE(UiDriver::findByText(errors.back()->domain()));
}
