// Sending the SMS code for each flow, and the pay alerts the card check and the pay share.
#include "safepay/UI/ViewModel/CardViewModel/QXWalletSMSVerificationCodeViewModel.h"

#include <px/rt/Responds.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayBankCardManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayLogic.h"
#include "safepay/Logic/Models/QXWalletCheckCardInfoResult.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/Logic/Public/QXWalletCardRequestType.h"
#include "safepay/Logic/Request/TulvanWalletRequestAuthAppleySMSRequest.h"

namespace qxw {

namespace {

// The four codes that lead cardCheckSend to the original price alert. The test is not a range:
// 80322 to 80325 are left out and, like other unlisted codes, end as a plain server error.
bool isDiscountGone(long code) { return code == 80320 || code == 80321 || code == 80326 || code == 80327; }
constexpr long kCardDataExpired = 15500;

std::shared_ptr<TulvanWalletSafePayBankCardManager> cards() {
    return TulvanWalletSafePayLogic::sharedLogic()->bankCardManager();
}

// The amounts live on the shared pay manager, not on this object, and getButtonTitle prefers them
// to the pay item's own. Amounts left behind after a failed send or a change of payment method
// would show up in the next button title.
void clearOriginalAmounts() { QXWalletPayMainManager::getInstance()->orgAoumtItem = nullptr; }

// What a send answered about the code it sent: its length and kind, and the phone it went to
// when the answer names one.
void takeSentCode(QXWalletSMSVerificationCodeViewModel& me, const QXWalletCheckCardInfoResult& result,
                  bool withPhone = true) {
    me.sms_length = result.sms_length;
    me.sms_type = result.sms_type;
    // transferSend passes false, which keeps whatever number send_sms_phone already holds;
    // getPhoneNumber prefers that field to the card's own number.
    if (withPhone) me.send_sms_phone = result.send_sms_phone;
}

}  // namespace

// Picks the send by the flow the page was opened for. The named flows report through done, so a
// second answer to one call is dropped. The default branch sends nothing and calls completion
// directly, with first as its flag.
void QXWalletSMSVerificationCodeViewModel::reloadVerifyicationCodeIsFirstReload(Completion completion, bool first) {
    // The page hears once, with YES: the request's own handling decides the error.
    auto done = once([completion](const px::ErrorRef& error, bool) {
        if (completion) completion(error, true);
    });
    switch (verifyicationVCIntoType) {
    case kQXWalletSMSIntoTypeCardList:
        // Password recovery is looked at only under the card list entry. With the same
        // cardInfoType, the cash desk entry still goes through cardCheckSend.
        if (cardInfoType == kQXWalletCardRequestTypeFindPassword) {
            findPasswordSend(done);
        } else {
            cardCheckSend(done);
        }
        return;
    case kQXWalletSMSIntoTypeCashDesk:
        cardCheckSend(done);
        return;
    case kQXWalletSMSIntoTypeHostCard:
        hostCardSend(done);
        return;
    case kQXWalletSMSIntoTypeHostPage:
        transferSend(done);
        return;
    case kQXWalletSMSIntoTypeRealName:
        realNameSend(done);
        return;
    default:
        // The opener sends the code itself (the card form): NO on a resend says so.
        if (completion) completion(nullptr, first);
        return;
    }
}

// Builds a card and an order from the current selection, has the bank card manager check them, and
// sorts the answer into success, network failure, discount gone, expired card data and other
// refusals. Completion runs before an alert is shown or the payment button is refreshed, so the
// page has its result first.
void QXWalletSMSVerificationCodeViewModel::cardCheckSend(Completion completion) {
    auto selected = selectedCard();
    auto user = QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo();
    // A separate card is filled, so the fallbacks below do not write the user's name or identity
    // code into the selected card.
    auto card = QXWalletCardInfo::create();
    card->bind_flag = true;
    if (selected) {
        card->cardType = selected->cardType;
        card->card_no = selected->card_no;
        card->trueName = selected->trueName;
        card->identity_code = selected->identity_code;
        card->phone_number = selected->phone_number;
        card->cvv2 = selected->cvv2;
        card->valid_date = selected->valid_date;
        card->channel_no = selected->accountBankCode;
        card->sub_bank_code = selected->bankCode;
        card->bankCode = selected->bankCode;
    }
    // Values on the card win and the user's fill only the gaps, which also covers the case of no
    // selected card. If neither side has a value, the field goes out empty.
    if (card->trueName.isEmpty() && user) card->trueName = user->trueName;
    if (card->identity_code.isEmpty() && user) card->identity_code = user->identityCode;

    auto order = QXWalletOrderInfo::create();
    order->without_pay = false;
    // A running order is optional. Without one the merchant number, total and order number keep
    // their defaults, while the request type and consumer below are still set.
    if (auto running = QXWalletPayMainManager::getInstance()->orderInfo) {
        order->sp_no = running->sp_no;
        order->total_amount = running->total_amount;
        order->order_no = running->order_no;
    }
    order->requestType = cardInfoType;
    order->consumer = payItem ? payItem->userConsumptionItem : nullptr;

    // The pending request does not keep the view model alive. If it is gone when the answer comes,
    // the answer is dropped and completion is not called; the other sends capture a strong pointer
    // instead.
    std::weak_ptr<QXWalletSMSVerificationCodeViewModel> weak = self<QXWalletSMSVerificationCodeViewModel>();
    cards()->checkCardInfoPayInfoBlock(
        card, order,
        [weak, completion](const px::ErrorRef& error, const std::shared_ptr<QXWalletCheckCardInfoResult>& result) {
            auto me = weak.lock();
            if (!me) return;
            if (!error && !result) {
                // An answer that could not be read is a refusal without a server text.
                clearOriginalAmounts();
                completion(me->getErrorWithErrorType(kQXWalletSMSGenericFailureText, kQXWalletSMSErrorServer), true);
                return;
            }
            if (!error) {
                takeSentCode(*me, *result);
                // The flag is only raised here. An answer that does not ask for it leaves the
                // card's earlier value in place.
                if (result->cardInfo && result->cardInfo->needCheckVcode) {
                    if (auto selected = me->selectedCard()) selected->needCheckVcode = true;
                }
                completion(nullptr, true);
                // Success leaves the original amounts set, unlike the network and server failures
                // below. After a resend at the original price the button therefore has to be
                // refreshed, because getButtonTitle now takes its sum from them.
                if (QXWalletPayMainManager::getInstance()->orgAoumtItem) {
                    if (auto d = px::rt::responds<QXWalletSMSVerificationCodeViewModelDelegate_updatePaymentButton>(
                            me->delegate()))
                        d->updatePaymentButton();
                }
                return;
            }
            const px::String text = error->domain();
            // Only the toast gets the fallback text. The error handed to completion keeps the text
            // as received, even when it is empty.
            const px::String toastText = text.isEmpty() ? px::String(kQXWalletNoNetworkText) : text;
            const long code = error->code();
            if (code == kQXWalletSMSErrorNetwork) {
                clearOriginalAmounts();
                showNetworkToast(toastText);
                completion(me->getErrorWithErrorType(text, kQXWalletSMSErrorNetwork), true);
            } else if (isDiscountGone(code)) {
                // The user reads the text in the alert opened below, so the page gets the handled
                // kind rather than the server kind.
                completion(me->getErrorWithErrorType(text, kQXWalletSMSErrorHandled), true);
                auto users = QXWalletUserInfoManager::shareUserInfoManager();
                if (auto user = users->currentUserInfo()) {
                    user->detainmentDesc = px::String();
                    users->updateCurrentUserInfo(user);
                }
                // The amounts must be stored before the user answers the alert: paying the
                // original price resends with them in place, while the other button clears them. A
                // refusal without a result stores null, so older amounts do not survive it.
                QXWalletPayMainManager::getInstance()->orgAoumtItem = result ? result->orgAoumtItem : nullptr;
                me->showOriginalpricePayAlert(text);
            } else if (code == kCardDataExpired) {
                completion(me->getErrorWithErrorType(text, kQXWalletSMSErrorHandled), true);
                // Kept for the time the alert is open; continuePayment passes it on when the user
                // chooses to go on. It has to be set before the alert is shown.
                me->postCVV2OverdueContent = error->userInfo()["errContent"];
                me->showBeOverdueAlert(text);
            } else {
                clearOriginalAmounts();
                completion(me->getErrorWithErrorType(text, kQXWalletSMSErrorServer), true);
            }
        });
}

// The recovery send has no alert branches and leaves the original amounts alone. Apart from the
// network code, each failure ends as the server kind with the text it came with.
void QXWalletSMSVerificationCodeViewModel::findPasswordSend(Completion completion) {
    auto me = self<QXWalletSMSVerificationCodeViewModel>();
    cards()->getFindPasswordVerificationCodeWithBlock(
        selectedCard(),
        [me, completion](const px::ErrorRef& error, const std::shared_ptr<QXWalletCheckCardInfoResult>& result) {
            if (!error && !result) {
                completion(me->getErrorWithErrorType(kQXWalletSMSGenericFailureText, kQXWalletSMSErrorServer), true);
                return;
            }
            if (!error) {
                takeSentCode(*me, *result);
                completion(nullptr, true);
                return;
            }
            if (error->code() == kQXWalletSMSErrorNetwork) {
                showNetworkToast();
                completion(me->getErrorWithErrorType(error->domain(), kQXWalletSMSErrorNetwork), true);
                return;
            }
            completion(me->getErrorWithErrorType(error->domain(), kQXWalletSMSErrorServer), true);
        });
}

namespace {

// The failure of a host card's or a transfer's send: as the card check's network and other codes.
void sendFailed(const std::shared_ptr<QXWalletSMSVerificationCodeViewModel>& me, const px::ErrorRef& error,
                const QXWalletSMSVerificationCodeViewModel::Completion& completion) {
    // The error may be null, since callers also come here when there was neither an error nor a
    // result. In that case the text is the generic failure text, the network test is skipped and
    // completion gets the server kind.
    clearOriginalAmounts();
    const px::String text = error ? error->domain() : px::String(kQXWalletSMSGenericFailureText);
    if (error && error->code() == kQXWalletSMSErrorNetwork) {
        QXWalletSMSVerificationCodeViewModel::showNetworkToast(text);
        completion(me->getErrorWithErrorType(text, kQXWalletSMSErrorNetwork), true);
        return;
    }
    completion(me->getErrorWithErrorType(text, kQXWalletSMSErrorServer), true);
}

}  // namespace

// Sends for the selected card together with sms_token. The callback holds a strong pointer, so the
// view model stays alive for as long as the callback is kept.
void QXWalletSMSVerificationCodeViewModel::hostCardSend(Completion completion) {
    auto me = self<QXWalletSMSVerificationCodeViewModel>();
    cards()->sendSMSTokenBlock(
        selectedCard(), sms_token,
        [me, completion](const px::ErrorRef& error, const std::shared_ptr<QXWalletCheckCardInfoResult>& result) {
            if (error || !result) {
                sendFailed(me, error, completion);
                return;
            }
            takeSentCode(*me, *result);
            completion(nullptr, true);
        });
}

// Works from trans_di, recv_card_num and sms_token, not from the selected card. Its success
// therefore updates the code's length and kind but not the phone number.
void QXWalletSMSVerificationCodeViewModel::transferSend(Completion completion) {
    auto me = self<QXWalletSMSVerificationCodeViewModel>();
    cards()->transferSendSMSWithNumWithTokenBlock(
        trans_di, recv_card_num, sms_token,
        [me, completion](const px::ErrorRef& error, const std::shared_ptr<QXWalletCheckCardInfoResult>& result) {
            if (error || !result) {
                sendFailed(me, error, completion);
                return;
            }
            takeSentCode(*me, *result, false);
            completion(nullptr, true);
        });
}

// This answer carries no result object, so sms_length and sms_type stay as they were. A failure is
// passed on as the server kind whatever its code, and no toast is shown.
void QXWalletSMSVerificationCodeViewModel::realNameSend(Completion completion) {
    auto me = self<QXWalletSMSVerificationCodeViewModel>();
    cards()->realnameSendSmswithRequestWithBlock(
        TulvanWalletRequestAuthAppleySMSRequest::create(), [me, completion](const px::ErrorRef& error) {
            if (!error) {
                completion(nullptr, true);
                return;
            }
            completion(me->getErrorWithErrorType(error->domain(), kQXWalletSMSErrorServer), true);
        });
}

// ---- the pay alerts ---------------------------------------------------------------------------

void QXWalletSMSVerificationCodeViewModel::showAlert(const px::String& message, long tag, const px::String& cancel,
                                                     const px::String& other) {
    // The view model is the alert's delegate, so the user's choice comes back through
    // alertViewDidDismissWithButtonIndex. The tag is what tells the alerts apart there, and the
    // cancel button is the one with index 0.
    auto alert = px::ui::AlertView::createWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
        px::String(), message, self<QXWalletSMSVerificationCodeViewModel>(), cancel, {other});
    alert->setTag(tag);
    alert->show();
}

void QXWalletSMSVerificationCodeViewModel::showBeOverdueAlert(const px::String& message) {
    showAlert(message, kQXWalletSMSAlertOverdue, "其他支付方式", "继续支付");
}

void QXWalletSMSVerificationCodeViewModel::showOriginalpricePayAlert(const px::String& message) {
    showAlert(message, kQXWalletSMSAlertOriginalPrice, "其他支付方式", "原价支付");
}

// The buttons trade places compared with the other two alerts: here the other button changes the
// payment method, and cancel only closes the keyboard. The handler's index test is turned round to
// match.
void QXWalletSMSVerificationCodeViewModel::showBalanceNotEnoughAlert(const px::String& message) {
    showAlert(message, kQXWalletSMSAlertBalanceNotEnough, "我知道了", "其他支付方式");
}

void QXWalletSMSVerificationCodeViewModel::alertViewDidDismissWithButtonIndex(const px::ui::AlertViewRef& alertView,
                                                                              long buttonIndex) {
    if (!alertView) return;
    // Tag and index together choose the next step. With the original price tag, index 1 runs
    // continueOrigPayment, which asks the delegate to resend; index 0 runs
    // continueOtherWayPayment. An unknown tag does nothing.
    switch (alertView->tag()) {
    case kQXWalletSMSAlertOverdue:
        buttonIndex == 0 ? continueOtherWayPayment() : continuePayment();
        break;
    case kQXWalletSMSAlertOriginalPrice:
        buttonIndex == 0 ? continueOtherWayPayment() : continueOrigPayment();
        break;
    case kQXWalletSMSAlertBalanceNotEnough:
        buttonIndex == 0 ? popKeyBoard() : continueOtherWayPayment();
        break;
    default:
        break;
    }
}

void QXWalletSMSVerificationCodeViewModel::continueOtherWayPayment() {
    // Cleared before the delegate is told, so that the original amounts of the abandoned method
    // are already gone when it switches.
    clearOriginalAmounts();
    if (auto d = px::rt::responds<QXWalletSMSVerificationCodeViewModelDelegate_changePaymentMethod>(delegate()))
        d->changePaymentMethod();
}

// Leaves the original amounts in place on purpose of the resend: clearing them here would put the
// button back to the pay item's own sum.
void QXWalletSMSVerificationCodeViewModel::continueOrigPayment() {
    if (auto d = px::rt::responds<QXWalletSMSVerificationCodeViewModelDelegate_reSendVcode>(delegate()))
        d->reSendVcode();
}

void QXWalletSMSVerificationCodeViewModel::popKeyBoard() {
    if (auto d = px::rt::responds<QXWalletSMSVerificationCodeViewModelDelegate_doPopKeyBoard>(delegate()))
        d->doPopKeyBoard();
}

void QXWalletSMSVerificationCodeViewModel::continuePayment() {
    // The entry is true only when the page was opened from the cash desk.
    px::Dictionary extend{{"canUserFingerprint", verifyicationVCIntoType == kQXWalletSMSIntoTypeCashDesk}};
    // The root is null when the delegate is gone or is not a view controller, and it is passed on
    // as it is.
    auto root = std::dynamic_pointer_cast<px::ui::ViewController>(delegate());
    QXWalletPayMainManager::getInstance()->enterCardInfoUpdateVCPayPwdNeedCompleteWithPayItemExtendParamWithRootVC(
        selectedCard(), mobilePwd, postCVV2OverdueContent, payItem ? payItem->copy() : nullptr, px::Value(extend),
        root);
}

}  // namespace qxw
