#include "safepay/UI/Controllers/Public/Password/QXWalletPaymentPasswordViewModel.h"

namespace qxw {

std::shared_ptr<QXWalletPaymentPasswordViewModel> QXWalletPaymentPasswordViewModel::create() {
    return std::shared_ptr<QXWalletPaymentPasswordViewModel>(new QXWalletPaymentPasswordViewModel());
}

void QXWalletPaymentPasswordViewModel::registerClass() {
    px::rt::ClassBuilder<QXWalletPaymentPasswordViewModel>("NSObject").registerClass();
}

}  // namespace qxw
