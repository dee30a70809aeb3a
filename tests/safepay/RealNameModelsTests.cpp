// The real-name models as the auth user-info answer fills them: the step configuration's
// correction rules, the step count of the step bar, and the sandbox's ID-number check digit.
#include <gtest/gtest.h>
#include <px/base/Json.h>

#include <sandbox/RealNameRoutes.h>
#include "safepay/RealNameAuth/Model/QXWalletAuthUserModel.h"
#include "safepay/RealNameAuth/RealNameAuthClasses.h"

using namespace qxw;
using px::String;
using px::Value;

namespace {

class RealNameModelsTest : public ::testing::Test {
protected:
    void SetUp() override { registerRealNameAuthClasses(); }
    static QXWalletAuthUserModelRef parse(const char* json) {
        return QXWalletAuthUserModel::qxwt_modelWithDictionary(px::JSONSerialization::JSONObjectWithString(json));
    }
};

}  // namespace

TEST_F(RealNameModelsTest, LastStepTextsOutsideOneToThreeReadAsThree) {
    const struct {
        const char* value;
        uint64_t expected;
    } cases[] = {{"\"0\"", 3}, {"\"-2\"", 3}, {"\"7\"", 3}, {"\"2\"", 2}, {"\"1\"", 1}, {"7", 7}, {"null", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        auto user = parse((String("{\"pre_pass_info\": {\"last_step\": ") + c.value + "}}").utf8().c_str());
        ASSERT_TRUE(user && user->pre_pass_info);
        EXPECT_EQ(user->pre_pass_info->last_step, c.expected);
    }
    auto missing = parse("{\"pre_pass_info\": {}}");
    EXPECT_EQ(missing->pre_pass_info->last_step, 0u);
    EXPECT_TRUE(missing->pre_pass_info->show_step4);  // the result page unless the server says no
    EXPECT_FALSE(parse("{\"pre_pass_info\": {\"show_step4\": false}}")->pre_pass_info->show_step4);
}

TEST_F(RealNameModelsTest, StepSwitchesCountOnlyAsText) {
    const struct {
        const char* step;
        bool exists, skippable;
    } cases[] = {
        {"{}", true, false},
        {"{\"is_exist\": \"0\"}", false, false},
        {"{\"is_exist\": 0}", true, false},
        {"{\"is_exist\": false}", true, false},
        {"{\"is_skip\": \"1\"}", true, true},
        {"{\"is_skip\": \"true\"}", true, false},
        {"{\"is_skip\": \"2\"}", true, false},
        {"{\"is_skip\": 1}", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        auto user = parse((String("{\"pre_pass_info\": {\"step_cfg\": {\"step2\": ") + c.step + "}}}").utf8().c_str());
        auto step = user->pre_pass_info->step_cfg->step2;
        ASSERT_TRUE(step);
        EXPECT_EQ(step->is_exist, c.exists);
        EXPECT_EQ(step->is_skip, c.skippable);
    }
    // A step the server leaves out neither exists nor may be skipped.
    auto user = parse("{\"pre_pass_info\": {\"step_cfg\": {}}}");
    EXPECT_FALSE(QXWalletAuthStepConfig::exists(user->pre_pass_info->step_cfg->step3));
    EXPECT_FALSE(QXWalletAuthStepConfig::skippable(user->pre_pass_info->step_cfg->step3));
}

TEST_F(RealNameModelsTest, TheStepBarLeavesOutMissingSteps) {
    const struct {
        const char* info;
        uint64_t steps;
    } cases[] = {
        {"{\"last_step\": \"3\", \"step_cfg\": {\"step2\": {}, \"step3\": {}}}", 3},
        {"{\"last_step\": \"3\", \"step_cfg\": {\"step2\": {}, \"step3\": {\"is_exist\": \"0\"}}}", 2},
        {"{\"last_step\": \"3\", \"step_cfg\": {\"step2\": {\"is_exist\": \"0\"}, \"step3\": {\"is_exist\": \"0\"}}}",
         1},
        {"{\"last_step\": \"2\", \"step_cfg\": {\"step2\": {\"is_exist\": \"0\"}}}", 1},
        {"{\"last_step\": \"1\"}", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info);
        auto user = parse((String("{\"pre_pass_info\": ") + c.info + "}").utf8().c_str());
        EXPECT_EQ(user->pre_pass_info->needStep(), c.steps);
    }
}

TEST_F(RealNameModelsTest, CardsAndTextsMapByName) {
    auto user = parse(
        "{\"auth_state\": \"3\", \"has_mobile_pwd\": 1, \"certificate_code_ec\": \"\","
        " \"bind_card_list\": [{\"bank_name\": \"沙箱银行\", \"card_available\": \"1\"}, \"junk\"],"
        " \"repair_data\": {\"cert_flag\": \"1\"}, \"auth_result_words\": {\"manauth_title\": \"拍摄身份证\"}}");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->auth_state, String("3"));
    EXPECT_EQ(user->has_mobile_pwd, String("1"));
    EXPECT_EQ(user->certificate_code_ec, String::empty());
    ASSERT_EQ(user->bind_card_list.count(), 1u);
    auto card = std::dynamic_pointer_cast<QXWalletAuthBankCardModel>(user->bind_card_list[0].object());
    ASSERT_TRUE(card);
    EXPECT_EQ(card->bank_name, String("沙箱银行"));
    EXPECT_EQ(user->repair_data->cert_flag, String("1"));
    EXPECT_TRUE(user->repair_data->mobile_num_ec.isNil());
    EXPECT_EQ(user->auth_result_words->manauth_title, String("拍摄身份证"));
    EXPECT_EQ(QXWalletAuthUserModel::qxwt_modelWithDictionary(Value("not a dictionary")), nullptr);
}

TEST(RealNameIdentityNumberTest, TheCheckDigitFollowsTheStandard) {
    using sandbox::RealNameRoutes;
    // The national standard's own example, and numbers checked by hand (weights 7 9 10 5 8 4 2 1 6 3
    // 7 9 10 5 8 4 2, sum mod 11 picks from "10X98765432").
    EXPECT_TRUE(RealNameRoutes::isValidIdentityNumber("11010519491231002X"));
    EXPECT_TRUE(RealNameRoutes::isValidIdentityNumber("11010519491231002x"));
    EXPECT_TRUE(RealNameRoutes::isValidIdentityNumber("110105198506151236"));
    EXPECT_FALSE(RealNameRoutes::isValidIdentityNumber("110105198506151235"));
    EXPECT_FALSE(RealNameRoutes::isValidIdentityNumber("11010519850615123"));
    EXPECT_FALSE(RealNameRoutes::isValidIdentityNumber("1101051985061512A6"));
    EXPECT_FALSE(RealNameRoutes::isValidIdentityNumber(String()));
}
