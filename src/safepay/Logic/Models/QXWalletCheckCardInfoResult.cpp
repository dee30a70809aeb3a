#include "safepay/Logic/Models/QXWalletCheckCardInfoResult.h"

#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "safepay/Logic/Models/QXWalletOriginalAoumtItem.h"

namespace qxw {

std::shared_ptr<QXWalletCheckCardInfoResult> QXWalletCheckCardInfoResult::create() {
    auto o = std::shared_ptr<QXWalletCheckCardInfoResult>(new QXWalletCheckCardInfoResult());
    return o;
}

void QXWalletCheckCardInfoResult::registerClass() {
    using C = QXWalletCheckCardInfoResult;
    px::rt::ClassBuilder<C> b("NSObject");
    b.field("cardInfo", &C::cardInfo);
    b.field("sms_length", &C::sms_length);
    b.field("sms_type", &C::sms_type);
    b.field("send_sms_phone", &C::send_sms_phone);
    b.field("orgAoumtItem", &C::orgAoumtItem);
    b.field("errContent", &C::errContent);
    b.field("retMsg", &C::retMsg);
    b.registerClass();
}

}  // namespace qxw
