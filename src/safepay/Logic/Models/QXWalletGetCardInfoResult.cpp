#include "safepay/Logic/Models/QXWalletGetCardInfoResult.h"

#include "commonlogic/UI/Models/QXWalletCardInfo.h"

namespace qxw {

std::shared_ptr<QXWalletGetCardInfoResult> QXWalletGetCardInfoResult::create() {
    auto o = std::shared_ptr<QXWalletGetCardInfoResult>(new QXWalletGetCardInfoResult());
    return o;
}

void QXWalletGetCardInfoResult::registerClass() {
    using C = QXWalletGetCardInfoResult;
    px::rt::ClassBuilder<C> b("NSObject");
    b.field("cardInfo", &C::cardInfo);
    b.field("desc", &C::desc);
    b.field("easypay_amount", &C::easypay_amount);
    b.field("sms_length", &C::sms_length);
    b.field("sms_type", &C::sms_type);
    b.field("initiativeBindCardDesp", &C::initiativeBindCardDesp);
    b.registerClass();
}

}  // namespace qxw
