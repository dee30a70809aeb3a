/*
 * Creates the item and registers its text and amount fields, together with the balance flag, under
 * NSObject.
 */
#include "safepay/Logic/Models/QXWalletBScanCSmallAmoutItem.h"

namespace qxw {

std::shared_ptr<QXWalletBScanCSmallAmoutItem> QXWalletBScanCSmallAmoutItem::create() {
    auto o = std::shared_ptr<QXWalletBScanCSmallAmoutItem>(new QXWalletBScanCSmallAmoutItem());
    return o;
}

void QXWalletBScanCSmallAmoutItem::registerClass() {
    using C = QXWalletBScanCSmallAmoutItem;
    // The list is kept by hand: a new member stays unknown to the registry until it gets a line
    // here, and renaming a member leaves its string key as it was.
    px::rt::ClassBuilder<C> b("NSObject");
    b.field("descrip", &C::descrip);
    b.field("tip", &C::tip);
    b.field("amount", &C::amount);
    b.field("goodValue", &C::goodValue);
    b.field("notify", &C::notify);
    b.field("pay_detail_info", &C::pay_detail_info);
    b.field("discount_amount", &C::discount_amount);
    b.field("res_total_amount", &C::res_total_amount);
    b.field("res_pay_amount", &C::res_pay_amount);
    b.field("paytype_info", &C::paytype_info);
    b.field("coupon_msg", &C::coupon_msg);
    b.field("coupon_find_prompt", &C::coupon_find_prompt);
    b.field("isBalancePay", &C::isBalancePay);
    b.registerClass();
}

}  // namespace qxw
