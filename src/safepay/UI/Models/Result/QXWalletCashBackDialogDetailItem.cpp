/*
 * Makes empty cash-back dialog items and registers their seven fields with the runtime, each under
 * its member's own name.
 */
#include "safepay/UI/Models/Result/QXWalletCashBackDialogDetailItem.h"

namespace qxw {

std::shared_ptr<QXWalletCashBackDialogDetailItem> QXWalletCashBackDialogDetailItem::create() {
    // Uses new because the constructor is protected, out of reach of std::make_shared.
    auto o = std::shared_ptr<QXWalletCashBackDialogDetailItem>(new QXWalletCashBackDialogDetailItem());
    return o;
}

void QXWalletCashBackDialogDetailItem::registerClass() {
    using C = QXWalletCashBackDialogDetailItem;
    px::rt::ClassBuilder<C> b("NSObject");
    // A field added to the class needs its own line here to be registered.
    b.field("showCashBackDialog", &C::showCashBackDialog);
    b.field("title_desc", &C::title_desc);
    b.field("amount", &C::amount);
    b.field("amount_desc", &C::amount_desc);
    b.field("total_amount", &C::total_amount);
    b.field("total_amount_desc", &C::total_amount_desc);
    b.field("background_pic_url", &C::background_pic_url);
    b.registerClass();
}

}  // namespace qxw
