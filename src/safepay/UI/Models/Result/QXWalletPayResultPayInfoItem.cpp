/*
 * Makes empty description-and-amount lines and registers both fields, each a text, with the
 * runtime under their members' names.
 */
#include "safepay/UI/Models/Result/QXWalletPayResultPayInfoItem.h"

namespace qxw {

std::shared_ptr<QXWalletPayResultPayInfoItem> QXWalletPayResultPayInfoItem::create() {
    auto o = std::shared_ptr<QXWalletPayResultPayInfoItem>(new QXWalletPayResultPayInfoItem());
    return o;
}

void QXWalletPayResultPayInfoItem::registerClass() {
    using C = QXWalletPayResultPayInfoItem;
    px::rt::ClassBuilder<C> b("NSObject");
    b.field("desc", &C::desc);
    b.field("amount", &C::amount);
    b.registerClass();
}

}  // namespace qxw
