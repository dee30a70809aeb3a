#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>

#include "safepay/UI/Controllers/CardList/QXWalletPayCardListViewModel.h"

namespace qxw {

class QXWalletAuthUserModel;

// Step 2 of the real-name flow: the real-name user's bound cards, and the confirmation of the
// card the user picks with the server.
class QXWalletCardListRealNameAuthViewModel : public QXWalletPayCardListViewModel {
    PX_CLASS("QXWalletCardListRealNameAuthViewModel")
    static std::shared_ptr<QXWalletCardListRealNameAuthViewModel> create();
    static void registerClass();

    std::shared_ptr<QXWalletAuthUserModel> authUserModel;
    void setAuthUserModel(const std::shared_ptr<QXWalletAuthUserModel>& user) { authUserModel = user; }

    px::String getTitleText() override { return "校验银行卡"; }
    px::String getPropmtText() override { return px::String(); }
    px::ui::ViewRef generateTableHeaderView() override;
    bool shouldShowProgress() override { return true; }
    bool isRealNameAuth() override { return true; }
    bool shouldShowSkip() override;
    void handleSkip(const px::ObjectRef& sender) override;
    unsigned long currentBindCardListCount() override;
    // A new card made from the user's bound card of the row each time it is asked for.
    std::shared_ptr<QXWalletCardInfo> currentCardInfoItemByRow(unsigned long row) override;
    bool isShowAddCardCell() override;
    bool addCardCellIsAvailable() override;
    void didSelectCardRowWithCallBackWithVC(unsigned long row, TextCallback callback,
                                            const px::ui::ViewControllerRef& vc) override;
    // Confirms the chosen card with the server; completion gets a text to show when it fails.
    void confirmSelectBankCardWithBlock(TextCallback completion);

protected:
    QXWalletCardListRealNameAuthViewModel() = default;
};

}  // namespace qxw
