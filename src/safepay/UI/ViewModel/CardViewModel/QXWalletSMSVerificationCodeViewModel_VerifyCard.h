#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>

#include "safepay/UI/ViewModel/CardViewModel/QXWalletSMSVerificationCodeViewModel.h"

namespace qxw {

// The SMS code page's logic when the card form verifies a card's elements for the host: the
// typed code signs the card, and the host's verify-card callback gets the answer.
class QXWalletSMSVerificationCodeViewModel_VerifyCard : public QXWalletSMSVerificationCodeViewModel {
    PX_CLASS("QXWalletSMSVerificationCodeViewModel_VerifyCard")
    static std::shared_ptr<QXWalletSMSVerificationCodeViewModel_VerifyCard> create();
    static void registerClass();
    void init() override;

    bool isHasPayPassword() const override { return true; }
    void clickCompeletButtonWithVC(Completion completion, const px::ui::ViewControllerRef& vc) override;

protected:
    QXWalletSMSVerificationCodeViewModel_VerifyCard() = default;
};

}  // namespace qxw
