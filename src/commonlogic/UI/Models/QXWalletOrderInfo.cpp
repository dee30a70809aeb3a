#include "commonlogic/UI/Models/QXWalletOrderInfo.h"

#include "commonlogic/UI/Models/PayPostInfoItem.h"
#include "commonlogic/UI/Models/QXWalletSessionItem.h"
#include "commonlogic/UI/Models/SpItem.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"

namespace qxw {

std::shared_ptr<QXWalletOrderInfo> QXWalletOrderInfo::create() {
    return std::shared_ptr<QXWalletOrderInfo>(new QXWalletOrderInfo());
}

std::shared_ptr<QXWalletOrderInfo> QXWalletOrderInfo::copy() const {
    auto c = create();
    *c = *this;  // postInfoDic is a value: the copy owns its own
    c->sp_voice_info = px::String();
    c->verify_type = px::String();
    if (payPostInfoItem) c->payPostInfoItem = payPostInfoItem->copy();
    if (spInfo) c->spInfo = spInfo->copy();
    if (consumer) c->consumer = consumer->copy();
    return c;
}

void QXWalletOrderInfo::registerClass() {
    using C = QXWalletOrderInfo;
    px::rt::ClassBuilder<C> b("NSObject");
#define QXW_FIELD(name) b.field(#name, &C::name);
    QXW_FIELD(orderInfo)
    QXW_FIELD(bindParamInfo)
    QXW_FIELD(requestType)
    QXW_FIELD(sp_no)
    QXW_FIELD(order_no)
    QXW_FIELD(total_amount)
    QXW_FIELD(without_pay)
    QXW_FIELD(is_transfer)
    QXW_FIELD(goodsName)
    QXW_FIELD(goodsDesc)
    QXW_FIELD(goods_category)
    QXW_FIELD(notify)
    QXW_FIELD(order_type)
    QXW_FIELD(h5CashDeskUrl)
    QXW_FIELD(cashdesk_code)
    QXW_FIELD(isRecharge)
    QXW_FIELD(deposit_amount)
    QXW_FIELD(pay_amount)
    QXW_FIELD(activity_no)
    QXW_FIELD(coupon_no)
    QXW_FIELD(discount_flag)
    QXW_FIELD(postInfoDic)
    QXW_FIELD(promotion_txt)
    QXW_FIELD(sp_company)
    QXW_FIELD(first_sp_id_tpl)
    QXW_FIELD(sp_uno)
    QXW_FIELD(trans_need_to_pay)
    QXW_FIELD(seller_user_id)
    QXW_FIELD(cashierType)
    QXW_FIELD(payPostInfoItem)
    QXW_FIELD(spInfo)
    QXW_FIELD(consumer)
    QXW_FIELD(sessionItem)
    QXW_FIELD(sp_voice_info)
    QXW_FIELD(verify_type)
#undef QXW_FIELD
    b.field(px::rt::fieldOf<C, bool>("hasDiscount", [](const C& c) { return c.hasDiscount(); }));
    b.registerClass();
}

}  // namespace qxw
