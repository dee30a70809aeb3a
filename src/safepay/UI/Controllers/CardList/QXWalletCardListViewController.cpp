#include "safepay/UI/Controllers/CardList/QXWalletCardListViewController.h"

namespace qxw {

std::shared_ptr<QXWalletCardListViewController> QXWalletCardListViewController::createWithViewModel(
    const std::shared_ptr<QXWalletPayCardListViewModel>& viewModel) {
    auto vc = px::ui::make<QXWalletCardListViewController>();
    vc->initWithViewModel(viewModel);
    return vc;
}

void QXWalletCardListViewController::initWithViewModel(const std::shared_ptr<QXWalletPayCardListViewModel>& viewModel) {
    init();
    viewModel_ = viewModel;
}

void QXWalletCardListViewController::registerClass() {
    px::rt::ClassBuilder<QXWalletCardListViewController>("QXWalletBaseViewController").registerClass();
}

}  // namespace qxw
