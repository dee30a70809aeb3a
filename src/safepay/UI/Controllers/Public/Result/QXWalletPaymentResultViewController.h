#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "safepay/UI/Controllers/Public/Result/QXWTResultViewModel.h"

namespace qxw {

// The payment result page for a result view model.
class QXWalletPaymentResultViewController : public QXWalletBaseViewController {
    PX_CLASS("QXWalletPaymentResultViewController")
    static std::shared_ptr<QXWalletPaymentResultViewController> createWithVM(
        const std::shared_ptr<QXWTResultViewModel>& viewModel);
    static void registerClass();
    virtual void initWithVM(const std::shared_ptr<QXWTResultViewModel>& viewModel);

    std::shared_ptr<QXWTResultViewModel> viewModel() const { return viewModel_; }

protected:
    QXWalletPaymentResultViewController() = default;
    friend struct px::ui::UiAccess;

private:
    std::shared_ptr<QXWTResultViewModel> viewModel_;
};

}  // namespace qxw
