#include "safepay/Logic/Models/QXWalletChannelBankListResult.h"

namespace qxw {

std::shared_ptr<QXWalletChannelBankListResult> QXWalletChannelBankListResult::create() {
    auto o = std::shared_ptr<QXWalletChannelBankListResult>(new QXWalletChannelBankListResult());
    o->creditList = px::MutableArray::create();
    o->debitList = px::MutableArray::create();
    return o;
}

void QXWalletChannelBankListResult::registerClass() {
    using C = QXWalletChannelBankListResult;
    px::rt::ClassBuilder<C> b("NSObject");
    b.field("creditList", &C::creditList, "QXWalletBankItem");
    b.field("debitList", &C::debitList, "QXWalletBankItem");
    b.registerClass();
}

}  // namespace qxw
