#include "safepay/Logic/Models/QXWalletWithdrawInfo.h"

namespace qxw {

std::shared_ptr<QXWalletWithdrawInfo> QXWalletWithdrawInfo::create() {
    auto o = std::shared_ptr<QXWalletWithdrawInfo>(new QXWalletWithdrawInfo());
    return o;
}

void QXWalletWithdrawInfo::registerClass() {
    using C = QXWalletWithdrawInfo;
    px::rt::ClassBuilder<C> b("NSObject");
    b.field("estimated_msg", &C::estimated_msg);
    b.field("cash_amount", &C::cash_amount);
    b.registerClass();
}

}  // namespace qxw
