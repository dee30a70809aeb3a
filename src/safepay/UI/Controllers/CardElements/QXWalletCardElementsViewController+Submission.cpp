// The card form's submission: the next button, the card-info request that identifies the card
// and unfolds the form, the card check that sends the SMS code and opens the SMS code screen,
// and the alerts for the server's answers.
#include <px/dispatch/Queue.h>
#include <px/ui/AlertView.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/Utils/NetWork/TulvanWalletNetworkClient.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"
#include "commonui/UI/Views/QXWalletToast/QXWalletToast.h"
#include "foundation/Utils/Network/QXWalletCheckNetwork.h"
#include "foundation/Utils/QXWalletCheckTools.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayBankCardManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayLogic.h"
#include "safepay/Logic/Models/QXWalletGetCardInfoResult.h"
#include "safepay/UI/Controllers/CardElements/QXWalletCardElementsViewController.h"
#include "safepay/UI/Controllers/Public/VerificationCode/QXWalletSMSVerificationCodeDelegate.h"
#include "safepay/UI/Controllers/Public/VerificationCode/QXWalletSMSVerificationCodeViewController.h"
#include "safepay/UI/ViewModel/CardViewModel/QXWalletSMSVerificationCodeViewModel.h"
#include "safepay/UI/ViewModel/CardViewModel/QXWalletSMSVerificationCodeViewModel_VerifyCard.h"
#include "safepay/UI/Controllers/SupportBankList/QXWalletSupportBankListViewController.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCompositePayViewController.h"
#include "commonlogic/UI/Models/QXWalletBankCardProtocolInfoItem.h"
#include "commonui/UI/Controllers/WebVC/QXWalletWebViewController.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"
#include <px/rt/KeyValueCoding.h>
#include <px/rt/Responds.h>
#include <px/rt/Selector.h>
#include <px/ui/ActionSheet.h>
#include <px/ui/AlertController.h>
#include <px/ui/NavigationController.h>

namespace qxw {

using namespace px::ui;
using px::String;

namespace {
constexpr const char* kNoNetwork = kQXWalletNoNetworkText;
// The recognition screen is known here by its class name alone and looked up at run time, so this
// code builds and runs whether or not the host ships it.
constexpr const char* kBankDetectionClassName = "TulvanWallet_BankDetectionController";

// An empty text turns into the no-network message, so a toast is not blank. With ms left at 0 the
// toast keeps its own duration.
void toast(const String& text, long ms = 0) {
    auto t = QXWalletToast::makeText(text.isEmpty() ? String(kNoNetwork) : text);
    t->setGravity(QXWalletToastGravityCenter);
    if (ms > 0) t->setDuration(ms);
    t->show();
}

// Nil comes back as an empty string, so the result can be compared or tested with isEmpty()
// straight away. For example, "123 4567" gives "1234567".
String noSpaces(const String& s) {
    return s.isNil() ? String::empty() : s.stringByReplacingOccurrencesOfString(" ", "");
}

// A server text for an alert; a refusal without one still says something.
String serverText(const px::ErrorRef& e) {
    // The error's domain is read as the server's message to the user, not as an error category. A
    // missing error and an empty domain both end in the general "operation failed" text.
    return e && !e->domain().isEmpty() ? e->domain() : String("操作失败，请稍后重试");
}

// The SMS screen's delegate for the form: asks the form, held weakly, to send the code again.
class CardFormSMSDelegate : public px::Object, public QXWalletSMSVerificationCodeDelegate_sendMessageFromCardDetail {
public:
    // The form is held weakly, so the delegate does not keep it alive after it has left the
    // screen.
    explicit CardFormSMSDelegate(std::weak_ptr<QXWalletCardElementsViewController> form) : form_(std::move(form)) {}
    px::String className() const override { return "QXWalletCardElementsSMSDelegate"; }
    // The result is whatever the form's resend returns, or -1 when the form no longer exists and
    // nothing could be sent.
    int sendMessageFromCardDetail() override {
        auto form = form_.lock();
        return form ? form->sendMessageFromCardDetail() : -1;
    }

private:
    std::weak_ptr<QXWalletCardElementsViewController> form_;
};
}  // namespace

// The form is the alert's delegate, and the tag is what alertViewDidDismissWithButtonIndex uses to
// tell one question from another, so a new question with its own reaction needs its own tag. The
// cancel button is index 0 and the first of the others is index 1. A blocking alert also sets
// isShowingAlertView_, which makes clickNextButton ignore taps until the dismissal handler clears
// it.
void QXWalletCardElementsViewController::showAlert(const String& title, const String& message, const char* cancel,
                                                   const std::vector<String>& others, long tag, bool blocking) {
    auto alert = AlertView::createWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(title, message, selfRef(),
                                                                                             cancel, others);
    alert->setTag(tag);
    if (blocking) isShowingAlertView_ = true;
    alert->show();
}

// ---- the next button ---------------------------------------------------------------------------

void QXWalletCardElementsViewController::clickNextButton(const px::ObjectRef& sender) {
    // A scanned number counts as scanned just as long as the field still holds it. If the scan
    // gave "62220212" and the user has cut it to "6222021", the two differ and the scan is
    // forgotten.
    if (!bankCardNumFromScan_.isEmpty() && typedCardNumber() != bankCardNumFromScan_)
        bankCardNumFromScan_ = String::empty();
    // This comes before the keyboard is closed and the button locked, so a tap ignored because of
    // an open alert changes nothing else on the form.
    if (isShowingAlertView_) return;
    hideKeyBoard(px::ObjectRef());
    lockButton(sender);
    // One button serves two stages. While the view model can't check the card yet, the tap asks
    // the server what card this is; once it can, the tap submits the fields for the check. The
    // footer picks the button's title by the same test.
    if (viewModel_->shouldCheckCardInfo()) {
        checkCardInfo();
    } else {
        if (!viewModel_->cardInfo) viewModel_->cardInfo = QXWalletCardInfo::create();
        doGetCardInfo();
    }
}

// ---- card info -----------------------------------------------------------------------------------

void QXWalletCardElementsViewController::doGetCardInfo() {
    // The block HUD stays until the answer arrives, and the callback takes it down before
    // afterGetCardinfo runs, so an alert raised there does not share the view with it.
    QXWalletProgressHUD::showBlockHUDAddedToAnimated(view(), true);
    std::weak_ptr<QXWalletCardElementsViewController> weak = selfRef();
    viewModel_->getCardInfoBlock(typedCardNumber(), [weak](const px::ErrorRef& error) {
        auto self = weak.lock();
        if (!self) return;
        QXWalletProgressHUD::hideAllHUDsForViewAnimated(self->view(), true);
        self->afterGetCardinfo(error);
    });
}

// Answers arrive here from doGetCardInfo and again after the user confirms a doubtful number, so
// the same result may pass through twice. On success the questions come in order: a number that
// may be mistyped, then a server notice not yet confirmed, then an answer too poor to use. The
// form unfolds when none of them applies. On failure the error code picks the alert.
void QXWalletCardElementsViewController::afterGetCardinfo(const px::ErrorRef& error) {
    auto& vm = *viewModel_;
    if (!error) {
        auto result = vm.cardInfoResult;
        // The server's check message is the title and the typed number the body, so the user can
        // compare the digits. Index 0 goes back to editing and index 1 insists that the number is
        // right.
        if (vm.isInputNumberMaybeError()) {
            showAlert(result->cardInfo->card_algorithm_check_msg, typedCardNumber(), "修改卡号", {"确认无误"},
                      kCardDoubtAlertTag, true);
        } else if (result && !result->initiativeBindCardDesp.isEmpty() && !vm.userConfirmedCardBin) {
            // Index 1, "continue", sets userConfirmedCardBin in the dismissal handler. When the
            // same result then comes through afterGetCardinfo again, this condition is false and
            // the notice is not repeated.
            showAlert(result->initiativeBindCardDesp, String(), "返回修改", {"继续填写"}, kCardDoubtAlertTag, false);
        } else if (!vm.shouldCheckCardInfo()) {
            // An answer that names no bank (unreadable content) cannot unfold the form.
            showAlert(kTulvanWalletDefaultFailureMessage, String(), "确定", {}, 0, false);
        } else {
            expandCardElements();
        }
        return;
    }
    switch (error->code()) {
    case 100028:
        // With a bank code in the answer, the bank is known and the alert offers the list of
        // supported banks. Without one, the user is asked to confirm the number, and index 1 of
        // that alert leads to picking the bank by hand.
        if (vm.cardInfoResult && vm.cardInfoResult->cardInfo && !vm.cardInfoResult->cardInfo->sub_bank_code.isEmpty())
            showAlert(serverText(error), String(), "支持银行卡", {"确定"}, kSupportedBanksAlertTag, true);
        else showAlert(serverText(error), typedCardNumber(), "修改卡号", {"确认无误"}, kConfirmBinAlertTag, true);
        break;
    case 100027:
        showAlert(serverText(error), typedCardNumber(), "修改卡号", {"确认无误"}, kCardDoubtAlertTag, true);
        break;
    case 100010:
        // selectBankCode stores the picked code in cardInfo and asks the server again. If this
        // error then comes back a second time, the code is no longer empty and the user gets the
        // alert below instead of being sent round to the bank list once more.
        if (!vm.cardInfo || vm.cardInfo->sub_bank_code.isEmpty()) {
            // The number alone does not tell the bank: the user picks it.
            hideKeyBoard(px::ObjectRef());
            // The push waits a third of a second after the keyboard is told to close, so the two
            // movements do not run together.
            onNextTurn([](QXWalletCardElementsViewController& self) { self.userSelectBankList(); }, 0.33);
        } else {
            showAlert(serverText(error), String(), "支持银行卡", {"确定"}, kSupportedBanksAlertTag, true);
        }
        break;
    case 100040:
    case 100026:
        showAlert(serverText(error), String(), "支持银行卡", {"确定"}, kSupportedBanksAlertTag, true);
        break;
    case 1:
        // Code 1 is handled as a lost connection, here and in the card check. The number field
        // gets the focus back so that the user can retry from where they were.
        if (cardNoInputCell_) cardNoInputCell_->focusTextField();
        toast(kNoNetwork);
        break;
    default:
        showAlert(serverText(error), String(), "确定", {}, 0, false);
        break;
    }
}

// ---- card check ----------------------------------------------------------------------------------

void QXWalletCardElementsViewController::checkCardInfo() {
    // A cell that does not exist reads as empty, and the format checks below skip empty texts. The
    // same code therefore serves forms that show just some of the fields.
    auto fieldText = [](const QXWalletInputCellRef& c) {
        return c && c->detailTextField() ? c->detailTextField()->text() : String::empty();
    };
    const String identity = fieldText(identityCodeCell_);
    // An ID number in a field the user is not allowed to edit is not checked, because a complaint
    // about its format would leave the user with nothing to correct.
    if (!identity.isEmpty() && !viewModel_->shouldDisableInputIdentityCodeCell() &&
        !QXWalletCheckTools::isIDcardAvailable(identity)) {
        toast("证件号格式不正确");
        return;
    }
    const String phone = noSpaces(fieldText(phoneCell_));
    if (!phone.isEmpty() && !QXWalletCheckTools::isMobileAvailable(phone)) {
        toast("手机号码格式不正确");
        return;
    }
    // The connection is tested after the formats, so a mistyped ID or phone number is reported
    // even when the phone is offline.
    if (!QXWalletCheckNetwork::checkNetWorkIsOk()) {
        toast(kNoNetwork, 3000);
        return;
    }
    hideKeyBoard(px::ObjectRef());
    doCheckCardInfoRequestIsResendSMS(false);
}

// The first submission and the SMS screen's resend share this request, so both send the fields as
// they stand at that moment. The view model's return value is passed through and reaches the SMS
// screen when it asks for a resend. With resend set, the form shows no HUD, raises no alert and
// opens no screen.
int QXWalletCardElementsViewController::doCheckCardInfoRequestIsResendSMS(bool resend) {
    // A missing cell or an empty field becomes a default String(), not String::empty(), so a field
    // left blank goes into the request in one single form.
    auto text = [](const QXWalletInputCellRef& c) {
        const String t = c && c->detailTextField() ? c->detailTextField()->text() : String();
        return t.isEmpty() ? String() : t;
    };
    // noSpaces turns nil into an empty string, which is why the call below converts an empty phone
    // back to String().
    const String phone = phoneCell_ ? noSpaces(text(phoneCell_)) : String();
    const String cvv2 = text(cvvCell_);
    // The field holds month then year; the request gets year then month.
    String date = dateCell_ ? dateCell_->resultText() : String();
    // For September 2027 the field gives "0927"; the part from index 2 is "27" and the first two
    // characters are "09", so "2709" is sent. A text of another length is an unfinished date and
    // goes out as String().
    if (date.length() == 4) date = date.substringFromIndex(2) + date.substringToIndex(2);
    else date = String();
    // A resend starts from the SMS screen, which covers this view, so the HUD is left to first
    // submissions.
    if (!resend) QXWalletProgressHUD::showBlockHUDAddedToAnimated(view(), true);
    std::weak_ptr<QXWalletCardElementsViewController> weak = selfRef();
    return viewModel_->checkCardInfoIdentifyPhone_numberCvv2Valid_dateIsResendSMSBlock(
        text(trueNameCell_), text(identityCodeCell_), phone.isEmpty() ? String() : phone, cvv2, date, resend,
        [weak, resend](const px::ErrorRef& error) {
            auto self = weak.lock();
            if (!self) return;
            if (resend) {
                // After a resend the new answer is written into the view model of the SMS screen
                // already open. If that screen has been closed, the weak reference is empty and
                // the answer is dropped. Errors are not shown from here.
                if (!error)
                    if (auto sms = self->verifiedCode_.lock())
                        self->viewModel_->buildNeedCheckVcode(sms->verficationCodeViewModel());
                return;
            }
            // The HUD goes first in both outcomes, before the SMS screen is pushed or an alert
            // appears.
            QXWalletProgressHUD::hideAllHUDsForViewAnimated(self->view(), true);
            if (!error) {
                self->openSMSCodeScreen();
                return;
            }
            const long code = error->code();
            const auto kind = self->viewModel_->cardInfoRequestType;
            if (code == 1) {
                toast(kNoNetwork, 3000);
            } else if (code == 80320 || code == 80321 || code == 80326 || code == 80327) {
                // For these four codes a form that pays an order lets the user go on at the
                // original price: index 1 submits again, index 0 gives the price up. A newly bound
                // card is offered "change the number" as index 0, while a completed card is
                // offered another payment method. Other request kinds get a plain notice, as there
                // is no order to pay.
                if (kind == QXWalletCardRequestTypeBindCardAndPay ||
                    kind == QXWalletCardRequestTypeCompleteCardAndPay) {
                    if (kind == QXWalletCardRequestTypeBindCardAndPay)
                        self->showAlert(String(), serverText(error), "修改卡号", {"原价支付"},
                                        kFullPriceChangeCardAlertTag, true);
                    else
                        self->showAlert(String(), serverText(error), "其他支付方式", {"原价支付"},
                                        kFullPriceOtherWayAlertTag, true);
                    // The user's detainmentDesc is cleared as the alert goes up, not when a button
                    // is pressed, so it is gone whichever way the user decides. The changed user
                    // is handed back to the manager through updateCurrentUserInfo.
                    auto users = QXWalletUserInfoManager::shareUserInfoManager();
                    if (auto u = users->currentUserInfo()) {
                        u->detainmentDesc = String();
                        users->updateCurrentUserInfo(u);
                    }
                } else {
                    self->showAlert(serverText(error), String(), "我知道了", {}, 0, false);
                }
            } else if (code == 15500 && kind == QXWalletCardRequestTypeCompleteCardAndPay &&
                       QXWalletPayMainManager::getInstance()->isDoPay) {
                // This needs all three: code 15500, a request that completes a card to pay, and a
                // payment in progress. If one is missing, the same code ends in the plain notice
                // below.
                self->showBeOverdueByPotOverdueInfo(serverText(error), error->userInfo()["errContent"]);
            } else {
                self->showAlert(serverText(error), String(), "我知道了", {}, 0, false);
            }
        });
}

void QXWalletCardElementsViewController::showBeOverdueByPotOverdueInfo(const String& title, const px::Value& overdue) {
    // The value serves as a signal: when it is present the table is read again before the alert
    // appears. The alert's tag has no branch of its own in the dismissal handler, so closing it
    // falls through to the last one.
    if (!overdue.isNil()) tableView_->reloadData();
    showAlert(title, String(), "继续支付", {}, kOverdueAlertTag, true);
}

void QXWalletCardElementsViewController::openSMSCodeScreen() {
    auto sms = QXWalletSMSVerificationCodeViewController::create();
    // The view model is swapped before buildSMSVerificationCodeViewModel fills it. Done the other
    // way round, the filled model would be replaced by a fresh one without data.
    if (viewModel_->isVerifyCardElement())
        sms->setVerficationCodeViewModel(QXWalletSMSVerificationCodeViewModel_VerifyCard::create());
    viewModel_->buildSMSVerificationCodeViewModel(sms->verficationCodeViewModel());
    sms->setDelegate(std::make_shared<CardFormSMSDelegate>(selfRef()));
    // The form keeps a weak reference, so the navigation stack decides how long the SMS screen
    // lives. The resend callback uses it to find the open screen.
    verifiedCode_ = sms;
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(sms, true);
}

int QXWalletCardElementsViewController::sendMessageFromCardDetail() { return doCheckCardInfoRequestIsResendSMS(true); }

// ---- alerts --------------------------------------------------------------------------------------

void QXWalletCardElementsViewController::alertViewDidDismissWithButtonIndex(const AlertViewRef& alertView,
                                                                            long buttonIndex) {
    // The flag is cleared before the branches run, because some of them can lead to a new blocking
    // alert that sets it again. Clearing it at the end would unlock the next button under that
    // alert.
    isShowingAlertView_ = false;
    const long tag = alertView ? alertView->tag() : 0;
    auto main = QXWalletPayMainManager::getInstance();
    // goBack raises this alert while a payment is running. Index 0 abandons the payment; the other
    // button matches no branch here and goes on to the last one.
    if (tag == kGiveUpAlertTag && buttonIndex == 0) {
        main->cancelDoPay(px::Value());
    } else if (tag == kConfirmBinAlertTag && buttonIndex == 1) {
        // The confirmation is stored before the bank list opens, so it already holds when the
        // request is repeated with the chosen bank.
        viewModel_->userConfirmedCardBin = true;
        userSelectBankList();
    } else if (tag == kSupportedBanksAlertTag && buttonIndex == 0) {
        clickSupportBanks(nullptr);
    } else if (tag == kCardDoubtAlertTag && buttonIndex == 1) {
        // The confirmation has to be set before the stored result is handed back, since
        // afterGetCardinfo tests it; otherwise the server's notice would appear again. The held
        // result and the number now in the field are used for this second pass.
        viewModel_->userConfirmedCardBin = true;
        std::weak_ptr<QXWalletCardElementsViewController> weak = selfRef();
        viewModel_->handleGetCardInfoResultCardNumberErrorBlock(viewModel_->cardInfoResult, typedCardNumber(), nullptr,
                                                                [weak](const px::ErrorRef& error) {
                                                                    if (auto self = weak.lock())
                                                                        self->afterGetCardinfo(error);
                                                                });
    } else if ((tag == kFullPriceChangeCardAlertTag || tag == kFullPriceOtherWayAlertTag) && buttonIndex == 0) {
        // Index 0 turns the full price down, so the amount held for it is dropped and the card
        // check cancelled before the user moves on to another number or another payment method.
        // The other button leaves orgAoumtItem in place for the new submission.
        main->orgAoumtItem = nullptr;
        TulvanWalletSafePayLogic::sharedLogic()->bankCardManager()->cancelCheckCardInfo();
        if (tag == kFullPriceChangeCardAlertTag && cardNoInputCell_) cardNoInputCell_->focusTextField();
        if (tag == kFullPriceOtherWayAlertTag) changePaymentMethod();
    } else if (tag == kFullPriceChangeCardAlertTag || tag == kFullPriceOtherWayAlertTag) {
        // The request shows a block HUD of its own too. Its callback hides every HUD on the view,
        // which takes down both.
        QXWalletProgressHUD::showBlockHUDAddedToAnimated(view(), true);
        doCheckCardInfoRequestIsResendSMS(false);  // at the full price the refusal handed over
    } else if (cardNoInputCell_ && tableView_->numberOfSections() == 1) {
        // Dismissals without a reaction of their own end here. With one section the form is still
        // folded to the card number, so the cursor returns to it; on an unfolded form the focus is
        // left alone.
        cardNoInputCell_->focusTextField();
    }
}

// ---- supported banks ---------------------------------------------------------------------------

void QXWalletCardElementsViewController::openSupportBankList(bool pick) {
    if (!QXWalletCheckNetwork::checkNetWorkIsOk()) {
        toast(kNoNetwork);
        return;
    }
    auto list = QXWalletSupportBankListViewController::create();
    list->viewModel()->cardInfoRequestType = viewModel_->cardInfoRequestType;
    // Opened for reading, the list gets no selectBankBlock, so a choice made there does not reach
    // this form.
    if (!pick) {
        if (auto nav = navigationController()) nav->pushViewControllerAnimated(list, true);
        return;
    }
    std::weak_ptr<QXWalletCardElementsViewController> weak = selfRef();
    // The choice is taken over on a later turn of the main queue, after the list's own call has
    // returned, and is dropped if the form has gone by then.
    list->viewModel()->selectBankBlock = [weak](const String& code) {
        px::dispatch::Queue::main()->async([weak, code] {
            if (auto self = weak.lock()) self->selectBankCode(code);
        });
    };
    // Picking can start from an alert's dismissal handler, so the push waits for that handler to
    // return. The lambda holds the list strongly, which keeps it alive until it is on the stack.
    onNextTurn([list](QXWalletCardElementsViewController& self) {
        if (auto nav = self.navigationController()) nav->pushViewControllerAnimated(list, true);
    });
}

void QXWalletCardElementsViewController::clickSupportBanks(const px::ObjectRef&) { openSupportBankList(false); }

void QXWalletCardElementsViewController::userSelectBankList() { openSupportBankList(true); }

// The bank code and the confirmation must both be in place before the request is repeated: the
// code tells afterGetCardinfo that a bank was already picked, and the confirmation keeps it from
// asking about the number again.
void QXWalletCardElementsViewController::selectBankCode(const String& bankCode) {
    if (!viewModel_->cardInfo) viewModel_->cardInfo = QXWalletCardInfo::create();
    viewModel_->cardInfo->sub_bank_code = bankCode;
    viewModel_->userConfirmedCardBin = true;
    doGetCardInfo();
}

// This takes back the two marks selectBankCode leaves, while the card itself and its number stay.
void QXWalletCardElementsViewController::cancelSelectBank() {
    if (viewModel_->cardInfo) viewModel_->cardInfo->sub_bank_code = String();
    viewModel_->userConfirmedCardBin = false;
}

void QXWalletCardElementsViewController::willShowBankList() { hideKeyBoard(px::ObjectRef()); }

// ---- card recognition ------------------------------------------------------------------------------

void QXWalletCardElementsViewController::clickBankCardDectecionButton(const px::ObjectRef&) {
    // The instance comes back as a plain object. If there is none, or it is not a view controller,
    // the cast gives null and the tap has no effect.
    auto scanner = px::rt::createInstance(kBankDetectionClassName);
    auto screen = std::dynamic_pointer_cast<ViewController>(scanner);
    if (!screen) return;  // the host has no recognition screen
    // The scanner's type is unknown at compile time, so its delegate is set by key. It is set
    // before the push, so the scanner has its receiver from the moment it appears; registerClass
    // exposes the success method by selector for such callers.
    px::rt::setValueForKey(*scanner, px::Value(px::ObjectRef(selfRef())), "delegate");
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(screen, false);
}

void QXWalletCardElementsViewController::bankCardDetecionSuccessComplete(const String& cardNumber) {
    // The number is stored without spaces because typedCardNumber() strips them as well, and
    // clickNextButton compares the two.
    bankCardNumFromScan_ = noSpaces(cardNumber);
    onNextTurn(
        [](QXWalletCardElementsViewController& self) {
            // The number is read when the delayed step runs, not captured when it is queued, so a
            // second scan within the half second wins.
            const String number = self.bankCardNumFromScan_;
            if (!self.viewModel_->cardInfo) self.viewModel_->cardInfo = QXWalletCardInfo::create();
            self.viewModel_->cardInfo->card_no = number;
            if (self.cardNoInputCell_) self.cardNoInputCell_->setTextFieldText(number);
            // The bank remembered for an earlier number is dropped before the new one is completed
            // and looked up. The card and the field both hold the number by then, so the two calls
            // below work on the same digits.
            self.viewModel_->tempBankItem = nullptr;
            if (self.cardNoInputCell_) self.completeInputByCell(self.cardNoInputCell_);
            self.queryCardBin();
        },
        0.5);
}

// ---- changing the pay method ----------------------------------------------------------------------

void QXWalletCardElementsViewController::changePaymentMethod() {
    // One caller is the alert's dismissal handler, so the pop is put off for a third of a second
    // instead of starting while the alert closes.
    onNextTurn([](QXWalletCardElementsViewController& self) { self.goBackPaymentMethod(); }, 0.33);
}

// The first match in the order of viewControllers() wins. With a cash desk listed before a
// composite pay screen, the desk is met first and the loop ends there. When none of the three
// kinds is on the stack, the form stays where it is.
void QXWalletCardElementsViewController::goBackPaymentMethod() {
    auto nav = navigationController();
    if (!nav) return;
    for (const ViewControllerRef& vc : nav->viewControllers()) {
        if (px::rt::isKindOf(vc, "QXWalletCompositePayViewController") ||
            px::rt::isKindOf(vc, "QXWalletCardListViewController")) {
            nav->popToViewControllerAnimated(vc, true);
            return;
        }
        // A desk that does not answer changePaymentMethod is simply popped to, which still takes
        // the user back to it.
        if (px::rt::isKindOf(vc, "QXWalletCashDeskViewController")) {
            // The cash desk pops to itself and opens composite pay.
            if (auto desk = px::rt::responds<QXWalletSMSVerificationCodeDelegate_changePaymentMethod>(vc))
                desk->changePaymentMethod();
            else nav->popToViewControllerAnimated(vc, true);
            return;
        }
    }
}

void QXWalletCardElementsViewController::pressedOtherDiscountOrCoupon(const px::ObjectRef&) {
    auto chooser = QXWalletCompositePayViewController::create();
    chooser->viewModel()->setInterfaceType(2);
    // The chooser gets a copy, so the form goes on with its own payItem until
    // compositePayViewControllerSelectMethods delivers a choice. Backing out of the chooser leaves
    // it as it was.
    chooser->viewModel()->setPayItem(viewModel_->payItem ? viewModel_->payItem->copy() : nullptr);
    chooser->setDelegate(selfRef());
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(chooser, true);
}

void QXWalletCardElementsViewController::compositePayViewControllerSelectMethods(
    const std::shared_ptr<QXWalletCompositePayViewController>&,
    const std::shared_ptr<QXWalletMethodsOfPayItem>& methods) {
    // A null choice is allowed: it clears payItem and hands the amount header a null consumption
    // item.
    viewModel_->payItem = methods;
    reloadPayAmountHeadViewWithConsumptionInfoItem(viewModel_->payAmountHeader,
                                                   methods ? methods->userConsumptionItem : nullptr);
}

// ---- agreements ------------------------------------------------------------------------------------

void QXWalletCardElementsViewController::didClickedProtocolInfoItem(const px::ObjectRef& item) {
    hideKeyBoard(px::ObjectRef());
    auto agreement = std::dynamic_pointer_cast<QXWalletBankCardProtocolInfoItem>(item);
    if (!agreement) return;
    // Agreement pages come from the server: only over https.
    if (!agreement->url.lowercaseString().hasPrefix("https://")) return;
    auto web = QXWalletWebViewController::create();
    // The scheme was tested on a lower-case copy, so capitals in it are accepted, while the page
    // opens with the url spelled as it came.
    web->setUrlStr(String(agreement->url.utf8()));
    String title = agreement->title.isNil() ? String::empty() : agreement->title;
    // Brackets and book-title marks are stripped for the title bar: "《服务协议》" becomes "服务协议".
    for (const char* mark : {"<", ">", "《", "》"}) title = title.stringByReplacingOccurrencesOfString(mark, "");
    if (web->myTitleLabel()) web->myTitleLabel()->setText(title);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(web, true);
    web->view()->setFrame(view()->bounds());
}

// ---- log-out -------------------------------------------------------------------------------------

void QXWalletCardElementsViewController::rightItemClick(const px::Value& sender) {
    QXWalletBaseViewController::rightItemClick(sender);
    // Systems before 9.0 get the older sheet, which reports its button through
    // actionSheetClickedButtonAtIndex. Later ones use an alert controller whose action calls
    // logout() directly, so a change to the choices has to be made in both.
    if (!QXWalletUIStackManager::systemVersionAtLeast(9.0)) {
        auto sheet = ActionSheet::createWithTitleDelegateCancelButtonTitleDestructiveButtonTitleOtherButtonTitles(
            String(), selfRef(), "取消", "退出账号", {});
        sheet->showInView(view());
        return;
    }
    auto sheet = AlertController::alertControllerWithTitleMessagePreferredStyle(String(), String(),
                                                                                AlertControllerStyle::ActionSheet);
    sheet->addAction(AlertAction::actionWithTitleStyleHandler("取消", AlertActionStyle::Cancel, nullptr));
    std::weak_ptr<QXWalletCardElementsViewController> weak = selfRef();
    sheet->addAction(
        AlertAction::actionWithTitleStyleHandler("退出账号", AlertActionStyle::Default, [weak](const AlertActionRef&) {
            if (auto self = weak.lock()) self->logout();
        }));
    presentViewControllerAnimatedCompletion(sheet, true, nullptr);
}

// Index 0 is the log-out button of the older sheet; other indexes just close it.
void QXWalletCardElementsViewController::actionSheetClickedButtonAtIndex(const ActionSheetRef&, long buttonIndex) {
    if (buttonIndex == 0) logout();
}

void QXWalletCardElementsViewController::logout() {
    // Logging out also ends the payment in progress, through the same cancelDoPay call that the
    // give-up alert uses.
    QXWalletUserInfoManager::shareUserInfoManager()->logout(px::Value(px::ObjectRef(selfRef())));
    QXWalletPayMainManager::getInstance()->cancelDoPay(px::Value());
}

}  // namespace qxw
