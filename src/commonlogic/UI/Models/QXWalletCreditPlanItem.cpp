#include "commonlogic/UI/Models/QXWalletCreditPlanItem.h"

namespace qxw {

std::shared_ptr<QXWalletCreditPlanItem> QXWalletCreditPlanItem::create() {
    return std::shared_ptr<QXWalletCreditPlanItem>(new QXWalletCreditPlanItem());
}

std::shared_ptr<QXWalletCreditPlanItem> QXWalletCreditPlanItem::copy() const {
    auto c = create();
    *c = *this;
    return c;
}

void QXWalletCreditPlanItem::registerClass() {
    px::rt::ClassBuilder<QXWalletCreditPlanItem>("NSObject")
        .field("instalment", &QXWalletCreditPlanItem::instalment)
        .field("rate", &QXWalletCreditPlanItem::rate)
        .field("amount", &QXWalletCreditPlanItem::amount)
        .registerClass();
}

}  // namespace qxw
