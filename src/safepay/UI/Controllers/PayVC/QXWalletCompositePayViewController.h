#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCompositePayViewControllerDelegate.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCompositePayViewModel.h"

namespace qxw {

// Composite pay: the order paid with coupons or activities and a card. The screen holds its
// view model (a new one at creation).
class QXWalletCompositePayViewController : public QXWalletBaseViewController {
    PX_CLASS("QXWalletCompositePayViewController")
    static std::shared_ptr<QXWalletCompositePayViewController> create();
    static void registerClass();
    void init() override;

    std::shared_ptr<QXWalletCompositePayViewModel> viewModel() const { return viewModel_; }
    // The opener that hears the confirmed choice (weak; none when opened by the pay main manager).
    px::ObjectRef delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<px::Object>& d) { delegate_ = d; }

protected:
    QXWalletCompositePayViewController() = default;
    friend struct px::ui::UiAccess;

private:
    std::shared_ptr<QXWalletCompositePayViewModel> viewModel_;
    std::weak_ptr<px::Object> delegate_;
};

}  // namespace qxw
