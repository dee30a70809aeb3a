#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "safepay/UI/Controllers/CardList/QXWalletPayCardListViewModel.h"

namespace qxw {

// The list of the user's cards to choose from while paying or verifying.
class QXWalletCardListViewController : public QXWalletBaseViewController {
    PX_CLASS("QXWalletCardListViewController")
    static std::shared_ptr<QXWalletCardListViewController> createWithViewModel(
        const std::shared_ptr<QXWalletPayCardListViewModel>& viewModel);
    static void registerClass();
    virtual void initWithViewModel(const std::shared_ptr<QXWalletPayCardListViewModel>& viewModel);

    std::shared_ptr<QXWalletPayCardListViewModel> viewModel() const { return viewModel_; }

protected:
    QXWalletCardListViewController() = default;
    friend struct px::ui::UiAccess;

private:
    std::shared_ptr<QXWalletPayCardListViewModel> viewModel_;
};

}  // namespace qxw
