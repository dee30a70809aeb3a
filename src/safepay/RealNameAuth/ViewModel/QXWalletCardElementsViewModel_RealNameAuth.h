#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>

#include "safepay/RealNameAuth/Model/QXWalletAuthUserModel.h"
#include "safepay/UI/Controllers/CardElements/QXWalletCardElementsViewModel.h"

namespace qxw {

// The card form of the real-name flow's card step: its questions are answered from the
// real-name user instead of the paying user, nothing of an order is shown, and step 2 may be
// skipped while the card's bank is unknown. Created with the real-name request type (12).
class QXWalletCardElementsViewModel_RealNameAuth : public QXWalletCardElementsViewModel {
    PX_CLASS("QXWalletCardElementsViewModel_RealNameAuth")
    static std::shared_ptr<QXWalletCardElementsViewModel_RealNameAuth> create();
    static void registerClass();
    void init() override;

    QXWalletAuthUserModelRef userModel() const { return userModel_; }
    void setUserModel(const QXWalletAuthUserModelRef& user) { userModel_ = user; }

    bool isRealNameAuth() override { return true; }
    bool shouldReloadBankSectionFooterWithInputBankInfo() override { return true; }
    bool isFirstBindCardAndpay() override { return false; }
    bool shouldShowOrderAmountHeader() override { return false; }
    bool shouldSelectOtherDiscountOrCoupon() override { return false; }
    bool isCompleteOrCompletepay() override { return false; }
    bool isCompleteOrCompletepayAndHasPassword() override { return false; }
    bool shouldShowCashBack() override { return false; }
    bool shouldDisableName() override { return true; }
    long numberOfRowsInSectionOne() override { return 2; }
    bool detectIsTrueNameDisplayCellByIndexPath(const px::ui::IndexPath& ip) override;
    bool detectIsCardNoInputCellByIndexPath(const px::ui::IndexPath& ip) override;
    px::String naviTitle() override;
    px::ui::ViewRef generateTableHeaderViewWithControlTarget(const px::ObjectRef& target) override;
    px::String oneCentBindDescForSectionFooterView() override;
    bool shouldShowSkip() override;
    void handleSkip(const px::ObjectRef& sender) override;
    bool supportBankCardDetetction() override;
    bool userHasPassword() override;
    px::String trueNameFromUser() override;
    px::String userDisplayName() override;
    px::String identityCodeForCard() override;
    px::String userDisplayIdentityCode() override;
    px::String identityType() override { return "1"; }
    bool shouldDisableInputIdentityCodeCell() override;
    bool shouldAutoInputIdentitiyCodeCell() override;
    void handleGetCardInfoResultCardNumberErrorBlock(const std::shared_ptr<QXWalletGetCardInfoResult>& result,
                                                     const px::String& cardNumber, const px::ErrorRef& error,
                                                     ErrorBlock block) override;

protected:
    QXWalletCardElementsViewModel_RealNameAuth() = default;

private:
    bool cardTakesIdentityCard();
    QXWalletAuthUserModelRef userModel_;
};

}  // namespace qxw
