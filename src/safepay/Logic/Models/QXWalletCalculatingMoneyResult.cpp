#include "safepay/Logic/Models/QXWalletCalculatingMoneyResult.h"

#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"

namespace qxw {

std::shared_ptr<QXWalletCalculatingMoneyResult> QXWalletCalculatingMoneyResult::create() {
    auto o = std::shared_ptr<QXWalletCalculatingMoneyResult>(new QXWalletCalculatingMoneyResult());
    return o;
}

void QXWalletCalculatingMoneyResult::registerClass() {
    using C = QXWalletCalculatingMoneyResult;
    px::rt::ClassBuilder<C> b("NSObject");
    b.field("userConsumptionInfo", &C::userConsumptionInfo);
    b.field("composite", &C::composite, "CompositeCouponItem");
    b.registerClass();
}

}  // namespace qxw
