/*
 * Makes a pay result with two extra fields and registers just those two, naming the base class for
 * the rest.
 */
#include "safepay/UI/Models/Result/QXWalletBSCPayResultInfo.h"

#include "safepay/Logic/Models/QXWalletPayResultShowInfoItem.h"

namespace qxw {

std::shared_ptr<QXWalletBSCPayResultInfo> QXWalletBSCPayResultInfo::create() {
    auto o = std::shared_ptr<QXWalletBSCPayResultInfo>(new QXWalletBSCPayResultInfo());
    // The base class's create() is not run here, so the show-info item has to be made again.
    o->payResultShowInfoItem = QXWalletPayResultShowInfoItem::create();
    return o;
}

void QXWalletBSCPayResultInfo::registerClass() {
    using C = QXWalletBSCPayResultInfo;
    px::rt::ClassBuilder<C> b("QXWalletPayResultInfo");
    b.field("score_tip", &C::score_tip);
    b.field("bank_send_trans_no", &C::bank_send_trans_no);
    b.registerClass();
}

}  // namespace qxw
