#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "safepay/UI/ViewModel/CardViewModel/QXWalletSMSVerificationCodeViewModel.h"

namespace qxw {

// The SMS code page: the user confirms an SMS code; the page holds its view model (a new one
// at creation).
class QXWalletSMSVerificationCodeViewController : public QXWalletBaseViewController {
    PX_CLASS("QXWalletSMSVerificationCodeViewController")
    static std::shared_ptr<QXWalletSMSVerificationCodeViewController> create();
    static void registerClass();
    void init() override;

    std::shared_ptr<QXWalletSMSVerificationCodeViewModel> verficationCodeViewModel() const { return viewModel_; }

protected:
    QXWalletSMSVerificationCodeViewController() = default;
    friend struct px::ui::UiAccess;

private:
    std::shared_ptr<QXWalletSMSVerificationCodeViewModel> viewModel_;
};

}  // namespace qxw
