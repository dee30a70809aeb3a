#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class PayPostInfoItem;
class QXWalletSessionItem;
class SpItem;
class UserConsumptionInfoItem;

// What is paid, for which merchant, with which amounts and chosen discounts.
class QXWalletOrderInfo : public px::Object {
    PX_CLASS("QXWalletOrderInfo")
    static std::shared_ptr<QXWalletOrderInfo> create();
    static void registerClass();

    // Every field but sp_voice_info and verify_type; its own copies of
    // postInfoDic, payPostInfoItem, spInfo and consumer; bindParamInfo and
    // sessionItem shared.
    std::shared_ptr<QXWalletOrderInfo> copy() const;

    px::String orderInfo;  // the host's order string
    // Extra parameters of a bind-card flow; nullptr when none.
    std::shared_ptr<px::MutableDictionary> bindParamInfo;
    int32_t requestType = 0;
    px::String sp_no;
    px::String order_no;
    px::String total_amount;  // cents as decimal text
    bool without_pay = false;
    bool is_transfer = false;
    px::String goodsName;
    px::String goodsDesc;
    px::String goods_category;
    px::String notify;
    int32_t order_type = 0;  // the scene of the user-info fetch
    px::String h5CashDeskUrl;
    px::String cashdesk_code;
    bool isRecharge = false;
    px::String deposit_amount;
    px::String pay_amount;
    px::String activity_no;
    px::String coupon_no;
    px::String discount_flag;  // "1" when the pay carries a discount activity, else "0"
    px::Dictionary postInfoDic;
    px::String promotion_txt;
    px::String sp_company;
    px::String first_sp_id_tpl;
    px::String sp_uno;
    px::String trans_need_to_pay;
    px::String seller_user_id;
    px::String cashierType;
    std::shared_ptr<PayPostInfoItem> payPostInfoItem;
    std::shared_ptr<SpItem> spInfo;
    std::shared_ptr<UserConsumptionInfoItem> consumer;
    std::shared_ptr<QXWalletSessionItem> sessionItem;
    px::String sp_voice_info;
    px::String verify_type;

    // Read by the cashier texts; nothing sets it.
    bool hasDiscount() const { return false; }

protected:
    QXWalletOrderInfo() = default;
};

using QXWalletOrderInfoRef = std::shared_ptr<QXWalletOrderInfo>;

}  // namespace qxw
