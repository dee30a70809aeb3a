#include "safepay/UI/Controllers/PayVC/QXWalletCashDeskViewController.h"

namespace qxw {

std::shared_ptr<QXWalletCashDeskViewController> QXWalletCashDeskViewController::createWithViewModel(
    const std::shared_ptr<QXWTCashDeskViewModel>& viewModel) {
    auto vc = px::ui::make<QXWalletCashDeskViewController>();
    vc->initWithViewModel(viewModel);
    return vc;
}

void QXWalletCashDeskViewController::initWithViewModel(const std::shared_ptr<QXWTCashDeskViewModel>& viewModel) {
    init();
    viewModel_ = viewModel;
}

void QXWalletCashDeskViewController::registerClass() {
    px::rt::ClassBuilder<QXWalletCashDeskViewController>("QXWalletBaseViewController").registerClass();
}

}  // namespace qxw
namespace qxw {
void QXWalletCashDeskViewController::paySuccessWithResutPayInfo(const std::shared_ptr<QXWalletPayResultInfo>&,
                                                                const px::ObjectRef&) {}
void QXWalletCashDeskViewController::gotoResultVCWithCodeReturnMsgResultInfoPayInfo(
    int32_t, const px::String&, const std::shared_ptr<QXWalletPayResultInfo>&, const px::ObjectRef&) {}
void QXWalletCashDeskViewController::payFailWithResultInfo(const std::shared_ptr<QXWalletPayResultInfo>&) {}
}  // namespace qxw
