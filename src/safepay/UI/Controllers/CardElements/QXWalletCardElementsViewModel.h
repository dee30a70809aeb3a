#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/AttributedString.h>
#include <px/ui/IndexPath.h>
#include <px/ui/TableView.h>
#include <px/ui/View.h>

#include "safepay/Logic/Public/QXWalletCardRequestType.h"

namespace qxw {

class QXWalletBankItem;
class QXWalletCardInfo;
class QXWalletCheckCardInfoResult;
class QXWalletGetCardInfoResult;
class QXWalletMethodsOfPayItem;
class QXWalletPayAmountHeadView;
class QXWalletSMSVerificationCodeViewModel;
class UserConsumptionInfoItem;

// The model behind the card form: for the card operation kind and the server's answers it decides
// which rows the form shows and how they are prefilled, builds the header views and footer texts,
// sends the card-BIN query, the card-info request and the card check through the pay logic's
// bank-card manager, keeps their results and fills the SMS-code view model the form opens next.
// The opener sets the kind, the selected card, the pay item and the extra parameters; the screen
// then calls initConfig. Main thread only; nothing is persisted.
//
// Its hooks (the virtual questions) are what the verify variants and the real-name variant change.
class QXWalletCardElementsViewModel : public px::Object {
    PX_CLASS("QXWalletCardElementsViewModel")
    using ErrorBlock = std::function<void(const px::ErrorRef& error)>;

    static std::shared_ptr<QXWalletCardElementsViewModel> create();
    static void registerClass();
    virtual void init();

    // ---- state ------------------------------------------------------------------------------
    QXWalletCardRequestType cardInfoRequestType = 0;
    std::shared_ptr<QXWalletCardInfo> cardInfo;                 // the card being entered
    std::shared_ptr<QXWalletGetCardInfoResult> cardInfoResult;  // the last card-info answer
    bool userConfirmedCardBin = false;                   // the user confirmed a number whose check digit was doubted
    std::shared_ptr<QXWalletBankItem> tempBankItem;      // the bank of the typed number
    std::shared_ptr<QXWalletCardInfo> selectedCardInfo;  // the bound card, nil for a new one
    std::shared_ptr<QXWalletMethodsOfPayItem> payItem;   // an empty one after init
    px::Value cardElementsOverdueContent;                // the server's "need_…" elements, or nil
    std::shared_ptr<QXWalletPayAmountHeadView> payAmountHeader;
    px::Value extendParam;
    std::shared_ptr<QXWalletCheckCardInfoResult> checkCardInfoResult;  // the last card-check answer
    std::shared_ptr<QXWalletCardInfo> tempCardInfo;                    // the checked card

    // ---- requests and state changes ---------------------------------------------------------------
    virtual void initConfig();
    // Whether a card-BIN query is needed for the typed text (spaces are ignored).
    bool needQueryCardBin(const px::String& input);
    // The bank of the number, on the next turn of the main queue. Error -1 (empty domain) when the
    // number is shorter than 10 or the server names no bank.
    void queryCardBinCardNoWithBlock(const px::String& cardNo, ErrorBlock block);
    // The card is known (it has a bank code or a sub-bank code): the full form is shown.
    bool shouldCheckCardInfo();
    void getCardInfoBlock(const px::String& cardNumber, ErrorBlock block);
    virtual void handleGetCardInfoResultCardNumberErrorBlock(const std::shared_ptr<QXWalletGetCardInfoResult>& result,
                                                             const px::String& cardNumber, const px::ErrorRef& error,
                                                             ErrorBlock block);
    // Sends the card check and returns the request's result code at once. A successful resend of
    // the SMS code calls no block.
    int32_t checkCardInfoIdentifyPhone_numberCvv2Valid_dateIsResendSMSBlock(
        const px::String& trueName, const px::String& identify, const px::String& phoneNumber, const px::String& cvv2,
        const px::String& validDate, bool isResendSMS, ErrorBlock block);
    void cancelCheckCardRequest();
    void cancelGetCardInfoRequest();
    // Fills the SMS-code view model the screen made and hands it back.
    std::shared_ptr<QXWalletSMSVerificationCodeViewModel> buildSMSVerificationCodeViewModel(
        const std::shared_ptr<QXWalletSMSVerificationCodeViewModel>& smsViewModel);
    void buildNeedCheckVcode(const std::shared_ptr<QXWalletSMSVerificationCodeViewModel>& smsViewModel);
    void reloadDataByPostOverdueInfo(const px::Value& overdue);
    // Tells the host's bind callback that the user left the form (a cancel, code 2); the
    // callback is dropped, so it runs at most once per flow.
    void bindResult();
    virtual void resetNeedTrueName();
    // Forgets the CVV2 and the expiry date typed into this form (the flow has ended).
    void clearTypedSecrets();

    // ---- views and texts -----------------------------------------------------------------------
    // target: the screen, which gets "pressedOtherDiscountOrCoupon:" from the amount header.
    virtual px::ui::ViewRef generateTableHeaderViewWithControlTarget(const px::ObjectRef& target);
    px::ui::ViewRef emptyTableViewHeader();
    px::ui::ViewRef createCompleteBankCardHeaderView();
    px::ui::ViewRef orderAmountViewWithControlTarget(const px::ObjectRef& target);
    virtual px::ui::ViewRef bindCardBgView();
    // viewModel may be nil: a fresh one whose pay item holds the consumption item is used.
    static void reloadPayAmountHeadViewWithConsumptionInfoItemViewModel(
        const std::shared_ptr<QXWalletPayAmountHeadView>& header,
        const std::shared_ptr<UserConsumptionInfoItem>& consumption,
        const std::shared_ptr<QXWalletCardElementsViewModel>& viewModel);
    virtual px::String naviTitle();
    // The agreement line as HTML: the prefix, then the items with their separators.
    px::String protocolInfoText();
    px::ui::AttributedStringRef attributeDiscountInfo();
    px::String cashBackDesc();
    double totalPayAmount();  // cents
    float heightOfBankSectionFooterView();
    bool shouldShowBankSectionFooter();
    bool shouldShowOneCentBind();
    px::String bankImageUrlForSectionFooterView();
    px::String bankInfoForSectionFooterView();
    px::String bankImageUrlForSectionFooterViewWithInputBankInfo();
    virtual px::String bankInfoForSectionFooterViewWithInputBankInfo();
    px::String bankImageUrlForSectionFooterViewWithServerBankInfo();
    px::String bankInfoForSectionFooterViewWithServerBankInfo();
    virtual px::String oneCentBindDescForSectionFooterView();

    // ---- table layout ------------------------------------------------------------------------------
    long numberOfSectionsInTableView(const px::ui::TableViewRef& tableView);
    long numberOfRowsInSection(long section);
    virtual long numberOfRowsInSectionOne();
    virtual long numberOfRowsInSectionTwo();
    virtual long numberOfRowsInSectionThree();
    double tableViewHeightForFooterInSection(const px::ui::TableViewRef& tableView, long section);
    virtual bool detectIsCardNoDisplayCellByIndexPath(const px::ui::IndexPath& ip);
    virtual bool detectIsCardNoInputCellByIndexPath(const px::ui::IndexPath& ip);
    virtual bool detectIsDateInputCellByIndexPath(const px::ui::IndexPath& ip);
    virtual bool detectIsCVV2InputCellByIndexPath(const px::ui::IndexPath& ip);
    virtual bool detectIsTrueNameInputCellByIndexPath(const px::ui::IndexPath& ip);
    virtual bool detectIsTrueNameDisplayCellByIndexPath(const px::ui::IndexPath& ip);
    virtual bool detectIsIdentityCodeInputCellByIndexPath(const px::ui::IndexPath& ip);
    virtual bool detectIsPhoneInputCellByIndexPath(const px::ui::IndexPath& ip);
    px::String cardNumStringForCell();
    px::String placeHolderTextForCell();

    // ---- hooks -----------------------------------------------------------------------------------
    virtual bool isRealNameAuth() { return false; }
    virtual bool shouldShowSkip() { return false; }
    virtual bool isVerifyCardElement() { return false; }
    virtual bool isAddCardVerifyCardElement() { return false; }
    virtual bool isBlockCancel() { return false; }
    virtual bool onlyShowPlaceHolder() { return false; }
    virtual bool isBindCardVerifyCardElement() { return false; }
    virtual bool isFolderCell() { return true; }
    virtual void handleSkip(const px::ObjectRef& sender) { (void)sender; }
    virtual bool userHasPassword();
    virtual bool isBindCardOrBindpay();
    virtual bool isCompleteCardInfo();
    virtual bool isCompleteOrCompletepay();
    virtual bool isCompleteOrCompletepayAndHasPassword();
    virtual bool isFirstBindCardAndpay();
    virtual bool shouldShowOrderAmountHeader();
    virtual bool shouldShowGiveupPay();
    virtual bool isActiveBindCard();
    virtual bool isCompleteCardPay();
    virtual bool shouldSelectOtherDiscountOrCoupon();
    virtual bool shouldShowCashBack();
    virtual bool shouldReloadBankSectionFooterWithInputBankInfo();
    virtual bool shouldShowProtocolInfo();
    virtual bool shouldDisableName();
    virtual bool shouldShowIdentitiyCodeCell();
    virtual bool shouldShowPhoneCell();
    virtual bool shouldAutoInputPhoneCell();
    virtual bool shouldAutoInputIdentitiyCodeCell();
    virtual bool shouldDisableInputIdentityCodeCell();
    virtual bool supportBankCardDetetction();
    virtual bool shouldCoverPlaceHolder();
    virtual bool isInputNumberMaybeError();
    virtual bool needFoldCardElements();
    virtual bool doNotNeedFoldCardElements();
    virtual bool isUnSelectedCardInfoAndNoPassword();
    virtual bool shouldInputUserInfo();
    virtual bool shouldInputCreditCardInfo();
    virtual long shouldCompleteElementsCount();
    virtual bool isCardElementsOverdue();
    virtual px::String trueNameFromUser();
    virtual px::String identityCodeForCard();
    virtual px::String identityType();
    virtual px::String userDisplayName();
    virtual px::String userDisplayIdentityCode();

protected:
    QXWalletCardElementsViewModel() = default;
    // The user's identity type is among the card's accepted types and equals the card's type.
    bool userIdentityTypeMatchesCard();
    bool userIdentityTypeSupported();
    bool nameKnown() { return !trueNameFromUser().isEmpty(); }
    bool needName();
    bool needCvv();
    bool needDate();
    // The number of the section with the holder's rows.
    long userInfoSection() { return (needCvv() || needDate()) ? 2 : 1; }
    long userInfoRowCount();

private:
    void sendCardBinQuery(const px::String& cardNo, ErrorBlock block);
    bool cardBinInFlight_ = false;
    std::optional<std::pair<px::String, ErrorBlock>> pendingCardBin_;
};

// The card form verifying a card the user has already bound (the host's verify-card entry with a
// card): the card is shown, only its missing elements are asked.
class QXWalletCardElementsViewModel_AlreadyBindCardVerify : public QXWalletCardElementsViewModel {
    PX_CLASS("QXWalletCardElementsViewModel_AlreadyBindCardVerify")
    static std::shared_ptr<QXWalletCardElementsViewModel_AlreadyBindCardVerify> create();
    static void registerClass();
    void init() override;

    px::String naviTitle() override;
    bool isVerifyCardElement() override { return true; }
    bool isBindCardVerifyCardElement() override { return true; }
    bool onlyShowPlaceHolder() override { return true; }
    bool isCompleteCardInfo() override { return true; }
    bool isCompleteOrCompletepay() override { return true; }
    bool isCompleteOrCompletepayAndHasPassword() override { return true; }
    bool userHasPassword() override { return true; }
    bool isRealNameAuth() override { return false; }
    bool shouldReloadBankSectionFooterWithInputBankInfo() override { return false; }
    bool isFirstBindCardAndpay() override { return false; }
    bool shouldShowOrderAmountHeader() override { return false; }
    bool shouldSelectOtherDiscountOrCoupon() override { return false; }
    bool shouldDisableName() override { return false; }
    bool isBindCardOrBindpay() override { return false; }
    bool shouldAutoInputIdentitiyCodeCell() override { return false; }
    bool shouldDisableInputIdentityCodeCell() override { return false; }
    bool detectIsTrueNameDisplayCellByIndexPath(const px::ui::IndexPath&) override { return false; }
    bool shouldCoverPlaceHolder() override { return false; }
    bool shouldShowCashBack() override { return false; }
    bool isAddCardVerifyCardElement() override { return false; }
    bool isBlockCancel() override { return false; }
    bool isFolderCell() override { return false; }
    bool shouldShowIdentitiyCodeCell() override;
    bool shouldShowPhoneCell() override;
    bool detectIsCardNoInputCellByIndexPath(const px::ui::IndexPath& ip) override;
    long numberOfRowsInSectionOne() override { return 1; }
    // The typed number's bank is known.
    bool isInputBank();
    px::String bankInfoForSectionFooterViewWithInputBankInfo() override;

protected:
    QXWalletCardElementsViewModel_AlreadyBindCardVerify() = default;
};

// The card form verifying with a new card (the host's verify-card entry without a card): the
// user's known data is prefilled.
class QXWalletCardElementsViewModel_AddCardVerify : public QXWalletCardElementsViewModel {
    PX_CLASS("QXWalletCardElementsViewModel_AddCardVerify")
    static std::shared_ptr<QXWalletCardElementsViewModel_AddCardVerify> create();
    static void registerClass();
    void init() override;

    px::String naviTitle() override;
    bool isVerifyCardElement() override { return true; }
    bool isAddCardVerifyCardElement() override { return true; }
    bool isBindCardOrBindpay() override { return true; }
    bool userHasPassword() override { return true; }
    bool shouldReloadBankSectionFooterWithInputBankInfo() override { return true; }
    bool isRealNameAuth() override { return false; }
    bool isFirstBindCardAndpay() override { return false; }
    bool shouldShowOrderAmountHeader() override { return false; }
    bool shouldSelectOtherDiscountOrCoupon() override { return false; }
    bool isCompleteOrCompletepay() override { return false; }
    bool isCompleteOrCompletepayAndHasPassword() override { return false; }
    bool shouldShowCashBack() override { return false; }
    bool onlyShowPlaceHolder() override { return false; }
    bool isBlockCancel() override;
    bool shouldShowIdentitiyCodeCell() override;
    bool shouldShowPhoneCell() override;
    bool shouldAutoInputIdentitiyCodeCell() override;
    px::String trueNameFromUser() override;
    bool shouldDisableName() override;
    void resetNeedTrueName() override;
    bool detectIsTrueNameDisplayCellByIndexPath(const px::ui::IndexPath& ip) override;
    bool detectIsCardNoInputCellByIndexPath(const px::ui::IndexPath& ip) override;
    long numberOfRowsInSectionOne() override;
    px::ui::ViewRef bindCardBgView() override;

protected:
    QXWalletCardElementsViewModel_AddCardVerify() = default;
};

using QXWalletCardElementsViewModelRef = std::shared_ptr<QXWalletCardElementsViewModel>;

}  // namespace qxw
