#include "safepay/Logic/Models/QXWalletBindResult.h"

namespace qxw {

std::shared_ptr<QXWalletBindResult> QXWalletBindResult::create() {
    auto o = std::shared_ptr<QXWalletBindResult>(new QXWalletBindResult());
    return o;
}

void QXWalletBindResult::registerClass() {
    using C = QXWalletBindResult;
    px::rt::ClassBuilder<C> b("NSObject");
    b.field("notify", &C::notify);
    b.field("activity_desc", &C::activity_desc);
    b.field("retMsg", &C::retMsg);
    b.registerClass();
}

}  // namespace qxw
