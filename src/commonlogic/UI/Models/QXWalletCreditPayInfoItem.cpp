#include "commonlogic/UI/Models/QXWalletCreditPayInfoItem.h"

#include "commonlogic/UI/Models/QXWalletModelValues.h"

namespace qxw {

std::shared_ptr<QXWalletCreditPayInfoItem> QXWalletCreditPayInfoItem::create() {
    return std::shared_ptr<QXWalletCreditPayInfoItem>(new QXWalletCreditPayInfoItem());
}

std::shared_ptr<QXWalletCreditPayInfoItem> QXWalletCreditPayInfoItem::copy() const {
    auto c = create();
    c->available_credit = available_credit;
    c->instalment_plan = models::arrayCopy(instalment_plan);
    return c;
}

void QXWalletCreditPayInfoItem::registerClass() {
    px::rt::ClassBuilder<QXWalletCreditPayInfoItem>("NSObject")
        .field("available_credit", &QXWalletCreditPayInfoItem::available_credit)
        .field("instalment_plan", &QXWalletCreditPayInfoItem::instalment_plan, "QXWalletCreditPlanItem")
        .registerClass();
}

}  // namespace qxw
