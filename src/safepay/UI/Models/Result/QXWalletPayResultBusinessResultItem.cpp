/*
 * Makes empty items for a pay result's business texts and registers both fields with the runtime
 * under their members' names.
 */
#include "safepay/UI/Models/Result/QXWalletPayResultBusinessResultItem.h"

namespace qxw {

std::shared_ptr<QXWalletPayResultBusinessResultItem> QXWalletPayResultBusinessResultItem::create() {
    auto o = std::shared_ptr<QXWalletPayResultBusinessResultItem>(new QXWalletPayResultBusinessResultItem());
    return o;
}

void QXWalletPayResultBusinessResultItem::registerClass() {
    using C = QXWalletPayResultBusinessResultItem;
    px::rt::ClassBuilder<C> b("NSObject");
    // The string and the member have to be changed together when a field is renamed.
    b.field("expected_time", &C::expected_time);
    b.field("stream_recharge_msg", &C::stream_recharge_msg);
    b.registerClass();
}

}  // namespace qxw
