#include "safepay/Logic/Models/QXWalletBankItem.h"

namespace qxw {

std::shared_ptr<QXWalletBankItem> QXWalletBankItem::create() {
    auto o = std::shared_ptr<QXWalletBankItem>(new QXWalletBankItem());
    return o;
}

void QXWalletBankItem::registerClass() {
    using C = QXWalletBankItem;
    px::rt::ClassBuilder<C> b("NSObject");
    b.field("bankName", &C::bankName);
    b.field("bankCode", &C::bankCode);
    b.field("bankUrl", &C::bankUrl);
    b.field("cardNoLength", &C::cardNoLength);
    b.field("cardType", &C::cardType);
    b.field("type_name", &C::type_name);
    b.registerClass();
}

}  // namespace qxw
