#include "safepay/UI/Controllers/Public/Password/QXWalletPaymentPasswordViewController.h"

#include <px/rt/Responds.h>

namespace qxw {

std::shared_ptr<QXWalletPaymentPasswordViewController> QXWalletPaymentPasswordViewController::createWithVM(
    const std::shared_ptr<QXWalletPaymentPasswordViewModel>& viewModel) {
    auto vc = px::ui::make<QXWalletPaymentPasswordViewController>();
    vc->initWithVM(viewModel);
    return vc;
}

void QXWalletPaymentPasswordViewController::initWithVM(const std::shared_ptr<QXWalletPaymentPasswordViewModel>& viewModel) {
    init();
    viewModel_ = viewModel ? viewModel : QXWalletPaymentPasswordViewModel::create();
}

void QXWalletPaymentPasswordViewController::registerClass() {
    px::rt::ClassBuilder<QXWalletPaymentPasswordViewController>("QXWalletBaseViewController").registerClass();
}

void QXWalletPaymentPasswordViewController::finishWithPassword(const px::String& password) {
    answered_ = answered_ || !password.isNil();
    if (checkPasswordBlock) checkPasswordBlock(password);
}

void QXWalletPaymentPasswordViewController::finishModify(bool changed) {
    answered_ = answered_ || changed;
    if (modifyPasswordBlock) modifyPasswordBlock(changed);
}

void QXWalletPaymentPasswordViewController::goBack(const px::Value& sender) {
    if (!answered_) {
        if (auto d = px::rt::responds<QXWalletPaymentPasswordViewControllerDelegate>(delegate())) d->goBackFromPasswordVC();
    }
    QXWalletBaseViewController::goBack(sender);
}

}  // namespace qxw
