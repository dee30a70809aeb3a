#include "safepay/Logic/Models/QXWalletPayResultShowInfoItem.h"

#include "safepay/UI/Models/Result/QXWalletCashBackDialogDetailItem.h"
#include "safepay/UI/Models/Result/QXWalletPayResultBusinessResultItem.h"

namespace qxw {

std::shared_ptr<QXWalletPayResultShowInfoItem> QXWalletPayResultShowInfoItem::create() {
    auto o = std::shared_ptr<QXWalletPayResultShowInfoItem>(new QXWalletPayResultShowInfoItem());
    o->init();
    return o;
}

void QXWalletPayResultShowInfoItem::init() {
    businessItem = QXWalletPayResultBusinessResultItem::create();
    cashBackDetailItem = QXWalletCashBackDialogDetailItem::create();
}

void QXWalletPayResultShowInfoItem::registerClass() {
    using C = QXWalletPayResultShowInfoItem;
    px::rt::ClassBuilder<C> b("NSObject");
    b.field("pay_detail_info", &C::pay_detail_info);
    b.field("cash_amount", &C::cash_amount);
    b.field("businessItem", &C::businessItem);
    b.field("paytype_info", &C::paytype_info);
    b.field("order_info", &C::order_info);
    b.field("coupon_msg", &C::coupon_msg);
    b.field("coupon_find_prompt", &C::coupon_find_prompt);
    b.field("cashBackDetailItem", &C::cashBackDetailItem);
    b.registerClass();
}

}  // namespace qxw
