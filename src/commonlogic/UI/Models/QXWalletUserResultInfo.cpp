#include "commonlogic/UI/Models/QXWalletUserResultInfo.h"

#include "commonlogic/UI/Models/QXWalletMiscItem.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"

namespace qxw {

std::shared_ptr<QXWalletUserResultInfo> QXWalletUserResultInfo::create() {
    auto r = std::shared_ptr<QXWalletUserResultInfo>(new QXWalletUserResultInfo());
    r->init();
    return r;
}

void QXWalletUserResultInfo::init() { userInfo = QXWalletUserInfo::create(); }

void QXWalletUserResultInfo::registerClass() {
    using C = QXWalletUserResultInfo;
    px::rt::ClassBuilder<C>("NSObject")
        .field("resultCode", &C::resultCode)
        .field("resultDictionary", &C::resultDictionary)
        .field("retMsg", &C::retMsg)
        .field("userInfo", &C::userInfo)
        .field("orderInfo", &C::orderInfo)
        .field("miscItem", &C::miscItem)
        .registerClass();
}

}  // namespace qxw
