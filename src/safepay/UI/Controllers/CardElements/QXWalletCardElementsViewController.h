#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/ActionSheet.h>
#include <px/ui/AlertView.h>
#include <px/ui/Button.h>
#include <px/ui/PickerView.h>
#include <px/ui/TableView.h>

#include "commonui/UI/Controllers/PopVC/QXWalletCommonPopViewController.h"
#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "commonui/UI/Views/QXWalletInputCell/QXWalletInputCell.h"
#include "safepay/Logic/Manager/QXWalletPayMainManagerCardSelectDelegate.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCompositePayViewControllerDelegate.h"
#include "safepay/UI/Controllers/CardElements/QXWalletCardElementsViewModel.h"
#include "safepay/UI/Views/CardView/QXWalletActionSheet.h"
#include "safepay/UI/Views/CardView/QXWalletIdentityCodeCell.h"
#include "safepay/UI/Views/openAgreement/QXWalletOpenAgreementView.h"

namespace qxw {

class QXWalletBankSectionFooterView;
class QXWalletProgressBarView;
class QXWalletSMSVerificationCodeViewController;
class UserConsumptionInfoItem;

// The card form: the user types a bank card's elements (the card number first, then, once the
// card is known, the holder's name, identity number, reserved phone, expiry date and CVV2) for
// every card operation kind; what differs between the kinds is its view model's (a
// QXWalletCardElementsViewModel or a variant the opener sets). The form is folded (the card
// number alone, the bank strip under it) or expanded (the sections of the card elements).
//
// QXWalletCardElementsViewController.cpp holds construction, state, the table, footer, bank
// strip, fold and expand and leaving; +Rows.cpp the rows, the input events, the identity-type
// picker and the help pop-ups; +Submission.cpp the next button, the card-info request, the card
// check and the SMS code screen, and the server's alerts.
class QXWalletCardElementsViewController : public QXWalletBaseViewController,
                                           public px::ui::TableViewDataSource,
                                           public px::ui::TableViewDataSourceNumberOfSections,
                                           public px::ui::TableViewDelegateHeightForRow,
                                           public px::ui::TableViewDelegateHeightForFooter,
                                           public px::ui::TableViewDelegateViewForFooter,
                                           public QXWalletInputCellDelegate,
                                           public QXWalletInputCellDelegate_beginInputByCell,
                                           public QXWalletInputCellDelegate_endInputByCell,
                                           public QXWalletInputCellDelegate_clearInputByCell,
                                           public QXWalletInputCellDelegate_hideKeyBoard,
                                           public QXWalletInputCellDelegate_textFieldShouldReturn,
                                           public QXWalletInputCellDelegate_textDidChangedOldNew,
                                           public QXWalletCommonPopDelegate,
                                           public px::ui::AlertViewDelegateDidDismiss,
                                           public QXWalletOpenAgreementViewDelegate_didClickedOpenButton,
                                           public QXWalletOpenAgreementViewDelegate_didClickedProtocolInfoItem,
                                           public QXWalletPayMainManagerCardSelectDelegate_selectBankCode,
                                           public QXWalletPayMainManagerCardSelectDelegate_cancelSelectBank,
                                           public QXWalletPayMainManagerCardSelectDelegate_willShowBankList,
                                           public QXWalletCompositePayViewControllerDelegate,
                                           public QXWalletIdentityCellDelegate,
                                           public QXWalletActionSheetDelegate_didPressedDone,
                                           public QXWalletActionSheetDelegate_didPressedCancle,
                                           public px::ui::PickerViewDataSource,
                                           public px::ui::PickerViewDelegateTitleForRow {
    PX_CLASS("QXWalletCardElementsViewController")
    static std::shared_ptr<QXWalletCardElementsViewController> create();
    static void registerClass();
    void initWithNibNameBundle(const px::String& nibName, const px::ObjectRef& bundle) override;
    ~QXWalletCardElementsViewController() override;

    std::shared_ptr<QXWalletCardElementsViewModel> viewModel() const { return viewModel_; }
    void setViewModel(const std::shared_ptr<QXWalletCardElementsViewModel>& viewModel) { viewModel_ = viewModel; }
    px::ui::TableViewRef tableView() const { return tableView_; }
    px::ui::ViewRef tableFooterView() const { return tableFooterView_; }
    px::ui::ButtonRef confirmButton() const { return confirmButton_; }
    std::shared_ptr<QXWalletProgressBarView> progressBar() const { return progressBar_; }
    std::shared_ptr<QXWalletBankSectionFooterView> bankSectionFooter() const { return bankSectionFooter_; }
    QXWalletOpenAgreementViewRef agreementTextView() const { return agreementTextView_; }
    std::shared_ptr<QXWalletSMSVerificationCodeViewController> verifiedCode() const { return verifiedCode_.lock(); }
    const px::String& bankCardNumFromScan() const { return bankCardNumFromScan_; }
    bool isShowingAlertView() const { return isShowingAlertView_; }

    // The input rows as the row builder last set them up (nil until built).
    QXWalletInputCellRef cardNoInputCell() const { return cardNoInputCell_; }
    QXWalletInputCellRef trueNameCell() const { return trueNameCell_; }
    QXWalletInputCellRef phoneCell() const { return phoneCell_; }
    QXWalletInputCellRef dateCell() const { return dateCell_; }
    QXWalletInputCellRef cvvCell() const { return cvvCell_; }
    QXWalletIdentityCodeCellRef identityCodeCell() const { return identityCodeCell_; }

    // ---- lifecycle ------------------------------------------------------------------------------
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // ---- table --------------------------------------------------------------------------------
    long numberOfSectionsInTableView(const px::ui::TableViewRef& tv) override;
    long tableViewNumberOfRowsInSection(const px::ui::TableViewRef& tv, long section) override;
    px::ui::TableViewCellRef tableViewCellForRowAtIndexPath(const px::ui::TableViewRef& tv,
                                                            const px::ui::IndexPath& ip) override;
    double tableViewHeightForRowAtIndexPath(const px::ui::TableViewRef& tv, const px::ui::IndexPath& ip) override;
    double tableViewHeightForFooterInSection(const px::ui::TableViewRef& tv, long section) override;
    px::ui::ViewRef tableViewViewForFooterInSection(const px::ui::TableViewRef& tv, long section) override;

    // ---- footer, strip, fold and expand --------------------------------------------------------
    px::ui::ViewRef createTableViewFooterView();
    void createBankSectionFooterView();
    void reloadBankSectionFooter();
    void reloadBankSectionFooterWithInputBankInfo();
    void reloadBankSectionFooterWithServerBankInfo();
    void expandCardElements();
    void foldCardElementsWithClear(bool clear);
    // Restores the table's size and inset and closes every keyboard (also on entering the background).
    void hideKeyBoard(const px::ObjectRef& sender);
    void btnSetUserInteractionEnabled(const px::Value& sender) override;
    bool needTipsWhenGoback();
    void goBack(const px::Value& sender) override;
    void alertViewDidDismissWithButtonIndex(const px::ui::AlertViewRef& alertView, long buttonIndex) override;
    static void reloadPayAmountHeadViewWithConsumptionInfoItem(
        const std::shared_ptr<QXWalletPayAmountHeadView>& header,
        const std::shared_ptr<UserConsumptionInfoItem>& consumption);

    // ---- rows and input (+Rows.cpp) ---------------------------------------------------------------
    void configCellLineViewWithIndexPath(const px::ui::TableViewCellRef& cell, const px::ui::IndexPath& ip);
    void configCellAccessorViewByCell(const QXWalletInputCellRef& cell);
    QXWalletInputCellRef findNextEditingCell();
    void completeInputByCell(const QXWalletInputCellRef& cell) override;
    void inCompleteInputByCell(const QXWalletInputCellRef& cell) override;
    void beginInputByCell(const QXWalletInputCellRef& cell) override;
    void endInputByCell(const QXWalletInputCellRef& cell) override;
    void clearInputByCell(const QXWalletInputCellRef& cell) override;
    void hideKeyBoard(const QXWalletInputCellRef& cell) override;
    bool textFieldShouldReturn(const QXWalletInputCellRef& cell) override;
    void textDidChangedOldNew(const QXWalletInputCellRef& cell, const px::String& oldText,
                              const px::String& newText) override;
    void clickClearCellBtn(const px::ObjectRef& sender);
    void clickHelpTrueNameButton(const px::ObjectRef& sender);
    void clickHelpPhoneButton(const px::ObjectRef& sender);
    void clickHelpDateButton(const px::ObjectRef& sender);
    void clickHelpCVVButton(const px::ObjectRef& sender);
    void dismissQXWalletCommonPopViewController(const std::shared_ptr<QXWalletCommonPopViewController>& pop) override;
    void didClickedOpenButton(const px::ObjectRef& sender) override;
    void didPressedChooseIdentityType() override;
    void didPressedDone() override;
    void didPressedCancle() override;
    long numberOfComponentsInPickerView(const px::ui::PickerViewRef& pv) override;
    long pickerViewNumberOfRowsInComponent(const px::ui::PickerViewRef& pv, long component) override;
    px::String pickerViewTitleForRowForComponent(const px::ui::PickerViewRef& pv, long row, long component) override;
    // The card BIN of the typed number, when the view model wants it; fills the strip.
    void queryCardBin();

    // ---- submission (+Submission.cpp) ------------------------------------------------------------
    // Alert tags.
    static constexpr long kGiveUpAlertTag = 9999;
    static constexpr long kSupportedBanksAlertTag = 1001;
    static constexpr long kConfirmBinAlertTag = 1002;
    static constexpr long kCardDoubtAlertTag = 1003;
    static constexpr long kFullPriceChangeCardAlertTag = 999999;
    static constexpr long kFullPriceOtherWayAlertTag = 999998;
    static constexpr long kOverdueAlertTag = 3435464;
    void clickNextButton(const px::ObjectRef& sender);
    void doGetCardInfo();
    void afterGetCardinfo(const px::ErrorRef& error);
    void checkCardInfo();
    // The view model's card check with the typed elements; its result code.
    int doCheckCardInfoRequestIsResendSMS(bool resend);
    void showBeOverdueByPotOverdueInfo(const px::String& title, const px::Value& overdue);
    // The SMS screen asks for the code again (through the form's stand-in delegate).
    int sendMessageFromCardDetail();

    // ---- banks, recognition, pay method, agreements, log-out (+Submission.cpp) ------------------
    // The supported banks, to look at only.
    void clickSupportBanks(const px::ObjectRef& sender);
    // The supported banks, to pick the card's bank from.
    void userSelectBankList();
    void selectBankCode(const px::String& bankCode) override;
    void cancelSelectBank() override;
    void willShowBankList() override;
    // The host's card recognition screen, when the host has one.
    void clickBankCardDectecionButton(const px::ObjectRef& sender);
    void bankCardDetecionSuccessComplete(const px::String& cardNumber);
    // Back to where the user chooses how to pay (composite pay, the cash desk or the card list).
    void changePaymentMethod();
    void goBackPaymentMethod();
    // The amount header's discount button: composite pay, to choose other discounts or coupons.
    void pressedOtherDiscountOrCoupon(const px::ObjectRef& sender);
    void compositePayViewControllerSelectMethods(const std::shared_ptr<QXWalletCompositePayViewController>& controller,
                                                 const std::shared_ptr<QXWalletMethodsOfPayItem>& methods) override;
    void didClickedProtocolInfoItem(const px::ObjectRef& item) override;
    void rightItemClick(const px::Value& sender) override;
    void actionSheetClickedButtonAtIndex(const px::ui::ActionSheetRef& sheet, long buttonIndex) override;

protected:
    QXWalletCardElementsViewController() = default;
    friend struct px::ui::UiAccess;

private:
    std::shared_ptr<QXWalletCardElementsViewController> selfRef() {
        return std::static_pointer_cast<QXWalletCardElementsViewController>(shared_from_this());
    }
    // Runs fn on the next turn of the main queue, if the screen still exists.
    void onNextTurn(std::function<void(QXWalletCardElementsViewController&)> fn, double delay = 0);
    void showHelpPopup(int mode);
    // The typed card number without spaces.
    px::String typedCardNumber() const;
    void fillBankStrip(const px::String& url, const px::String& bank, const px::String& oneCent, bool showOneCent);
    void keepContentOffsetAcrossNewFooter();
    void showAlert(const px::String& title, const px::String& message, const char* cancel,
                   const std::vector<px::String>& others, long tag, bool blocking);
    void openSMSCodeScreen();
    void lockButton(const px::ObjectRef& sender);
    // Opens the supported bank list; pick: the tapped bank comes back through selectBankCode.
    void openSupportBankList(bool pick);
    void logout();

    std::shared_ptr<QXWalletCardElementsViewModel> viewModel_;
    px::ui::TableViewRef tableView_;
    px::ui::ViewRef tableFooterView_;
    px::ui::ButtonRef confirmButton_;
    std::shared_ptr<QXWalletProgressBarView> progressBar_;
    std::shared_ptr<QXWalletBankSectionFooterView> bankSectionFooter_;
    QXWalletOpenAgreementViewRef agreementTextView_;
    std::weak_ptr<QXWalletSMSVerificationCodeViewController> verifiedCode_;
    px::String bankCardNumFromScan_ = px::String::empty();

    QXWalletInputCellRef cardNoInputCell_, trueNameCell_, phoneCell_, dateCell_, cvvCell_;
    QXWalletIdentityCodeCellRef identityCodeCell_;
    px::ui::Size tableviewOrigContentSize_;
    px::ui::Size tableViewContentSize_;
    px::ui::Size tableViewContentSizeKeyBoardAppear_;
    bool isShowingAlertView_ = false;
    QXWalletActionSheetRef actionSheet_;
    px::ObjectRef backgroundObserver_;
};

}  // namespace qxw
