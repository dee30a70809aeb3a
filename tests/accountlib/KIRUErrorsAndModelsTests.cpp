// Error texts, JSON and dictionary readers, URL query readers, and the two account models.
#include <gtest/gtest.h>

#include <px/base/URL.h>
#include <px/testing/TestSession.h>

#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Models/KIRULoginModel.h"
#include "accountlib/Models/KIRUTOLoginModel.h"
#include "accountlib/Utils/KIRUJSONUtility.h"
#include "accountlib/Utils/KiruError.h"
#include "accountlib/Utils/NSDictionary+KIRUDictionaryAddition.h"
#include "accountlib/Utils/NSURL+KIRUURLAdditions.h"

namespace qxw {
namespace {

using namespace KIRUDictionaryAddition;

class KIRUErrorsAndModelsTest : public px::testing::SessionTest {};

TEST_F(KIRUErrorsAndModelsTest, ErrorTexts) {
    const struct {
        long code;
        const char* login;
        const char* smsReg;
    } cases[] = {
        {5, "未知错误", "手机号已被注册"},
        {-9814, "设备时间错误，请设置正确的系统时间", "设备时间错误，请设置正确的系统时间"},
        {1, "用户名格式错误", "短信格式错误"},
        {130019, "用户名格式错误", "用户名格式错误"},
        {4, "登录密码错误", "登录密码错误"},
        {-705, "网络超时", "网络超时"},
        {0, "成功", "注册成功"},
        {1605003, "用户信息错误", "用户信息错误"},
        {424242, "未知错误", "未知错误"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KiruError::getErrorStrWithCode(c.code), c.login) << c.code;
        EXPECT_EQ(KiruError::getSmsRegErrorStrWithCode(c.code), c.smsReg) << c.code;
    }
    EXPECT_EQ(KiruError::getOauthErrorStrWithCode(501), "取消授权操作");
    EXPECT_EQ(KiruError::getOauthErrorStrWithCode(0), "未知错误");
}

TEST_F(KIRUErrorsAndModelsTest, JsonAndDictionaryReaders) {
    EXPECT_EQ(KIRUJSONUtility::objectFromJSONString(px::String("[1,\"a\"]")).count(), 2u);
    for (const char* bad : {"not json", "", "null", "42", "{\"a\":"})
        EXPECT_TRUE(KIRUJSONUtility::objectFromJSONString(px::String(bad)).isNil()) << bad;
    EXPECT_TRUE(KIRUJSONUtility::objectFromJSONString(px::Value(7)).isNil());
    EXPECT_EQ(KIRUJSONUtility::stringFromJSONObject(px::String("as is")), "as is");
    EXPECT_EQ(KIRUJSONUtility::stringFromJSONObject(px::Dictionary{{"a", 1}}), "{\"a\":1}");
    EXPECT_TRUE(KIRUJSONUtility::stringFromJSONObject(px::Value(3)).isNil());
    EXPECT_EQ(KIRUJSONUtility::dataFromJSONString(px::String("ab")).toStdString(), "ab");
    EXPECT_TRUE(KIRUJSONUtility::stringFromJSONData(px::Data::fromString("\xff\xfe")).isNil());

    const px::Value d = px::Dictionary{{"null", "(NULL)"},       {"n", 42},
                                       {"arr", px::Array{1}},    {"t", "12abc"},
                                       {"j", px::Value::null()}, {"dict", px::Dictionary{{"x", 1}}}};
    EXPECT_TRUE(kiru_stringForKey(d, "null").isNil());
    EXPECT_EQ(kiru_stringForKey(d, "n"), "42");
    EXPECT_TRUE(kiru_stringForKey(d, "arr").isNil());
    EXPECT_TRUE(kiru_stringForKey(d, "j").isNil());
    EXPECT_TRUE(kiru_stringForKey(d, "missing").isNil());
    EXPECT_EQ(kiru_integerForKey(d, "t", -1), 12);
    EXPECT_EQ(kiru_integerForKey(d, "arr", -1), -1);
    EXPECT_EQ(kiru_integerForKey(d, "n"), 42);
    EXPECT_EQ(kiru_arrayForKey(d, "arr").count(), 1u);
    EXPECT_TRUE(kiru_arrayForKey(d, "dict").isNil());
    EXPECT_EQ(kiru_dictionaryForKey(d, "dict")["x"].intValue(), 1);
    EXPECT_TRUE(kiru_dictionaryForKey(px::Value("not a dictionary"), "x").isNil());
}

TEST_F(KIRUErrorsAndModelsTest, UrlQueryReaders) {
    using namespace KIRUURLAdditions;
    auto url = px::URL::URLWithString("https://h.test/p?a=1&b=2=3&b=4&c=%E4%B8%AD&flag");
    ASSERT_TRUE(url);
    EXPECT_EQ(kiru_valueInQueryForKey(url, "b"), "4");
    EXPECT_EQ(kiru_valueInQueryForKey(url, "c"), "中");
    EXPECT_TRUE(kiru_valueInQueryForKey(url, "flag").isNil());
    const px::Dictionary all = kiru_allParametersInQuery(url);
    EXPECT_EQ(all["a"].string(), "1");
    EXPECT_EQ(all["b"].string(), "4");
    EXPECT_FALSE(all.contains("flag"));
    EXPECT_TRUE(kiru_allParametersInQuery(px::URL::URLWithString("https://h.test/p")).isEmpty());
}

TEST_F(KIRUErrorsAndModelsTest, ModelsReadWriteAndCopy) {
    const px::Dictionary in{
        {"uid", 1234567}, {"displayname", "(NULL)"},     {"qxuss", "Q"}, {"source_tpl", "tplX"}, {"ptoken", "secret"},
        {"email", "e@x"}, {"os_type", px::Value::null()}};
    auto api = KIRULoginModel::initWithDictionary(in);
    auto to = KIRUTOLoginModel::initWithDictionary(in);
    ASSERT_TRUE(api && to);
    EXPECT_EQ(api->uid(), "1234567");
    EXPECT_EQ(to->uid(), "1234567");
    EXPECT_TRUE(api->displayname().isNil());
    EXPECT_FALSE(api->isValid());
    EXPECT_EQ(to->displayname(), "(NULL)");
    EXPECT_TRUE(to->isValid());
    EXPECT_EQ(to->email(), "e@x");
    EXPECT_EQ(to->sourceTPL(), "tplX");
    EXPECT_TRUE(api->sourceTPL().isNil());
    EXPECT_EQ(api->ptoken(), "deprecated");
    // A value of another kind is kept as its description.
    EXPECT_EQ(api->oauthType(), px::Value::null().description());

    // A fresh public model writes only the defaulted fields.
    auto fresh = KIRULoginModel::create();
    const px::Dictionary d = fresh->toDictionary();
    EXPECT_EQ(d.count(), 4u);
    EXPECT_EQ(d["uname"].string(), "");
    EXPECT_EQ(d["ptoken"].string(), "deprecated");
    EXPECT_EQ(d["app"].string(), "Test Host");
    fresh->setPtoken("x");
    EXPECT_EQ(fresh->ptoken(), "deprecated");

    // The transfer form takes the tpl of the moment its source is first read.
    KIRUMainManager::sharedManager()->setTpl("first");
    auto t = KIRUTOLoginModel::create();
    EXPECT_EQ(t->toDictionary()["source_tpl"].string(), "first");
    auto copy = t->copy();
    EXPECT_EQ(copy->sourceTPL(), "first");
    EXPECT_EQ(KIRUTOLoginModel::initWithDictionary(t->toDictionary())->sourceTPL(), "first");

    api->setIncompleteUser(true);
    api->setSourceTPL("s");
    auto apiCopy = api->copy();
    EXPECT_FALSE(apiCopy->incompleteUser());
    EXPECT_TRUE(apiCopy->sourceTPL().isNil());
    EXPECT_EQ(apiCopy->uid(), "1234567");
    EXPECT_FALSE(KIRULoginModel::initWithDictionary(px::Value()));
    EXPECT_TRUE(KIRUTOLoginModel::initWithDictionary(px::Dictionary())->uid().isNil());
}

}  // namespace
}  // namespace qxw
