#include "safepay/UI/Controllers/Public/Result/QXWalletPaymentResultViewController.h"

namespace qxw {

std::shared_ptr<QXWalletPaymentResultViewController> QXWalletPaymentResultViewController::createWithVM(
    const std::shared_ptr<QXWTResultViewModel>& viewModel) {
    auto vc = px::ui::make<QXWalletPaymentResultViewController>();
    vc->initWithVM(viewModel);
    return vc;
}

void QXWalletPaymentResultViewController::initWithVM(const std::shared_ptr<QXWTResultViewModel>& viewModel) {
    init();
    viewModel_ = viewModel;
}

void QXWalletPaymentResultViewController::registerClass() {
    px::rt::ClassBuilder<QXWalletPaymentResultViewController>("QXWalletBaseViewController").registerClass();
}

}  // namespace qxw
