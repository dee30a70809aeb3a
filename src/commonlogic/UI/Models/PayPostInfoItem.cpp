#include "commonlogic/UI/Models/PayPostInfoItem.h"

#include "commonlogic/UI/Models/QXWalletCreditPayItem.h"

namespace qxw {

std::shared_ptr<PayPostInfoItem> PayPostInfoItem::create() {
    return std::shared_ptr<PayPostInfoItem>(new PayPostInfoItem());
}

std::shared_ptr<PayPostInfoItem> PayPostInfoItem::copy() const {
    auto c = create();
    *c = *this;  // dictionaries are values; credit_pay stays shared
    return c;
}

void PayPostInfoItem::registerClass() {
    using C = PayPostInfoItem;
    px::rt::ClassBuilder<C>("NSObject")
        .field("easyPayPostInfo", &C::easyPayPostInfo)
        .field("balancePostInfo", &C::balancePostInfo)
        .field("credit_pay", &C::credit_pay)
        .field("trans_need_to_pay", &C::trans_need_to_pay)
        .field("default_pay_type_display", &C::default_pay_type_display)
        .registerClass();
}

}  // namespace qxw
