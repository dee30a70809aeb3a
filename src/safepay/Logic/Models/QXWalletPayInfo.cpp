#include "safepay/Logic/Models/QXWalletPayInfo.h"

#include "safepay/Logic/Models/ModifyMobilePasswordInfo.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"

namespace qxw {

std::shared_ptr<QXWalletPayInfo> QXWalletPayInfo::create() {
    auto o = std::shared_ptr<QXWalletPayInfo>(new QXWalletPayInfo());
    o->init();
    return o;
}

void QXWalletPayInfo::init() {
    orderInfo = QXWalletOrderInfo::create();
    cardInfo = QXWalletCardInfo::create();
    userInfo = QXWalletUserInfo::create();
    passwordInfo = ModifyMobilePasswordInfo::create();
}

void QXWalletPayInfo::setCardInfo(const std::shared_ptr<QXWalletCardInfo>& card) {
    cardInfo = card ? card->copy() : nullptr;
}

void QXWalletPayInfo::registerClass() {
    using C = QXWalletPayInfo;
    px::rt::ClassBuilder<C> b("NSObject");
    b.field("orderInfo", &C::orderInfo);
    b.field("cardInfo", &C::cardInfo);
    b.field("userInfo", &C::userInfo);
    b.field("passwordInfo", &C::passwordInfo);
    b.field("postInfoDic", &C::postInfoDic);
    b.field("vcode", &C::vcode);
    b.field("need_bind_card", &C::need_bind_card);
    b.field("isBalancePay", &C::isBalancePay);
    b.field("isRecharge", &C::isRecharge);
    b.field("passwordType", &C::passwordType);
    b.field("postParamString", &C::postParamString);
    b.field("first_sp_id_tpl", &C::first_sp_id_tpl);
    b.field("sp_no", &C::sp_no);
    b.field("sp_uno", &C::sp_uno);
    b.field("trans_need_to_pay", &C::trans_need_to_pay);
    b.field("seller_user_id", &C::seller_user_id);
    b.field("total_amount", &C::total_amount);
    b.field("score_trans_amount", &C::score_trans_amount);
    b.field("score_pay_amount", &C::score_pay_amount);
    b.field("balance_amount", &C::balance_amount);
    b.field("balance_pay_amount", &C::balance_pay_amount);
    b.field("composite", &C::composite, "CompositeCouponItem");
    b.field("consumptionItem", &C::consumptionItem);
    b.field("sub_bank_code", &C::sub_bank_code);
    b.field("isBankChannel", &C::isBankChannel);
    b.field("requestType", &C::requestType);
    b.field("intoType", &C::intoType);
    b.field("use_vcode_to_pay", &C::use_vcode_to_pay);
    b.field("isSelectBalance", &C::isSelectBalance);
    b.field("credit_rate", &C::credit_rate);
    b.field("stage_number", &C::stage_number);
    b.field("each_repayment", &C::each_repayment);
    b.field("easypay_amount", &C::easypay_amount);
    b.field("pay_quota_balance", &C::pay_quota_balance);
    b.registerClass();
}

}  // namespace qxw
