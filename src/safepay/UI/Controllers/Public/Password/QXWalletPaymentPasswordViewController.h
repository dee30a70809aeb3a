#pragma once
#include <functional>
#include <memory>
#include <px/rt/ClassRegistry.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "safepay/UI/Controllers/Public/Password/QXWalletPaymentPasswordViewControllerDelegate.h"
#include "safepay/UI/Controllers/Public/Password/QXWalletPaymentPasswordViewModel.h"

namespace qxw {

// The payment password page: the user types the six digits to check the password, or changes
// it. It hands the typed password to checkPasswordBlock (nil when none was typed) and reports
// a change through modifyPasswordBlock; leaving it without a result tells the delegate.
class QXWalletPaymentPasswordViewController : public QXWalletBaseViewController {
    PX_CLASS("QXWalletPaymentPasswordViewController")
    using CheckPasswordBlock = std::function<void(const px::String&)>;
    using ModifyPasswordBlock = std::function<void(bool)>;
    using RealNameCheckBlock = std::function<void(bool)>;

    static std::shared_ptr<QXWalletPaymentPasswordViewController> createWithVM(
        const std::shared_ptr<QXWalletPaymentPasswordViewModel>& viewModel);
    static void registerClass();
    virtual void initWithVM(const std::shared_ptr<QXWalletPaymentPasswordViewModel>& viewModel);

    std::shared_ptr<QXWalletPaymentPasswordViewModel> viewModel() const { return viewModel_; }
    std::shared_ptr<px::Object> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<px::Object>& d) { delegate_ = d; }

    CheckPasswordBlock checkPasswordBlock;
    ModifyPasswordBlock modifyPasswordBlock;
    RealNameCheckBlock realNameCheckBlock;

    // Hands the typed password on (the page keeps no copy of it).
    void finishWithPassword(const px::String& password);
    // Reports a changed password.
    void finishModify(bool changed);
    // Leaving without a result tells the delegate.
    void goBack(const px::Value& sender) override;

protected:
    QXWalletPaymentPasswordViewController() = default;
    friend struct px::ui::UiAccess;

private:
    std::shared_ptr<QXWalletPaymentPasswordViewModel> viewModel_;
    std::weak_ptr<px::Object> delegate_;
    bool answered_ = false;
};

}  // namespace qxw
