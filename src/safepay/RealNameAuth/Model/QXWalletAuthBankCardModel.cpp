#include "safepay/RealNameAuth/Model/QXWalletAuthBankCardModel.h"

namespace qxw {

std::shared_ptr<QXWalletAuthBankCardModel> QXWalletAuthBankCardModel::create() {
    return std::shared_ptr<QXWalletAuthBankCardModel>(new QXWalletAuthBankCardModel());
}

void QXWalletAuthBankCardModel::registerClass() {
    using C = QXWalletAuthBankCardModel;
    px::rt::ClassBuilder<C>("NSObject")
        .field("bank_name", &C::bank_name)
        .field("card_type", &C::card_type)
        .field("account_no", &C::account_no)
        .field("card_available", &C::card_available)
        .field("disable_reason", &C::disable_reason)
        .field("bank_url", &C::bank_url)
        .field("bank_code", &C::bank_code)
        .field("true_name", &C::true_name)
        .registerClass();
}

}  // namespace qxw
