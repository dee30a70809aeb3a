#include <gtest/gtest.h>

#include <px/base/Json.h>

#include "commonlogic/UI/Models/QXWalletBankCardProtocolInfo.h"
#include "commonlogic/UI/Models/QXWalletBankCardProtocolInfoItem.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletIdentityTypeItem.h"

using namespace qxw;
using px::Value;

namespace {

Value json(const char* text) { return px::JSONSerialization::JSONObjectWithString(px::String(text)); }

TEST(QXWalletBankCardProtocolInfo, EmptyOrMissingTextsTakeTheDefaultWording) {
    auto info = QXWalletBankCardProtocolInfo::create(json(R"({"prefix": "", "list": null})"));
    EXPECT_EQ(info->prefix, "我已阅读并同意");
    EXPECT_EQ(info->separator, "、");
    EXPECT_EQ(info->lastSeparator, "和");
    EXPECT_EQ(info->bankCardProtocolInfoItemArray, nullptr);
    EXPECT_EQ(QXWalletBankCardProtocolInfo::create(json(R"({"list": []})"))->bankCardProtocolInfoItemArray, nullptr);
}

TEST(QXWalletBankCardProtocolInfo, ListedAgreementsInOrderAndCopiedListSharesItems) {
    auto info = QXWalletBankCardProtocolInfo::create(json(R"({
        "prefix": "同意", "separator": ",", "last_separator": "及",
        "list": [{"title": "<服务协议>", "url": "https://pay.example/a"}, {"title": "隐私政策"}]})"));
    EXPECT_EQ(info->prefix, "同意");
    EXPECT_EQ(info->separator, ",");
    EXPECT_EQ(info->lastSeparator, "及");
    ASSERT_TRUE(info->bankCardProtocolInfoItemArray);
    ASSERT_EQ(info->bankCardProtocolInfoItemArray->count(), 2u);
    auto first = info->bankCardProtocolInfoItemArray->objectAtIndex(0).as<QXWalletBankCardProtocolInfoItem>();
    EXPECT_EQ(first->title, "<服务协议>");
    EXPECT_EQ(first->url, "https://pay.example/a");
    EXPECT_TRUE(
        info->bankCardProtocolInfoItemArray->objectAtIndex(1).as<QXWalletBankCardProtocolInfoItem>()->url.isNil());

    auto copy = info->copy();
    EXPECT_NE(copy->bankCardProtocolInfoItemArray, info->bankCardProtocolInfoItemArray);
    EXPECT_EQ(copy->bankCardProtocolInfoItemArray->objectAtIndex(0).as<QXWalletBankCardProtocolInfoItem>(), first);
    EXPECT_EQ(copy->lastSeparator, "及");
}

TEST(QXWalletBankCardProtocolInfoItem, NonDictionaryGivesAnEmptyItem) {
    auto item = QXWalletBankCardProtocolInfoItem::create(Value("title"));
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->title.isNil());
    EXPECT_TRUE(item->url.isNil());
}

TEST(QXWalletIdentityTypeItem, MakeWithDictionaryKeepsTypeAndTakesOnlyTextNames) {
    EXPECT_EQ(QXWalletIdentityTypeItem::makeWithDictionary(Value("1")), nullptr);
    EXPECT_EQ(QXWalletIdentityTypeItem::makeWithDictionary(Value::null()), nullptr);
    auto numbered = QXWalletIdentityTypeItem::makeWithDictionary(json(R"({"type": 1, "description": 5})"));
    ASSERT_TRUE(numbered);
    EXPECT_EQ(numbered->typeId, Value(1));
    EXPECT_TRUE(numbered->typeName.isNil());
    auto named = QXWalletIdentityTypeItem::makeWithDictionary(json(R"({"type": "2", "description": "护照"})"));
    EXPECT_EQ(named->typeId, Value("2"));
    auto copy = named->copy();
    EXPECT_NE(copy, named);
    EXPECT_EQ(copy->typeName, "护照");
    EXPECT_EQ(copy->typeId, Value("2"));
}

TEST(QXWalletCardInfo, CopyOwnsItsIdentityListSharesAgreementsAndDropsTypeName) {
    auto card = QXWalletCardInfo::create();
    EXPECT_FALSE(card->card_state);
    EXPECT_EQ(card->cardType, 0);
    card->card_no = "6222 **** 1234";
    card->cardType = 2;
    card->needComplete = true;
    card->cvv2 = "123";
    card->type_name = "储蓄卡";
    card->unsupport_find_pwd_msg = "请联系客服";
    card->protocolInfo = QXWalletBankCardProtocolInfo::create(Value(px::Dictionary{}));
    auto type = QXWalletIdentityTypeItem::makeWithDictionary(json(R"({"type": "1"})"));
    card->supportIdentityTypes = px::MutableArray::create(px::Array{Value(type)});

    auto copy = card->copy();
    EXPECT_EQ(copy->card_no, "6222 **** 1234");
    EXPECT_EQ(copy->cardType, 2);
    EXPECT_TRUE(copy->needComplete);
    EXPECT_EQ(copy->cvv2, "123");
    EXPECT_EQ(copy->unsupport_find_pwd_msg, "请联系客服");
    EXPECT_TRUE(copy->type_name.isNil());
    EXPECT_EQ(copy->protocolInfo, card->protocolInfo);
    ASSERT_TRUE(copy->supportIdentityTypes);
    EXPECT_NE(copy->supportIdentityTypes, card->supportIdentityTypes);
    EXPECT_EQ(copy->supportIdentityTypes->objectAtIndex(0).as<QXWalletIdentityTypeItem>(), type);
    copy->supportIdentityTypes->removeAllObjects();
    EXPECT_EQ(card->supportIdentityTypes->count(), 1u);
}

}  // namespace
