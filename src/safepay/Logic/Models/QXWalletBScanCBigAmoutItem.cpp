/*
 * Creates the item and registers its fields, each under the spelling of its member.
 */
#include "safepay/Logic/Models/QXWalletBScanCBigAmoutItem.h"

namespace qxw {

std::shared_ptr<QXWalletBScanCBigAmoutItem> QXWalletBScanCBigAmoutItem::create() {
    // Uses new because the constructor is protected: std::make_shared could not call it, while
    // this static member can.
    auto o = std::shared_ptr<QXWalletBScanCBigAmoutItem>(new QXWalletBScanCBigAmoutItem());
    return o;
}

void QXWalletBScanCBigAmoutItem::registerClass() {
    using C = QXWalletBScanCBigAmoutItem;
    px::rt::ClassBuilder<C> b("NSObject");
    b.field("spNo", &C::spNo);
    b.field("orderNo", &C::orderNo);
    b.field("imei", &C::imei);
    b.field("paycode", &C::paycode);
    b.field("goodValue", &C::goodValue);
    b.field("money", &C::money);
    b.field("payAmount", &C::payAmount);
    b.field("isBalancePay", &C::isBalancePay);
    b.registerClass();
}

}  // namespace qxw
