#include "safepay/UI/Controllers/Public/VerificationCode/QXWalletSMSVerificationCodeViewController.h"

namespace qxw {

std::shared_ptr<QXWalletSMSVerificationCodeViewController> QXWalletSMSVerificationCodeViewController::create() {
    return px::ui::ViewController::createAs<QXWalletSMSVerificationCodeViewController>();
}

void QXWalletSMSVerificationCodeViewController::init() {
    QXWalletBaseViewController::init();
    viewModel_ = QXWalletSMSVerificationCodeViewModel::create();
}

void QXWalletSMSVerificationCodeViewController::registerClass() {
    px::rt::ClassBuilder<QXWalletSMSVerificationCodeViewController>("QXWalletBaseViewController").registerClass();
}

}  // namespace qxw
