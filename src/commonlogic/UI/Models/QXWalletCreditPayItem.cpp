#include "commonlogic/UI/Models/QXWalletCreditPayItem.h"

#include "commonlogic/UI/Models/QXWalletCreditPayInfoItem.h"

namespace qxw {

std::shared_ptr<QXWalletCreditPayItem> QXWalletCreditPayItem::create() {
    return std::shared_ptr<QXWalletCreditPayItem>(new QXWalletCreditPayItem());
}

std::shared_ptr<QXWalletCreditPayItem> QXWalletCreditPayItem::copy() const {
    auto c = create();
    *c = *this;  // post_info is a value: the copy owns its own
    if (credit_info) c->credit_info = credit_info->copy();
    return c;
}

void QXWalletCreditPayItem::registerClass() {
    using C = QXWalletCreditPayItem;
    px::rt::ClassBuilder<C>("NSObject")
        .field("status", &C::status)
        .field("display_name", &C::display_name)
        .field("disable_msg", &C::disable_msg)
        .field("need_pay_password", &C::need_pay_password)
        .field("credit_info", &C::credit_info)
        .field("post_info", &C::post_info)
        .field("total_amount", &C::total_amount)
        .registerClass();
}

}  // namespace qxw
