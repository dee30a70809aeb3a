#include "safepay/UI/ViewModel/CardViewModel/QXWalletSMSVerificationCodeViewModel.h"

namespace qxw {

std::shared_ptr<QXWalletSMSVerificationCodeViewModel> QXWalletSMSVerificationCodeViewModel::create() {
    return std::shared_ptr<QXWalletSMSVerificationCodeViewModel>(new QXWalletSMSVerificationCodeViewModel());
}

void QXWalletSMSVerificationCodeViewModel::registerClass() {
    px::rt::ClassBuilder<QXWalletSMSVerificationCodeViewModel>("NSObject").registerClass();
}

}  // namespace qxw
