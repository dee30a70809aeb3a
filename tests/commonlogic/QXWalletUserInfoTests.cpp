#include <gtest/gtest.h>

#include "commonlogic/UI/Models/QXWalletAccountInfo.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletMiscItem.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletSessionItem.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/QXWalletUserResultInfo.h"
#include "commonlogic/UI/Models/SpItem.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "commonlogic/UI/Models/PayPostInfoItem.h"

using namespace qxw;
using px::Value;

namespace {

TEST(QXWalletUserInfo, CreationDefaults) {
    auto u = QXWalletUserInfo::create();
    EXPECT_TRUE(u->need_pay_password);
    EXPECT_TRUE(u->passfree_selected);
    EXPECT_TRUE(u->can_bind_card_flag);
    EXPECT_TRUE(u->bank_card_detect_enabled);
    EXPECT_FALSE(u->fromPCSettingPassword());
    EXPECT_FALSE(u->isBindCardUser);
    EXPECT_FALSE(u->hasPassword);
    EXPECT_EQ(u->passfree_msg, "");
    EXPECT_FALSE(u->passfree_msg.isNil());
    EXPECT_EQ(u->bandCardArray, nullptr);
}

TEST(QXWalletUserInfo, CopyResetsThePaymentOnlyFieldsAndSharesCardsAndAccount) {
    auto u = QXWalletUserInfo::create();
    u->trueName = "张三";
    u->hasPassword = true;
    u->mobileNumber = "13800000000";
    u->passfree_msg = "免密支付";
    u->passfree_selected = false;
    u->enable_fingerprint = true;
    u->f_token_code = "123456";
    u->f_serial_num = "SN1";
    u->need_pay_password = false;
    u->isBindCardUser = true;
    u->phoneDisPlayType = 1;
    u->bandCardArray = px::MutableArray::create(px::Array{Value(QXWalletCardInfo::create())});
    u->account = QXWalletAccountInfo::create();

    auto c = u->copy();
    EXPECT_EQ(c->passfree_msg, "");
    EXPECT_TRUE(c->passfree_selected);
    EXPECT_FALSE(c->enable_fingerprint);
    EXPECT_TRUE(c->f_token_code.isNil());
    EXPECT_TRUE(c->f_serial_num.isNil());
    EXPECT_EQ(c->trueName, "张三");
    EXPECT_TRUE(c->hasPassword);
    EXPECT_FALSE(c->need_pay_password);
    EXPECT_TRUE(c->isBindCardUser);
    EXPECT_EQ(c->phoneDisPlayType, 1u);
    EXPECT_EQ(c->bandCardArray, u->bandCardArray);
    EXPECT_EQ(c->account, u->account);
}

TEST(QXWalletOrderInfo, CopyOwnsItsItemsSharesSessionAndBindParametersAndDropsVerifyFields) {
    auto o = QXWalletOrderInfo::create();
    EXPECT_FALSE(o->hasDiscount());
    o->orderInfo = "?order_no=1&total_amount=1000";
    o->order_type = 5;
    o->total_amount = "1000";
    o->sp_voice_info = "voice";
    o->verify_type = "2";
    o->consumer = UserConsumptionInfoItem::create();
    o->consumer->balance_amount = "100";
    o->spInfo = SpItem::create();
    o->payPostInfoItem = PayPostInfoItem::create();
    o->sessionItem = QXWalletSessionItem::create();
    o->bindParamInfo = px::MutableDictionary::create(px::Dictionary{{"bind", "1"}});
    o->postInfoDic = px::Dictionary{{"a", "1"}};

    auto c = o->copy();
    EXPECT_EQ(c->orderInfo, o->orderInfo);
    EXPECT_EQ(c->order_type, 5);
    EXPECT_EQ(c->total_amount, "1000");
    EXPECT_TRUE(c->sp_voice_info.isNil());
    EXPECT_TRUE(c->verify_type.isNil());
    EXPECT_EQ(c->sessionItem, o->sessionItem);
    EXPECT_EQ(c->bindParamInfo, o->bindParamInfo);
    ASSERT_TRUE(c->consumer);
    EXPECT_NE(c->consumer, o->consumer);
    c->consumer->balance_amount = "1";
    EXPECT_EQ(o->consumer->balance_amount, "100");
    EXPECT_NE(c->spInfo, o->spInfo);
    EXPECT_NE(c->payPostInfoItem, o->payPostInfoItem);
    c->postInfoDic.set("a", "2");
    EXPECT_EQ(o->postInfoDic["a"], Value("1"));
    EXPECT_FALSE(c->hasDiscount());
}

TEST(QXWalletSessionItem, CopiedSessionContentChangesAlone) {
    auto s = QXWalletSessionItem::create();
    s->service = "cashdesk";
    s->session_id = "sid";
    s->session_content = px::Dictionary{{"step", "1"}};
    auto c = s->copy();
    c->session_content.set("step", "2");
    EXPECT_EQ(s->session_content["step"], Value("1"));
    EXPECT_EQ(c->service, "cashdesk");
    EXPECT_EQ(c->session_id, "sid");
}

TEST(QXWalletMiscItem, CopyCarriesOnlyTheNoPasswordLabel) {
    auto m = QXWalletMiscItem::create();
    m->nopass_msg = "免密";
    m->cashback_desc = "返现";
    auto c = m->copy();
    EXPECT_EQ(c->nopass_msg, "免密");
    EXPECT_TRUE(c->cashback_desc.isEmpty());
}

TEST(QXWalletUserResultInfo, StartsWithAnEmptyUserInfo) {
    auto r = QXWalletUserResultInfo::create();
    ASSERT_TRUE(r->userInfo);
    EXPECT_EQ(r->resultCode, 0);
    EXPECT_EQ(r->orderInfo, nullptr);
    EXPECT_EQ(r->miscItem, nullptr);
}

}  // namespace
