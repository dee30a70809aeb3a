#include "safepay/UI/Models/Result/QXWalletBSCPayResultInfo.h"

namespace qxw {

std::shared_ptr<QXWalletBSCPayResultInfo> QXWalletBSCPayResultInfo::create() {
    return std::shared_ptr<QXWalletBSCPayResultInfo>(new QXWalletBSCPayResultInfo());
}

void QXWalletBSCPayResultInfo::registerClass() {
    using C = QXWalletBSCPayResultInfo;
    px::rt::ClassBuilder<C> b("QXWalletPayResultInfo");
    b.field("score_tip", &C::score_tip);
    b.field("bank_send_trans_no", &C::bank_send_trans_no);
    b.registerClass();
}

}  // namespace qxw
