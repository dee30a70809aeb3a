#include "safepay/Logic/Models/QXWalletVcodeInfo.h"

#include "safepay/Logic/Models/QXWalletPayInfo.h"

namespace qxw {

std::shared_ptr<QXWalletVcodeInfo> QXWalletVcodeInfo::create() {
    auto o = std::shared_ptr<QXWalletVcodeInfo>(new QXWalletVcodeInfo());
    o->init();
    return o;
}

void QXWalletVcodeInfo::init() { payInfo = QXWalletPayInfo::create(); }

void QXWalletVcodeInfo::registerClass() {
    using C = QXWalletVcodeInfo;
    px::rt::ClassBuilder<C> b("NSObject");
    b.field("payInfo", &C::payInfo);
    b.field("bindWithoutPay", &C::bindWithoutPay);
    b.registerClass();
}

}  // namespace qxw
