#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class ModifyMobilePasswordInfo;
class QXWalletCardInfo;
class QXWalletOrderInfo;
class QXWalletUserInfo;
class UserConsumptionInfoItem;

// The payload of a pay request: order, card, user, password and amounts.
class QXWalletPayInfo : public px::Object {
    PX_CLASS("QXWalletPayInfo")
    static std::shared_ptr<QXWalletPayInfo> create();
    static void registerClass();

    // Stores a copy of the card (nil stays nil).
    void setCardInfo(const std::shared_ptr<QXWalletCardInfo>& card);

    std::shared_ptr<QXWalletOrderInfo> orderInfo;
    std::shared_ptr<QXWalletCardInfo> cardInfo;  // set through setCardInfo, which stores a copy
    std::shared_ptr<QXWalletUserInfo> userInfo;
    std::shared_ptr<ModifyMobilePasswordInfo> passwordInfo;
    px::Dictionary postInfoDic;
    px::String vcode;
    bool need_bind_card = false;
    bool isBalancePay = false;
    bool isRecharge = false;
    int32_t passwordType = 0;
    px::String postParamString;
    px::String first_sp_id_tpl;
    px::String sp_no;
    px::String sp_uno;
    px::String trans_need_to_pay;
    px::String seller_user_id;
    px::String total_amount;
    px::String score_trans_amount;
    px::String score_pay_amount;
    px::String balance_amount;
    px::String balance_pay_amount;
    std::shared_ptr<px::MutableArray> composite;  // chosen coupon and activity items
    std::shared_ptr<UserConsumptionInfoItem> consumptionItem;
    px::String sub_bank_code;
    bool isBankChannel = false;
    int32_t requestType = 0;
    int32_t intoType = 0;
    bool use_vcode_to_pay = false;
    bool isSelectBalance = false;
    px::String credit_rate;
    px::String stage_number;
    px::String each_repayment;
    px::String easypay_amount;
    px::String pay_quota_balance;

protected:
    QXWalletPayInfo() = default;
    virtual void init();
};

using QXWalletPayInfoRef = std::shared_ptr<QXWalletPayInfo>;

}  // namespace qxw
