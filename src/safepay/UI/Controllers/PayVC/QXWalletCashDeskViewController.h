#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "safepay/UI/Controllers/PayVC/QXWTCashDeskViewModel.h"

namespace qxw {

// The cash desk: the user picks how to pay the order and confirms with the password.
class QXWalletCashDeskViewController : public QXWalletBaseViewController {
    PX_CLASS("QXWalletCashDeskViewController")
    static std::shared_ptr<QXWalletCashDeskViewController> createWithViewModel(
        const std::shared_ptr<QXWTCashDeskViewModel>& viewModel);
    static void registerClass();
    virtual void initWithViewModel(const std::shared_ptr<QXWTCashDeskViewModel>& viewModel);

    std::shared_ptr<QXWTCashDeskViewModel> viewModel() const { return viewModel_; }

protected:
    QXWalletCashDeskViewController() = default;
    friend struct px::ui::UiAccess;

private:
    std::shared_ptr<QXWTCashDeskViewModel> viewModel_;
};

}  // namespace qxw
