#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Button.h>
#include <px/ui/Label.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "safepay/UI/Controllers/Public/Result/QXWTResultViewModel.h"

namespace qxw {

// The payment result page for a result view model. Its one way out is the complete button,
// which hands the result back to the pay logic and the host.
class QXWalletPaymentResultViewController : public QXWalletBaseViewController {
    PX_CLASS("QXWalletPaymentResultViewController")
    static std::shared_ptr<QXWalletPaymentResultViewController> createWithVM(
        const std::shared_ptr<QXWTResultViewModel>& viewModel);
    static void registerClass();
    virtual void initWithVM(const std::shared_ptr<QXWTResultViewModel>& viewModel);

    void viewDidLoad() override;
    // The footer's complete button (no sender from the footer).
    virtual void didClickedCompleteButton(const px::ObjectRef& sender);
    // Leaves the page: for a card binding, tells the binder and leaves the wallet.
    void goBack(const px::Value& sender) override;

    std::shared_ptr<QXWTResultViewModel> viewModel() const { return viewModel_; }
    px::ui::LabelRef resultTitleLabel() const { return resultTitleLabel_; }
    px::ui::ButtonRef completeButton() const { return completeButton_; }

protected:
    QXWalletPaymentResultViewController() = default;
    friend struct px::ui::UiAccess;

private:
    std::shared_ptr<QXWTResultViewModel> viewModel_;
    px::ui::LabelRef resultTitleLabel_;
    px::ui::ButtonRef completeButton_;
};

}  // namespace qxw
