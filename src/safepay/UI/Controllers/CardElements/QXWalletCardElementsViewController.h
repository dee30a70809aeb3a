#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Label.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "safepay/UI/Controllers/CardElements/QXWalletCardElementsViewModel.h"

namespace qxw {

// The card form: the user enters or completes a bank card's elements. The screen holds its view
// model (a new plain one at creation) and its title label.
class QXWalletCardElementsViewController : public QXWalletBaseViewController {
    PX_CLASS("QXWalletCardElementsViewController")
    static std::shared_ptr<QXWalletCardElementsViewController> create();
    static void registerClass();
    void initWithNibNameBundle(const px::String& nibName, const px::ObjectRef& bundle) override;

    std::shared_ptr<QXWalletCardElementsViewModel> viewModel() const { return viewModel_; }
    void setViewModel(const std::shared_ptr<QXWalletCardElementsViewModel>& viewModel) { viewModel_ = viewModel; }

protected:
    QXWalletCardElementsViewController() = default;
    friend struct px::ui::UiAccess;

private:
    std::shared_ptr<QXWalletCardElementsViewModel> viewModel_;
};

}  // namespace qxw
