#include "safepay/Logic/Models/QXWalletVcodeResultInfo.h"

namespace qxw {

std::shared_ptr<QXWalletVcodeResultInfo> QXWalletVcodeResultInfo::create() {
    auto o = std::shared_ptr<QXWalletVcodeResultInfo>(new QXWalletVcodeResultInfo());
    return o;
}

void QXWalletVcodeResultInfo::registerClass() {
    using C = QXWalletVcodeResultInfo;
    px::rt::ClassBuilder<C> b("NSObject");
    b.field("resultCode", &C::resultCode);
    b.field("resultDictionary", &C::resultDictionary);
    b.field("ret", &C::ret);
    b.field("retMsg", &C::retMsg);
    b.registerClass();
}

}  // namespace qxw
