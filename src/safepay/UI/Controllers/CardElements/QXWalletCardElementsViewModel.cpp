/*
 * Drives a bank card entry form: it finds the bank behind a typed number, asks which further
 * fields the card needs, checks what was typed and tells the table what to show. The bank query
 * fills tempBankItem, the card info answer replaces cardInfo, and a passed card check leaves
 * tempCardInfo and checkCardInfoResult, from which the SMS step is built. Rows, sections and texts
 * are worked out from this state at the time of the call, so the table has to be reloaded after
 * the state changes. User and order data come from shared managers. Two variants adapt the rules
 * for verifying a card.
 */
#include "safepay/UI/Controllers/CardElements/QXWalletCardElementsViewModel.h"

#include <cmath>
#include <utility>
#include <px/base/Format.h>
#include <px/dispatch/Queue.h>
#include <px/rt/Selector.h>
#include <px/ui/Font.h>
#include <px/ui/ImageView.h>
#include <px/ui/Label.h>
#include <px/ui/Screen.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/PayPostInfoItem.h"
#include "commonlogic/UI/Models/QXWalletBankCardProtocolInfo.h"
#include "commonlogic/UI/Models/QXWalletBankCardProtocolInfoItem.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletIdentityTypeItem.h"
#include "commonlogic/UI/Models/QXWalletMiscItem.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/SpItem.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "commonui/Utils/UIImage+CommonUI.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayBankCardManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayLogic.h"
#include "safepay/Logic/Models/QXWalletBankItem.h"
#include "safepay/Logic/Models/QXWalletCheckCardInfoResult.h"
#include "safepay/Logic/Models/QXWalletGetCardInfoResult.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/Logic/Models/QXWalletOriginalAoumtItem.h"
#include "safepay/Logic/Models/QXWalletPayInfo.h"
#include "safepay/UI/ViewModel/CardViewModel/QXWalletSMSVerificationCodeViewModel.h"
#include "safepay/UI/Views/Public/QXWalletPayAmountHeadView.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"

namespace qxw {

using namespace px::ui;
using px::String;

namespace {

constexpr const char* kBankDetectionClass = "TulvanWallet_BankDetectionController";
constexpr int kDoubtedCheckDigit = 100027;

// Read afresh at each call, because the current user can be absent; callers keep the pointer in a
// local and test it before use.
std::shared_ptr<QXWalletUserInfo> user() { return QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo(); }
QXWalletPayMainManagerRef mainManager() { return QXWalletPayMainManager::getInstance(); }
TulvanWalletSafePayBankCardManagerRef bankCards() { return TulvanWalletSafePayLogic::sharedLogic()->bankCardManager(); }

// The bind-card band above the form: a clear view the screen's width with the card picture
// centred in it; the caller lays its hint over the picture.
std::pair<ViewRef, std::shared_ptr<ImageView>> bindCardBand() {
    const float w = QXWalletScreenWidth();
    auto v = View::createWithFrame(Rect(0, 0, w, 138));
    v->setBackgroundColor(Color::clearColor());
    auto picture = ImageView::createWithFrame(Rect(0, 0, w, 79));
    picture->setImage(CommonUI::qxw_bundleFileImageNamed("qxwallet_new_bindcard_bg@2x"));
    // The band is 138 high and the picture 79, so centring at y 69 leaves 29.5 above and below it.
    picture->setCenter(Point(w / 2, 138.0 / 2));
    v->addSubview(picture);
    return {v, picture};
}

// A nil string is handed back as nil instead of being turned into an empty one.
String noSpaces(const String& s) { return s.isNil() ? s : s.stringByReplacingOccurrencesOfString(" ", ""); }
bool filled(const String& s) { return !s.isEmpty(); }

// An identity type's code as text (the answer may give it as a number).
String typeIdText(const px::Value& typeId) {
    if (typeId.isString()) return typeId.string();
    return typeId.stringValue();
}

// "储蓄卡" for debit cards, "信用卡" for credit cards; other types as the caller says.
String cardKindText(int32_t cardType, const char* other) {
    if (cardType == 2) return "储蓄卡";
    if (cardType == 1) return "信用卡";
    return other;
}

// Gives the tail shown after "尾号": "12345678" has length 8, so the cut is at index 4 and leaves
// "5678". A number of four characters or fewer is returned whole.
String lastFour(const String& number) {
    if (number.isEmpty()) return String::empty();
    const auto n = number.length();
    return n <= 4 ? number : number.substringFromIndex(n - 4);
}

// Text put into the agreement HTML: markup characters are written as entities.
String htmlEscaped(const String& text) {
    if (text.isNil()) return String::empty();
    // The ampersand has to be replaced first. Done later, it would also hit the entities written
    // by the other steps, turning "<" into "&lt;" and then into "&amp;lt;".
    return text.stringByReplacingOccurrencesOfString("&", "&amp;")
        .stringByReplacingOccurrencesOfString("<", "&lt;")
        .stringByReplacingOccurrencesOfString(">", "&gt;")
        .stringByReplacingOccurrencesOfString("\"", "&quot;")
        .stringByReplacingOccurrencesOfString("'", "&#39;");
}

px::ErrorRef error(const String& domain, long code) { return px::Error::create(domain, code); }

}  // namespace

// ---- creation ---------------------------------------------------------------------------------

std::shared_ptr<QXWalletCardElementsViewModel> QXWalletCardElementsViewModel::create() {
    auto vm = std::shared_ptr<QXWalletCardElementsViewModel>(new QXWalletCardElementsViewModel());
    vm->init();
    return vm;
}

// Gives every new model an empty pay item. The temporary model made for the amount header writes
// to payItem without a check and depends on this.
void QXWalletCardElementsViewModel::init() { payItem = QXWalletMethodsOfPayItem::create(); }

void QXWalletCardElementsViewModel::registerClass() {
    using C = QXWalletCardElementsViewModel;
    // Publishes the listed fields under their string names. Working state such as cardInfo and
    // tempBankItem is not in the list. The two variants name this class as their parent in the
    // same way.
    px::rt::ClassBuilder<C>("NSObject")
        .field("cardElementsOverdueContent", &C::cardElementsOverdueContent)
        .field("payItem", &C::payItem)
        .field("selectedCardInfo", &C::selectedCardInfo)
        .field("cardInfoRequestType", &C::cardInfoRequestType)
        .field("userConfirmedCardBin", &C::userConfirmedCardBin)
        .registerClass();
}

// Prepares the form for a card that is already known. It reads cardInfoRequestType,
// selectedCardInfo and cardElementsOverdueContent, so these must be set before it is called.
void QXWalletCardElementsViewModel::initConfig() {
    // The form works on a copy, so clearing the number below does not touch the card that was
    // selected.
    if (selectedCardInfo) cardInfo = selectedCardInfo->copy();
    const bool completion = cardInfoRequestType == QXWalletCardRequestTypeCompleteCard ||
                            cardInfoRequestType == QXWalletCardRequestTypeCompleteCardAndPay;
    // The rest is for the two completing kinds. When overdue content is present the copied card is
    // left as it is, number and bank code included.
    if (!completion || isCardElementsOverdue() || !cardInfo) return;
    // Must come before the branch below: without a password card_no is cleared there, and
    // cardNoBind is then what still holds the number of the bound card.
    cardInfo->cardNoBind = cardInfo->card_no;
    if (userHasPassword()) {
        // A user with a password does not retype the card, so its bank is put where a bank query
        // would have left it. The bank strip can then show it at once, and needQueryCardBin sees a
        // known bank.
        auto bank = QXWalletBankItem::create();
        bank->bankCode = cardInfo->bankCode;
        bank->bankName = cardInfo->bankName;
        bank->bankUrl = cardInfo->bankImageUrl;
        bank->type_name = cardInfo->type_name;
        bank->cardType = cardInfo->cardType;
        tempBankItem = bank;
    } else {
        // The user types the card again.
        cardInfo->card_no = String();
        // Without a bank code, and with no sub_bank_code either, shouldCheckCardInfo is false, so
        // the table shrinks to its first section until the card is identified again.
        cardInfo->bankCode = String();
    }
}

// ---- card BIN ---------------------------------------------------------------------------------

bool QXWalletCardElementsViewModel::needQueryCardBin(const String& input) {
    // Says whether the typed number could belong to another bank than the one held. The first ten
    // digits decide: with "1234567890123" stored, "1234 5678 9099" loses its spaces, still starts
    // with "1234567890" and needs no query.
    if (!tempBankItem || tempBankItem->bankName.isEmpty()) return true;
    // Without ten stored digits there is nothing to compare with, so the answer is to ask.
    if (!cardInfo || cardInfo->card_no.length() < 10) return true;
    return !noSpaces(input).hasPrefix(cardInfo->card_no.substringToIndex(10));
}

// Finds the bank for a number and reports through block, which may be null. The number is used as
// passed: spaces would count towards its length and be stored with it.
void QXWalletCardElementsViewModel::queryCardBinCardNoWithBlock(const String& cardNo, ErrorBlock block) {
    std::weak_ptr<QXWalletCardElementsViewModel> weak = self<QXWalletCardElementsViewModel>();
    // The work hops to the main queue, where cardBinInFlight_ and pendingCardBin_ are tested and
    // set together. The model is held weakly, so a form closed in the meantime ends the call
    // without running block.
    px::dispatch::Queue::main()->async([weak, cardNo, block]() {
        auto self = weak.lock();
        if (!self) return;
        // Fewer than 10 digits name no bank: no need to ask.
        if (cardNo.length() < 10) {
            if (block) block(error(String::empty(), -1));
            return;
        }
        // The client drops a second query while one is under way: the latest number waits for
        // the running answer and goes out then, so the number last typed is always asked.
        if (self->cardBinInFlight_) {
            // There is one waiting place. A newer number overwrites the one that was waiting,
            // together with its block.
            self->pendingCardBin_ = {cardNo, block};
            return;
        }
        self->sendCardBinQuery(cardNo, block);
    });
}

void QXWalletCardElementsViewModel::sendCardBinQuery(const String& cardNo, ErrorBlock block) {
    // Set before the request leaves, so that a number typed while it runs is parked in
    // pendingCardBin_ and not sent alongside it.
    cardBinInFlight_ = true;
    std::weak_ptr<QXWalletCardElementsViewModel> weak = self<QXWalletCardElementsViewModel>();
    bankCards()->queryCardBinByCardNOWithBlock(
        cardNo, [weak, cardNo, block](const px::ErrorRef&, const std::shared_ptr<QXWalletBankItem>& bank) {
            auto self = weak.lock();
            if (!self) return;
            // Cleared before anything else is handled. The resend at the end sets it again, and
            // clearing it after that would leave a running query unmarked.
            self->cardBinInFlight_ = false;
            // The error itself is not looked at: a missing bank is what counts as failure.
            // tempBankItem then keeps the bank of an earlier answer, if there was one.
            if (!bank) {
                if (block) block(error(String::empty(), -1));
            } else {
                self->tempBankItem = bank;
                // A form opened without a selected card has no cardInfo until the first answer, so
                // one is made here to hold the number.
                if (!self->cardInfo) self->cardInfo = QXWalletCardInfo::create();
                // An answer that comes after the card info identified the card is late: the
                // identified card keeps its whole number.
                if (!self->shouldCheckCardInfo()) self->cardInfo->card_no = cardNo;
                if (block) block(nullptr);
            }
            if (self->pendingCardBin_) {
                // The waiting pair is taken out and the place emptied before the resend, so that a
                // number typed during the next query finds it free.
                auto next = std::move(*self->pendingCardBin_);
                self->pendingCardBin_.reset();
                // The waiting number goes out only if this answer does not already cover it. After
                // an answer for "1234567890", a waiting "12345678901" has the same first ten
                // digits and the bank is known, so no second query is made.
                if (next.first != cardNo && self->needQueryCardBin(next.first))
                    self->sendCardBinQuery(next.first, next.second);
            }
        });
}

bool QXWalletCardElementsViewModel::shouldCheckCardInfo() {
    // True once the card has been identified with a bank code. The bank query alone does not make
    // it true, since its answer goes to tempBankItem and only the number to cardInfo; the codes
    // come with the card info answer or a selected card.
    return cardInfo && (filled(cardInfo->bankCode) || filled(cardInfo->sub_bank_code));
}

// ---- card info --------------------------------------------------------------------------------

void QXWalletCardElementsViewModel::getCardInfoBlock(const String& cardNumber, ErrorBlock block) {
    // Asks which elements the card needs. The request is put together in new objects, so cardInfo
    // stays as it was until the answer is handled.
    auto main = mainManager();
    auto info = QXWalletPayInfo::create();
    auto card = QXWalletCardInfo::create();
    // When a user with a password completes a card, the typed number is left out and the card is
    // named by the cardNoBind of the selected card. The number still travels to the handler, which
    // stores it.
    card->card_no = isCompleteOrCompletepayAndHasPassword() ? String::empty() : cardNumber;
    info->orderInfo->requestType = cardInfoRequestType;
    if (selectedCardInfo) {
        card->cardNoBind = selectedCardInfo->cardNoBind;
        card->channel_activity_id = selectedCardInfo->channel_activity_id;
        card->bankCode = selectedCardInfo->bankCode;
    }
    // A sub bank is sent only after the number was confirmed; before that the request leaves it
    // unset.
    if (userConfirmedCardBin && cardInfo) card->sub_bank_code = cardInfo->sub_bank_code;
    // The number check is requested until the user has confirmed the number. It goes together with
    // the doubt test in the answer handler, which is skipped after the confirmation as well.
    card->use_check_algo = !userConfirmedCardBin;
    info->isRecharge = !main->deposit_amount.isEmpty();
    info->orderInfo->is_transfer = main->intoType == kQXWalletIntoTypeCashier;
    auto order = main->orderInfo;
    // The kind decides how much of the order goes along. Paying kinds send merchant, amounts and
    // the pay composition. A plain bind started from the bind-card entry sends just the merchant
    // and order numbers, and other cases send no order data.
    if (cardkind::paysOrder(cardInfoRequestType) && order) {
        info->first_sp_id_tpl = order->first_sp_id_tpl;
        info->sp_no = order->sp_no;
        info->orderInfo->sp_no = order->sp_no;
        info->orderInfo->order_no = order->order_no;
        if (main->spItem) info->seller_user_id = main->spItem->seller_user_id;
        info->total_amount = order->total_amount;
        if (payItem) info->composite = payItem->compositeArr;
        if (main->payPostInfoItem) info->trans_need_to_pay = main->payPostInfoItem->trans_need_to_pay;
        if (payItem && payItem->userConsumptionItem)
            info->easypay_amount = payItem->userConsumptionItem->easypay_amount();
    } else if (cardInfoRequestType == QXWalletCardRequestTypeBindCard && main->intoType == kQXWalletIntoTypeBindCard &&
               order) {
        info->sp_no = order->sp_no;
        info->orderInfo->sp_no = order->sp_no;
        info->orderInfo->order_no = order->order_no;
    }
    // The kind is carried twice, here on the pay info and above on its orderInfo; keep the two
    // equal.
    info->requestType = cardInfoRequestType;
    info->setCardInfo(card);
    // The request does not keep the model alive. If the model is gone when the answer arrives, the
    // answer is dropped and block is not called.
    std::weak_ptr<QXWalletCardElementsViewModel> weak = self<QXWalletCardElementsViewModel>();
    bankCards()->getCardInfoBlock(
        info,
        [weak, cardNumber, block](const px::ErrorRef& err, const std::shared_ptr<QXWalletGetCardInfoResult>& result) {
            if (auto self = weak.lock())
                self->handleGetCardInfoResultCardNumberErrorBlock(result, cardNumber, err, block);
        });
}

void QXWalletCardElementsViewModel::handleGetCardInfoResultCardNumberErrorBlock(
    const std::shared_ptr<QXWalletGetCardInfoResult>& result, const String& cardNumber, const px::ErrorRef& err,
    ErrorBlock block) {
    if (!err) {
        // Stored before the early return below, because isInputNumberMaybeError reads it to tell
        // the screen that the number is in doubt.
        cardInfoResult = result;
        auto answerCard = result ? result->cardInfo : nullptr;
        // The doubt arrives inside a successful answer as check value 100027, not as an error.
        const bool doubted = answerCard && answerCard->card_algorithm_check.intValue() == kDoubtedCheckDigit;
        // Here block gets no error although cardInfo was not replaced. A caller must therefore
        // look at isInputNumberMaybeError and the stored result before it goes on with the form.
        if (!userConfirmedCardBin && (doubted || (result && filled(result->initiativeBindCardDesp)))) {
            // The screen asks the user to confirm first.
            if (block) block(nullptr);
            return;
        }
        // An answer without a card still gives an empty one, so cardInfo is never null after this
        // point.
        auto card = answerCard ? answerCard->copy() : QXWalletCardInfo::create();
        // The number is the one this request was made for, whatever the answer carries.
        card->card_no = cardNumber;
        // The link to the bound card survives an answer that leaves it out.
        if (selectedCardInfo && card->cardNoBind.isEmpty()) card->cardNoBind = selectedCardInfo->cardNoBind;
        if (answerCard) {
            // Both fields are set again from the answer and do not depend on what copy() carries
            // over.
            card->identity_code = answerCard->identity_code;
            card->supportIdentityTypes = answerCard->supportIdentityTypes;
        }
        // Must be assigned before userIdentityTypeSupported and resetNeedTrueName run below,
        // because both read cardInfo and would otherwise judge the previous card.
        cardInfo = card;
        if (result && filled(result->easypay_amount))
            if (auto consumption = mainManager()->consumptionItem)
                consumption->setEasypay_amount(result->easypay_amount);
        auto u = user();
        // With play type 1 the identity row is hidden in the bind kinds, so the user's own type
        // and code are filled in here; nobody would type them. This is done only when the card
        // accepts the user's identity type.
        if (u && u->identityCodePlayType == 1 && userIdentityTypeSupported()) {
            card->identity_type = u->identityType;
            card->identity_code = u->identityCode;
        }
        // Comes last, since it may lower needCompleteName on the card just stored, depending on
        // what is known about the user.
        resetNeedTrueName();
        if (block) block(nullptr);
        return;
    }
    // Each code decides what a repeated request will carry, through sub_bank_code and
    // userConfirmedCardBin. This happens before block runs, so a retry made from block already
    // uses the new values.
    switch (err->code()) {
    case 100010:
        // Two steps: if a sub bank was set, it is dropped and the confirmation stays as it was. If
        // none was set, the number counts as confirmed, and the next request goes without the
        // number check.
        if (cardInfo && filled(cardInfo->sub_bank_code)) cardInfo->sub_bank_code = String();
        else userConfirmedCardBin = true;
        break;
    case 100026:
    case 100040:
        // Drops the sub bank but keeps a confirmation the user has already given.
        if (cardInfo) cardInfo->sub_bank_code = String();
        break;
    // These codes leave the state alone, so a retry repeats the same request.
    case 100027:
    case 100028:
    case 1:
        break;
    default:
        // An unlisted code takes the form back to the start: no sub bank and no confirmation, so
        // the number is checked again.
        if (cardInfo) cardInfo->sub_bank_code = String();
        userConfirmedCardBin = false;
        break;
    }
    if (block) block(err);
}

void QXWalletCardElementsViewModel::resetNeedTrueName() {
    // Spares a user with a password and a stored name from typing it when binding a card. The flag
    // is only ever lowered here, never raised.
    if (!cardkind::bindsCard(cardInfoRequestType) || !cardInfo) return;
    auto u = user();
    if (userHasPassword() && u && filled(u->trueName)) cardInfo->needCompleteName = false;
}

void QXWalletCardElementsViewModel::cancelGetCardInfoRequest() { bankCards()->cancelGetCardInfoRequest(); }
void QXWalletCardElementsViewModel::cancelCheckCardRequest() { bankCards()->cancelCheckCardInfo(); }

// ---- card check -------------------------------------------------------------------------------

int32_t QXWalletCardElementsViewModel::checkCardInfoIdentifyPhone_numberCvv2Valid_dateIsResendSMSBlock(
    const String& trueName, const String& identify, const String& phoneNumber, const String& cvv2,
    const String& validDate, bool isResendSMS, ErrorBlock block) {
    // Checks the typed elements and returns the manager's own return value. A name or identity
    // that is empty, or still equals the text shown for the user, counts as not typed and is
    // replaced by the stored one, where the card's value goes before the user's.
    String name = trueName, identity = identify;
    if (name.isEmpty() || name == userDisplayName()) name = trueNameFromUser();
    if (identity.isEmpty() || identity == userDisplayIdentityCode()) identity = identityCodeForCard();

    auto main = mainManager();
    auto order = QXWalletOrderInfo::create();
    // Asked for every kind, unlike the order numbers below, which depend on the kind.
    order->without_pay = main->getWithoutPayWithBindCard(cardInfoRequestType, selectedCardInfo);
    if (cardkind::paysOrder(cardInfoRequestType) && main->orderInfo) {
        order->sp_no = main->orderInfo->sp_no;
        order->total_amount = main->orderInfo->total_amount;
        order->order_no = main->orderInfo->order_no;
        order->consumer = payItem ? payItem->userConsumptionItem : nullptr;
    } else if (cardInfoRequestType == QXWalletCardRequestTypeBindCard && main->intoType == kQXWalletIntoTypeBindCard &&
               main->orderInfo) {
        // A plain bind has no total_amount or consumer to send, so only the merchant and order
        // numbers are copied.
        order->sp_no = main->orderInfo->sp_no;
        order->order_no = main->orderInfo->order_no;
    }
    order->requestType = cardInfoRequestType;

    // Typed values go into a copy. cardInfo keeps describing what the card needs, and a failed
    // check leaves nothing typed behind in it.
    auto card = cardInfo ? cardInfo->copy() : QXWalletCardInfo::create();
    if (cardInfo) card->card_no = cardInfo->card_no;
    card->trueName = name;
    card->identity_code = identity;
    // An empty input does not overwrite a value the card already has; the same goes for the two
    // fields below.
    if (filled(phoneNumber)) card->phone_number = phoneNumber;
    if (filled(cvv2)) card->cvv2 = cvv2;
    if (filled(validDate)) card->valid_date = validDate;
    // The check works with a sub bank; a card that has only a bank code uses that for both.
    if (card->sub_bank_code.isEmpty()) card->sub_bank_code = card->bankCode;
    // The test is for nil, not for empty: an accountBankCode that is present but empty still
    // replaces channel_no.
    card->channel_no = card->accountBankCode.isNil() ? card->channel_no : card->accountBankCode;
    // Overdue content can only add needs. A flag missing from it leaves the card's own setting, so
    // a need found earlier is not lost.
    if (isCardElementsOverdue()) {
        const px::Value& o = cardElementsOverdueContent;
        if (o["need_valid_date"].boolValue()) card->needCompleteDate = true;
        if (o["need_cvv2"].boolValue()) card->needCompleteCvv = true;
        if (o["need_phone_num"].boolValue()) card->needCompletePhone = true;
        if (o["need_true_name"].boolValue()) card->needCompleteName = true;
        if (o["need_identity_code"].boolValue()) card->needCompleteIdentify = true;
        if (o["need_identity_type"].boolValue()) card->needCompleteIdentifyType = true;
    }

    std::weak_ptr<QXWalletCardElementsViewModel> weak = self<QXWalletCardElementsViewModel>();
    // The kind is fixed at sending time, so the answer is judged by the request it belongs to even
    // if cardInfoRequestType changes in between.
    const QXWalletCardRequestType kind = cardInfoRequestType;
    return bankCards()->checkCardInfoPayInfoBlock(
        card, order,
        [weak, card, cvv2, validDate, isResendSMS, kind, block](
            const px::ErrorRef& err, const std::shared_ptr<QXWalletCheckCardInfoResult>& result) {
            auto self = weak.lock();
            if (!self) return;
            auto main = mainManager();
            if (!err) {
                // A successful resend changes no state and does not call block; the results of the
                // first check stay in place. A failed resend does go on to the error handling and
                // block below.
                if (isResendSMS) return;
                self->checkCardInfoResult = result;
                // A second copy, so the card kept for the next step is separate from the one that
                // was sent.
                auto checked = card->copy();
                // The answer can switch the code check on but not off.
                if (result && result->cardInfo && result->cardInfo->needCheckVcode) checked->needCheckVcode = true;
                auto u = user();
                // Fills a gap from the user, so the kept card has an identity code whenever the
                // user has one.
                if (checked->identity_code.isEmpty() && u) checked->identity_code = u->identityCode;
                if (filled(cvv2)) checked->cvv2 = cvv2;
                if (filled(validDate)) checked->valid_date = validDate;
                if (checked->sub_bank_code.isEmpty()) checked->sub_bank_code = checked->bankCode;
                // Taken over by buildSMSVerificationCodeViewModel as the selected card. It changes
                // on success only; after a failed check it still holds the card of an earlier
                // success, if any.
                self->tempCardInfo = checked;
                if (block) block(nullptr);
                return;
            }
            // The branches below decide whether orgAoumtItem on the shared manager is cleared,
            // replaced or kept. Clearing it prevents an item from an earlier attempt being read as
            // part of this one.
            const long code = err->code();
            if (code == 1) {
                main->orgAoumtItem = nullptr;
            } else if ((code == 80320 || code == 80321 || code == 80326 || code == 80327) &&
                       cardkind::paysOrder(kind)) {
                // For these four codes a paying kind takes the amounts from the failed answer
                // itself; the same codes in another kind fall through to the last branch and clear
                // them.
                main->orgAoumtItem = result ? result->orgAoumtItem : nullptr;
            } else if (code == 15500 && kind == QXWalletCardRequestTypeCompleteCardAndPay && main->isDoPay) {
                // Here the error names elements that have to be typed again. They are switched on
                // in cardInfo before block runs, so a reload from block already shows the new
                // rows. orgAoumtItem is left as it is.
                self->reloadDataByPostOverdueInfo(err->userInfo()["errContent"]);
            } else {
                main->orgAoumtItem = nullptr;
            }
            if (block) block(err);
        });
}

void QXWalletCardElementsViewModel::reloadDataByPostOverdueInfo(const px::Value& overdue) {
    // Raises need flags on the card in the form and never lowers one. It does not reload the
    // table; the new rows appear when the table next asks for its layout.
    if (!cardInfo) return;
    if (overdue["need_valid_date"].boolValue()) cardInfo->needCompleteDate = true;
    if (overdue["need_cvv2"].boolValue()) cardInfo->needCompleteCvv = true;
    if (overdue["need_phone_num"].boolValue()) cardInfo->needCompletePhone = true;
    if (overdue["need_true_name"].boolValue()) cardInfo->needCompleteName = true;
    if (overdue["need_identity_code"].boolValue()) cardInfo->needCompleteIdentify = true;
}

std::shared_ptr<QXWalletSMSVerificationCodeViewModel> QXWalletCardElementsViewModel::buildSMSVerificationCodeViewModel(
    const std::shared_ptr<QXWalletSMSVerificationCodeViewModel>& sms) {
    // Fills the SMS step from the last successful check, so it belongs after checkCardInfo has
    // reported success; before that there is no SMS data and no selected card to hand over.
    if (!sms) return sms;
    sms->cardInfoType = cardInfoRequestType;
    if (checkCardInfoResult) {
        sms->send_sms_phone = checkCardInfoResult->send_sms_phone;
        sms->sms_type = checkCardInfoResult->sms_type;
        sms->sms_length = checkCardInfoResult->sms_length;
    }
    sms->verifyicationVCIntoType = 2;
    sms->mobilePwd = mainManager()->verifiedPayPassword;
    sms->extendParam = extendParam.dictionary();
    // A copy takes the checked card, so the form's own payItem keeps its earlier selection if the
    // user comes back.
    auto item = payItem ? payItem->copy() : QXWalletMethodsOfPayItem::create();
    item->selectedBandCard = tempCardInfo;
    sms->payItem = item;
    return sms;
}

void QXWalletCardElementsViewModel::buildNeedCheckVcode(
    const std::shared_ptr<QXWalletSMSVerificationCodeViewModel>& sms) {
    // Needs the payItem that buildSMSVerificationCodeViewModel puts in, so it has to run after
    // that; otherwise it returns without doing anything.
    if (!sms || !sms->payItem || !sms->payItem->selectedBandCard) return;
    if (checkCardInfoResult && checkCardInfoResult->cardInfo && checkCardInfoResult->cardInfo->needCheckVcode)
        sms->payItem->selectedBandCard->needCheckVcode = true;
}

void QXWalletCardElementsViewModel::bindResult() {
    auto main = mainManager();
    if (!main->externBindResultBlock) return;
    // The user backed out of the form: a cancel (2), told to the host once per flow.
    auto done = std::move(main->externBindResultBlock);
    // Emptied before the call and not after it, so that a bindResult reached from inside done
    // finds no block and returns. The explicit null is there because a move need not leave the
    // source empty.
    main->externBindResultBlock = nullptr;
    done(error(String::empty(), kQXWalletPayCodeCancelled), px::Value());
}

void QXWalletCardElementsViewModel::clearTypedSecrets() {
    // Both cards are covered because a passed check leaves the typed values in tempCardInfo as
    // well. The loop copies the pointers, so the cards themselves are changed. Card number, name,
    // identity and phone are kept.
    for (const auto& card : {cardInfo, tempCardInfo}) {
        if (!card) continue;
        card->cvv2 = String();
        card->valid_date = String();
        card->mobile_pass = String();
        card->mobile_pass_confirm = String();
    }
}

// ---- headers ----------------------------------------------------------------------------------

ViewRef QXWalletCardElementsViewModel::generateTableHeaderViewWithControlTarget(const px::ObjectRef& target) {
    // The first match wins, so the narrowest test stands first: it wants an order, no password and
    // no bound cards. The two tests after it look at the request kind alone.
    if (shouldShowOrderAmountHeader()) return orderAmountViewWithControlTarget(target);
    if (isBindCardOrBindpay()) return bindCardBgView();
    if (isCompleteCardInfo()) return createCompleteBankCardHeaderView();
    return emptyTableViewHeader();
}

ViewRef QXWalletCardElementsViewModel::emptyTableViewHeader() {
    auto v = View::createWithFrame(Rect(0, 0, QXWalletScreenWidth(), 30));
    v->setBackgroundColor(Color::clearColor());
    v->setAutoresizingMask(ViewAutoresizingFlexibleWidth);
    return v;
}

ViewRef QXWalletCardElementsViewModel::createCompleteBankCardHeaderView() {
    const float w = QXWalletScreenWidth();
    auto v = View::createWithFrame(Rect(0, 0, w, 45));
    v->setBackgroundColor(Color::clearColor());
    v->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleLeftMargin |
                           ViewAutoresizingFlexibleRightMargin);
    auto label = Label::createWithFrame(Rect(15, 20, w - 15, 15));
    label->setFont(Font::systemFontOfSize(13));
    label->setTextColor(CommonUI::colorWithStr("999999"));
    label->setText("请完善您的银行卡信息");
    v->addSubview(label);
    return v;
}

ViewRef QXWalletCardElementsViewModel::bindCardBgView() {
    const float w = QXWalletScreenWidth();
    auto [v, picture] = bindCardBand();
    auto hint = ImageView::createWithFrame(Rect(0, 0, 190, 33));
    hint->setImage(CommonUI::qxw_bundleFileImageNamed("qxwallet_new_bindcard_hint@2x"));
    // Centred on the picture and not on the band, so the hint stays over it if the picture is
    // moved.
    hint->setCenter(Point(w / 2, picture->center().y));
    v->addSubview(hint);
    return v;
}

ViewRef QXWalletCardElementsViewModel::orderAmountViewWithControlTarget(const px::ObjectRef& target) {
    const float w = QXWalletScreenWidth();
    // Keeps a 320 by 125 shape at other widths and rounds up: at width 375 it is 146.48, so 147.
    auto header = QXWalletPayAmountHeadView::createWithFrame(Rect(0, 0, w, std::ceil(w / 320.0f * 125.0f)));
    // The tap handler holds the target weakly, so the header's handler does not keep the screen
    // that owns it alive.
    std::weak_ptr<px::Object> weakTarget = target;
    header->setCouponClickTargeHandle(target, [weakTarget](const px::ObjectRef& sender, const EventRef&) {
        auto t = weakTarget.lock();
        // The target can be an object of any class, so the selector is tested before it is
        // performed.
        if (t && px::rt::respondsToSelector(t, "pressedOtherDiscountOrCoupon:"))
            px::rt::perform(t, "pressedOtherDiscountOrCoupon:", {px::Value(sender)});
    });
    payAmountHeader = header;
    // Fills the new header at once. Passing this model makes the call use its payItem.
    reloadPayAmountHeadViewWithConsumptionInfoItemViewModel(header, payItem ? payItem->userConsumptionItem : nullptr,
                                                            self<QXWalletCardElementsViewModel>());
    return header;
}

void QXWalletCardElementsViewModel::reloadPayAmountHeadViewWithConsumptionInfoItemViewModel(
    const std::shared_ptr<QXWalletPayAmountHeadView>& header,
    const std::shared_ptr<UserConsumptionInfoItem>& consumption,
    const std::shared_ptr<QXWalletCardElementsViewModel>& viewModel) {
    // Writes the amounts and texts into an amount header. The consumption argument matters only
    // when no view model is given; with one, the figures come from that model's own payItem.
    if (!header) return;
    auto vm = viewModel;
    if (!vm) {
        // A caller with nothing but a consumption item gets a throwaway model around it, so the
        // texts follow the same rules in both cases.
        vm = QXWalletCardElementsViewModel::create();
        vm->payItem->userConsumptionItem = consumption;
    }
    header->setShouldShowCashBack(vm->shouldShowCashBack());
    header->cashBackLabel()->setText(vm->cashBackDesc());
    header->setShouldSelectOtherDiscountOrCoupon(vm->shouldSelectOtherDiscountOrCoupon());
    // Amounts are in cents: 1234 is shown as ¥12.34.
    header->orderAmountLabel()->setText(px::format("¥%.2f", vm->totalPayAmount() / 100.0));
    header->discountBtn()->setAttributedTitleForState(vm->attributeDiscountInfo(), ControlStateNormal);
    header->setNeedsLayout();
    header->layoutIfNeeded();
}

// ---- texts ------------------------------------------------------------------------------------

String QXWalletCardElementsViewModel::naviTitle() {
    // Completing a card is tested first; the first-time title needs a bind-and-pay by a user
    // without password or bound cards, and any other case gets the plain title.
    if (isCompleteCardInfo()) return "完善信息";
    if (isFirstBindCardAndpay()) return "首次填卡支付";
    return "填写卡号";
}

String QXWalletCardElementsViewModel::protocolInfoText() {
    // Builds the agreement line as HTML from prefix, titles and separators. Every piece is escaped
    // before it goes in, so a markup character in the data shows up as text.
    auto info = cardInfo ? cardInfo->protocolInfo : nullptr;
    if (!info) return String::empty();
    String text = htmlEscaped(info->prefix);
    // Usable entries are gathered first, because the choice of separator depends on how many there
    // are; entries of another type are skipped and get no separator.
    std::vector<std::shared_ptr<QXWalletBankCardProtocolInfoItem>> items;
    if (info->bankCardProtocolInfoItemArray)
        for (const auto& v : info->bankCardProtocolInfoItemArray->array())
            if (auto item = v.as<QXWalletBankCardProtocolInfoItem>()) items.push_back(item);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The last gap has its own separator: with A, B and C, separator goes between A and B and
        // lastSeparator between B and C. With two entries only lastSeparator is used.
        if (i > 0) text += htmlEscaped(i + 1 == items.size() ? info->lastSeparator : info->separator);
        const auto& item = items[i];
        const String title = htmlEscaped(item->title);
        // Only pages over https are linked.
        if (item->url.hasPrefix("https://"))
            text += px::format("<font  size='%d' color='%@'><a href='%@'>%@</a></font>", 12, String("#999999"),
                               htmlEscaped(item->url), title);
        else text += title;
    }
    return text;
}

px::ui::AttributedStringRef QXWalletCardElementsViewModel::attributeDiscountInfo() {
    auto consumption = payItem ? payItem->userConsumptionItem : nullptr;
    // Falls back to the shared item, so the line can be written before this form has its own
    // consumption.
    if (!consumption) consumption = mainManager()->consumptionItem;
    const double total = consumption ? consumption->total_amount.doubleValue() : 0;
    // What is really paid is the card part plus the balance part, both in cents.
    const double paid =
        consumption ? consumption->easypay_amount().doubleValue() + consumption->balance_pay_amount().doubleValue() : 0;
    px::Dictionary attrs{{kFontAttributeName, px::Value(Font::systemFontOfSize(14))},
                         {kForegroundColorAttributeName, px::Value(CommonUI::colorWithStr("111111"))}};
    // Doubles are compared with a small tolerance. Equal sums mean nothing was taken off, so the
    // line invites the user to look for offers; with no consumption both are 0 and the same text
    // appears.
    if (std::fabs(total - paid) < 0.00001) return AttributedString::create("查看更多优惠", attrs);
    const double discount = consumption ? consumption->total_discount_amount.doubleValue() : 0;
    const String price = px::format("¥%.2f", total / 100.0);
    // A total of 10000 with a discount of 500 gives "原价¥100.00，已优惠5.00元".
    auto text = MutableAttributedString::create(px::format("原价%@，已优惠%.2f元", price, discount / 100.0), attrs);
    // The price is looked up with its ¥ sign, which the discount lacks, so equal figures cannot be
    // confused. Just this range is struck through and turned black.
    px::Range r = text->string().rangeOfString(price);
    if (r.length > 0) {
        text->addAttributeValueRange(kStrikethroughStyleAttributeName, px::Value(int64_t(UnderlineStyleSingle)), r);
        text->addAttributeValueRange(kForegroundColorAttributeName, px::Value(Color::blackColor()), r);
    }
    return text;
}

String QXWalletCardElementsViewModel::cashBackDesc() {
    // The text of the current consumption goes before the general one in miscItem. The result may
    // be empty, and shouldShowCashBack hides the label on that ground.
    auto main = mainManager();
    if (main->consumptionItem && filled(main->consumptionItem->cashback_desc))
        return main->consumptionItem->cashback_desc;
    if (main->miscItem) return main->miscItem->cashback_desc;
    return String();
}

double QXWalletCardElementsViewModel::totalPayAmount() {
    // The sum is in cents, and 0 when payItem has no consumption; the shared item is not used as a
    // fallback here.
    auto c = payItem ? payItem->userConsumptionItem : nullptr;
    if (!c) return 0;
    return c->easypay_amount().doubleValue() + c->balance_pay_amount().doubleValue();
}

// ---- bank strip -------------------------------------------------------------------------------

namespace {
// A bank found by number counts only with both a code and a name, so the strip does not show a
// half-filled answer.
bool inputBankCounts(const std::shared_ptr<QXWalletBankItem>& b) {
    return b && filled(b->bankCode) && filled(b->bankName);
}
// For the identified card either code will do, but the name is still required, since it is the
// text shown.
bool serverBankCounts(const std::shared_ptr<QXWalletCardInfo>& c) {
    return c && (filled(c->sub_bank_code) || filled(c->bankCode)) && filled(c->bankName);
}
}  // namespace

float QXWalletCardElementsViewModel::heightOfBankSectionFooterView() {
    // The description needs ten points more; without a cardInfo the lower height applies.
    return cardInfo && filled(cardInfo->oneCentBindDesc) ? 50.0f : 40.0f;
}
bool QXWalletCardElementsViewModel::shouldShowBankSectionFooter() {
    // Either source is enough, so the strip can appear from the number query before the card info
    // answer has arrived.
    return inputBankCounts(tempBankItem) || serverBankCounts(cardInfo);
}
bool QXWalletCardElementsViewModel::shouldShowOneCentBind() {
    return serverBankCounts(cardInfo) && filled(cardInfo->oneCentBindDesc);
}
String QXWalletCardElementsViewModel::bankImageUrlForSectionFooterView() {
    // The identified card wins over the bank guessed from the number. The text below uses the same
    // test, so picture and name come from the same source.
    return serverBankCounts(cardInfo) ? bankImageUrlForSectionFooterViewWithServerBankInfo()
                                      : bankImageUrlForSectionFooterViewWithInputBankInfo();
}
String QXWalletCardElementsViewModel::bankInfoForSectionFooterView() {
    return serverBankCounts(cardInfo) ? bankInfoForSectionFooterViewWithServerBankInfo()
                                      : bankInfoForSectionFooterViewWithInputBankInfo();
}
String QXWalletCardElementsViewModel::bankImageUrlForSectionFooterViewWithInputBankInfo() {
    return tempBankItem ? tempBankItem->bankUrl : String();
}
String QXWalletCardElementsViewModel::bankInfoForSectionFooterViewWithInputBankInfo() {
    if (!inputBankCounts(tempBankItem)) return String();
    // A type other than 1 or 2 reads as credit card: type 2 gives the bank name and "储蓄卡", type 0
    // the bank name and "信用卡".
    return px::format("%@ %@", tempBankItem->bankName, cardKindText(tempBankItem->cardType, "信用卡"));
}
String QXWalletCardElementsViewModel::bankImageUrlForSectionFooterViewWithServerBankInfo() {
    return cardInfo ? cardInfo->bankImageUrl : String();
}
String QXWalletCardElementsViewModel::bankInfoForSectionFooterViewWithServerBankInfo() {
    if (!serverBankCounts(cardInfo)) return String();
    return px::format("%@ %@", cardInfo->bankName, cardKindText(cardInfo->cardType, "信用卡"));
}
String QXWalletCardElementsViewModel::oneCentBindDescForSectionFooterView() {
    return serverBankCounts(cardInfo) ? cardInfo->oneCentBindDesc : String();
}

// ---- table layout -----------------------------------------------------------------------------

bool QXWalletCardElementsViewModel::needName() { return cardInfo && cardInfo->needCompleteName; }
bool QXWalletCardElementsViewModel::needCvv() { return cardInfo && cardInfo->needCompleteCvv; }
bool QXWalletCardElementsViewModel::needDate() { return cardInfo && cardInfo->needCompleteDate; }

long QXWalletCardElementsViewModel::userInfoRowCount() {
    // Each shown row adds one, in the order name, identity, phone. The row tests further down
    // count in that same order, so a new row has to be added in both places.
    return long(needName()) + long(shouldShowIdentitiyCodeCell()) + long(shouldShowPhoneCell());
}

long QXWalletCardElementsViewModel::numberOfSectionsInTableView(const TableViewRef&) {
    // Until the card is identified only the number section is shown, whatever the need flags say.
    if (!shouldCheckCardInfo()) return 1;
    // Empty sections are left out and later ones move up. A card needing CVV2 and phone gives 1 +
    // 1 + 1 = 3; one needing only the phone gives 2, with the phone in section 1.
    return 1 + long(needCvv() || needDate()) + long(userInfoRowCount() > 0);
}

long QXWalletCardElementsViewModel::numberOfRowsInSection(long section) {
    switch (section) {
    case 0:
        return numberOfRowsInSectionOne();
    case 1:
        return numberOfRowsInSectionTwo();
    case 2:
        return numberOfRowsInSectionThree();
    default:
        return 1;
    }
}

long QXWalletCardElementsViewModel::numberOfRowsInSectionOne() {
    // The extra row shows the known name above the number. It needs a bind kind and a password,
    // which are also the conditions in detectIsTrueNameDisplayCellByIndexPath, so the count and
    // the cell tests must change together.
    const bool nameRow =
        nameKnown() && !needName() && isBindCardOrBindpay() && userHasPassword() && !isCompleteCardInfo();
    return nameRow ? 2 : 1;
}

long QXWalletCardElementsViewModel::numberOfRowsInSectionTwo() {
    // Section 1 holds the CVV2 and date rows if either is needed; otherwise the user's own rows
    // have moved up into it.
    if (needCvv() || needDate()) return long(needCvv()) + long(needDate());
    return std::max(1L, userInfoRowCount());
}

// Section 2 exists only behind the CVV2 and date section, so it can only hold the user's rows. At
// least one row is reported even when none is needed.
long QXWalletCardElementsViewModel::numberOfRowsInSectionThree() { return std::max(1L, userInfoRowCount()); }

double QXWalletCardElementsViewModel::tableViewHeightForFooterInSection(const TableViewRef& tv, long section) {
    // Tested first, so the bank strip keeps its height when the number section is also the last
    // one.
    if (section == 0) return heightOfBankSectionFooterView();
    if (section == numberOfSectionsInTableView(tv) - 1) return 0;
    return 10;
}

bool QXWalletCardElementsViewModel::detectIsCardNoDisplayCellByIndexPath(const IndexPath& ip) {
    // Tells whether this row shows the card number as fixed text. That happens only when
    // completing a card, never in a bind kind.
    if (ip.section != 0) return false;
    if (cardInfoRequestType != QXWalletCardRequestTypeCompleteCardAndPay &&
        cardInfoRequestType != QXWalletCardRequestTypeCompleteCard)
        return false;
    const bool password = userHasPassword();
    // Row 0 has the fixed number if the user has a password and no name row is known, if elements
    // are overdue, or if a card is completed for a payment by a user with a password.
    if (ip.row == 0) return (!nameKnown() && password) || isCardElementsOverdue() || (isCompleteCardPay() && password);
    if (ip.row == 1) return nameKnown() && password;
    return false;
}

bool QXWalletCardElementsViewModel::detectIsCardNoInputCellByIndexPath(const IndexPath& ip) {
    if (ip.section != 0) return false;
    // In the bind kinds a known name takes row 0 and pushes the input to row 1.
    if (nameKnown() && userHasPassword() && cardkind::bindsCard(cardInfoRequestType)) return ip.row == 1;
    // Elsewhere the input is row 0, unless that row already shows the number as text; a row is
    // therefore never both.
    return ip.row == 0 && !detectIsCardNoDisplayCellByIndexPath(ip);
}

bool QXWalletCardElementsViewModel::detectIsTrueNameDisplayCellByIndexPath(const IndexPath& ip) {
    return cardkind::bindsCard(cardInfoRequestType) && ip.section == 0 && ip.row == 0 && userHasPassword() &&
           nameKnown();
}

bool QXWalletCardElementsViewModel::detectIsCVV2InputCellByIndexPath(const IndexPath& ip) {
    return needCvv() && ip.section == 1 && ip.row == 0;
}

bool QXWalletCardElementsViewModel::detectIsDateInputCellByIndexPath(const IndexPath& ip) {
    // The date follows the CVV2 row and moves up to row 0 when no CVV2 is asked.
    return needDate() && ip.section == 1 && ip.row == (needCvv() ? 1 : 0);
}

bool QXWalletCardElementsViewModel::detectIsTrueNameInputCellByIndexPath(const IndexPath& ip) {
    return needName() && ip.section == userInfoSection() && ip.row == 0;
}

bool QXWalletCardElementsViewModel::detectIsIdentityCodeInputCellByIndexPath(const IndexPath& ip) {
    // The row is the number of shown rows above it, so the identity takes row 0 when the name is
    // not asked.
    return shouldShowIdentitiyCodeCell() && ip.section == userInfoSection() && ip.row == (needName() ? 1 : 0);
}

bool QXWalletCardElementsViewModel::detectIsPhoneInputCellByIndexPath(const IndexPath& ip) {
    // With name and identity both shown the phone is row 2, with one of them row 1, alone row 0.
    return shouldShowPhoneCell() && ip.section == userInfoSection() &&
           ip.row == long(needName()) + long(shouldShowIdentitiyCodeCell());
}

String QXWalletCardElementsViewModel::cardNumStringForCell() {
    // Bank X, a debit card and the number "12345678" give "X储蓄卡尾号5678". An unknown card type
    // leaves the kind out, and without a selected card only "尾号" remains.
    auto c = selectedCardInfo;
    if (!c) return px::format("%@%@尾号%@", String::empty(), String::empty(), String::empty());
    return px::format("%@%@尾号%@", c->bankName.isNil() ? String::empty() : c->bankName, cardKindText(c->cardType, ""),
                      lastFour(c->card_no));
}

String QXWalletCardElementsViewModel::placeHolderTextForCell() {
    // Built like the cell text, except that an unknown card type, or no card at all, reads as
    // "储蓄卡".
    auto c = selectedCardInfo;
    if (!c) return px::format("%@%@尾号%@", String::empty(), String("储蓄卡"), String::empty());
    return px::format("%@%@尾号%@", c->bankName.isNil() ? String::empty() : c->bankName,
                      cardKindText(c->cardType, "储蓄卡"), lastFour(c->card_no));
}

// ---- hooks ------------------------------------------------------------------------------------

bool QXWalletCardElementsViewModel::userHasPassword() {
    // With no current user the answer is false, so the form then behaves as for a user without a
    // password.
    auto u = user();
    return u && u->hasPassword;
}
bool QXWalletCardElementsViewModel::isBindCardOrBindpay() { return cardkind::bindsCard(cardInfoRequestType); }
bool QXWalletCardElementsViewModel::isCompleteCardInfo() { return cardkind::completesCard(cardInfoRequestType); }
bool QXWalletCardElementsViewModel::isCompleteOrCompletepay() {
    return cardInfoRequestType == QXWalletCardRequestTypeCompleteCardAndPay ||
           cardInfoRequestType == QXWalletCardRequestTypeCompleteCard;
}
bool QXWalletCardElementsViewModel::isCompleteOrCompletepayAndHasPassword() {
    return isCompleteOrCompletepay() && userHasPassword();
}

namespace {
bool hasBoundCards() {
    auto u = user();
    return u && u->bandCardArray && u->bandCardArray->count() > 0;
}
}  // namespace

bool QXWalletCardElementsViewModel::isFirstBindCardAndpay() {
    // First time means no password and no bound cards, and the kind must be bind-and-pay.
    return !userHasPassword() && !hasBoundCards() && cardInfoRequestType == QXWalletCardRequestTypeBindCardAndPay;
}
bool QXWalletCardElementsViewModel::shouldShowOrderAmountHeader() {
    return mainManager()->orderInfo && isFirstBindCardAndpay();
}
bool QXWalletCardElementsViewModel::shouldShowGiveupPay() {
    return !userHasPassword() && !hasBoundCards() && cardInfoRequestType == QXWalletCardRequestTypeBindCardAndPay;
}
bool QXWalletCardElementsViewModel::isActiveBindCard() {
    return mainManager()->intoType == kQXWalletIntoTypeBindCard &&
           cardInfoRequestType == QXWalletCardRequestTypeBindCard;
}
bool QXWalletCardElementsViewModel::isCompleteCardPay() {
    return selectedCardInfo && selectedCardInfo->needComplete &&
           cardInfoRequestType == QXWalletCardRequestTypeCompleteCardAndPay && mainManager()->orderInfo;
}
bool QXWalletCardElementsViewModel::shouldSelectOtherDiscountOrCoupon() {
    auto u = user();
    return u && u->composite && u->composite->count() > 0;
}
bool QXWalletCardElementsViewModel::shouldShowCashBack() { return filled(cashBackDesc()); }
bool QXWalletCardElementsViewModel::shouldReloadBankSectionFooterWithInputBankInfo() {
    // Tells whether the strip follows the number being typed. Completing kinds join in only
    // without a password, because initConfig then clears the number and the user types it again.
    const auto k = cardInfoRequestType;
    if (k == QXWalletCardRequestTypeBindCard || k == QXWalletCardRequestTypeBindCardAndPay ||
        k == QXWalletCardRequestTypeFindPassword)
        return true;
    return (k == QXWalletCardRequestTypeCompleteCardAndPay || k == QXWalletCardRequestTypeCompleteCard) &&
           !userHasPassword();
}
bool QXWalletCardElementsViewModel::shouldShowProtocolInfo() { return cardInfo && cardInfo->protocolInfo != nullptr; }
bool QXWalletCardElementsViewModel::shouldDisableName() {
    auto u = user();
    return u && u->nameDisPlayType == 2;
}

bool QXWalletCardElementsViewModel::userIdentityTypeSupported() {
    auto u = user();
    // Without a user, a card, its list of types or a type on the user, nothing can match and the
    // answer is false.
    if (!u || !cardInfo || !cardInfo->supportIdentityTypes || u->identityType.isEmpty()) return false;
    for (const auto& v : cardInfo->supportIdentityTypes->array())
        if (auto t = v.as<QXWalletIdentityTypeItem>())
            if (typeIdText(t->typeId) == u->identityType) return true;
    return false;
}

bool QXWalletCardElementsViewModel::userIdentityTypeMatchesCard() {
    auto u = user();
    // The supported test stands first because it also proves that there is a user, whose type is
    // read after it.
    return userIdentityTypeSupported() && cardInfo && cardInfo->identity_type == u->identityType;
}

bool QXWalletCardElementsViewModel::shouldShowIdentitiyCodeCell() {
    // The card's need can be overruled only in a bind kind with a supported identity type: play
    // type 1 hides the row, and the answer handler has then filled in the code itself.
    const bool need = cardInfo && cardInfo->needCompleteIdentify;
    auto u = user();
    if (cardkind::bindsCard(cardInfoRequestType) && userIdentityTypeSupported())
        return need && u->identityCodePlayType != 1;
    return need;
}
bool QXWalletCardElementsViewModel::shouldShowPhoneCell() {
    const bool need = cardInfo && cardInfo->needCompletePhone;
    auto u = user();
    // In a bind kind, display type 1 hides the phone row even if the card needs a phone. Without a
    // user the need alone decides.
    if (cardkind::bindsCard(cardInfoRequestType)) return need && !(u && u->phoneDisPlayType == 1);
    return need;
}
bool QXWalletCardElementsViewModel::shouldAutoInputPhoneCell() {
    auto u = user();
    return cardkind::bindsCard(cardInfoRequestType) && !(u && u->phoneDisPlayType == 1);
}
bool QXWalletCardElementsViewModel::shouldAutoInputIdentitiyCodeCell() {
    auto u = user();
    // Matching types imply a user, so u can be read in the last test. Play type 1 is excluded
    // because its row is not shown.
    return cardkind::bindsCard(cardInfoRequestType) && userIdentityTypeMatchesCard() && u->identityCodePlayType != 1;
}
bool QXWalletCardElementsViewModel::shouldDisableInputIdentityCodeCell() {
    auto u = user();
    return userIdentityTypeMatchesCard() && u->identityCodePlayType == 2;
}
bool QXWalletCardElementsViewModel::supportBankCardDetetction() {
    auto u = user();
    // The detection screen is looked up by class name, so the form works in a build without it and
    // simply does not offer the feature; the user's own switch must also be on.
    return px::rt::classExists(kBankDetectionClass) && u && u->bank_card_detect_enabled;
}
bool QXWalletCardElementsViewModel::shouldCoverPlaceHolder() {
    return (cardInfo && filled(cardInfo->card_no)) || (selectedCardInfo && filled(selectedCardInfo->card_no));
}
bool QXWalletCardElementsViewModel::isInputNumberMaybeError() {
    // The counterpart of the early return in the card info handler: true after an answer that
    // doubted the number, until userConfirmedCardBin is set.
    auto c = cardInfoResult ? cardInfoResult->cardInfo : nullptr;
    return c && c->card_algorithm_check.intValue() == kDoubtedCheckDigit && !userConfirmedCardBin;
}
bool QXWalletCardElementsViewModel::needFoldCardElements() {
    // The verify kind is decided by the variant of the model, not by the selected card or the
    // password.
    if (cardInfoRequestType == QXWalletCardRequestTypeVerifyCard) return isAddCardVerifyCardElement();
    return !doNotNeedFoldCardElements();
}
bool QXWalletCardElementsViewModel::doNotNeedFoldCardElements() { return selectedCardInfo && userHasPassword(); }
bool QXWalletCardElementsViewModel::isUnSelectedCardInfoAndNoPassword() {
    return !selectedCardInfo || !userHasPassword();
}
bool QXWalletCardElementsViewModel::shouldInputUserInfo() {
    // Looks at the card's own needs, not at the rows shown: a phone that is needed but hidden by
    // display type 1 counts here, while userInfoRowCount leaves it out.
    return cardInfo && (cardInfo->needCompleteName || cardInfo->needCompleteIdentify || cardInfo->needCompletePhone);
}
bool QXWalletCardElementsViewModel::shouldInputCreditCardInfo() { return needCvv() || needDate(); }
long QXWalletCardElementsViewModel::shouldCompleteElementsCount() {
    if (!cardInfo) return 0;
    // Between 0 and 5. Like shouldInputUserInfo it uses the raw flags, so it can exceed the number
    // of input rows on screen.
    return long(cardInfo->needCompleteCvv) + long(cardInfo->needCompleteDate) + long(cardInfo->needCompleteName) +
           long(cardInfo->needCompleteIdentify) + long(cardInfo->needCompletePhone);
}
// Being present is enough: content that is not nil counts as overdue even if it names no element.
bool QXWalletCardElementsViewModel::isCardElementsOverdue() { return !cardElementsOverdueContent.isNil(); }

String QXWalletCardElementsViewModel::trueNameFromUser() {
    // The card's own name goes before the user's. The card check sends this value when the name
    // field was left untouched.
    if (cardInfo && filled(cardInfo->trueName)) return cardInfo->trueName;
    auto u = user();
    return u ? u->trueName : String();
}
String QXWalletCardElementsViewModel::identityCodeForCard() {
    if (cardInfo && filled(cardInfo->identity_code)) return cardInfo->identity_code;
    auto u = user();
    return u ? u->identityCode : String();
}
String QXWalletCardElementsViewModel::identityType() {
    auto u = user();
    return u ? u->identityType : String();
}
String QXWalletCardElementsViewModel::userDisplayName() {
    // The card check compares the typed name with this text to see whether the user changed it, so
    // it must stay equal to what the name field is filled with.
    auto u = user();
    return u ? u->trueName : String();
}
String QXWalletCardElementsViewModel::userDisplayIdentityCode() {
    auto u = user();
    return u ? u->identityCode : String();
}

// ---- the bound-card verify variant --------------------------------------------------------------

std::shared_ptr<QXWalletCardElementsViewModel_AlreadyBindCardVerify>
QXWalletCardElementsViewModel_AlreadyBindCardVerify::create() {
    auto vm = std::shared_ptr<QXWalletCardElementsViewModel_AlreadyBindCardVerify>(
        new QXWalletCardElementsViewModel_AlreadyBindCardVerify());
    vm->init();
    return vm;
}
void QXWalletCardElementsViewModel_AlreadyBindCardVerify::init() {
    // The base step has to run because it creates payItem; after it the kind is set to verifying.
    QXWalletCardElementsViewModel::init();
    cardInfoRequestType = QXWalletCardRequestTypeVerifyCard;
}
void QXWalletCardElementsViewModel_AlreadyBindCardVerify::registerClass() {
    px::rt::ClassBuilder<QXWalletCardElementsViewModel_AlreadyBindCardVerify>("QXWalletCardElementsViewModel")
        .registerClass();
}
String QXWalletCardElementsViewModel_AlreadyBindCardVerify::naviTitle() {
    return cardInfoRequestType == QXWalletCardRequestTypeVerifyCard ? String("校验银行卡")
                                                                    : QXWalletCardElementsViewModel::naviTitle();
}
bool QXWalletCardElementsViewModel_AlreadyBindCardVerify::shouldShowIdentitiyCodeCell() {
    // The card's needs alone decide here. The user's play and display types, which can hide these
    // rows in the bind kinds, are not consulted.
    return cardInfo && cardInfo->needCompleteIdentify;
}
bool QXWalletCardElementsViewModel_AlreadyBindCardVerify::shouldShowPhoneCell() {
    return cardInfo && cardInfo->needCompletePhone;
}
bool QXWalletCardElementsViewModel_AlreadyBindCardVerify::detectIsCardNoInputCellByIndexPath(const IndexPath& ip) {
    // This variant has no fixed name or number row in front, so the number is typed in the first
    // row for every kind and user.
    return ip.section == 0 && ip.row == 0;
}
bool QXWalletCardElementsViewModel_AlreadyBindCardVerify::isInputBank() { return inputBankCounts(tempBankItem); }
String QXWalletCardElementsViewModel_AlreadyBindCardVerify::bankInfoForSectionFooterViewWithInputBankInfo() {
    if (!isInputBank()) return String();
    // The bank's own type name is preferred; the text made from cardType is the fallback.
    const String kind =
        filled(tempBankItem->type_name) ? tempBankItem->type_name : cardKindText(tempBankItem->cardType, "信用卡");
    return px::format("%@ %@", tempBankItem->bankName, kind);
}

// ---- the new-card verify variant ----------------------------------------------------------------

std::shared_ptr<QXWalletCardElementsViewModel_AddCardVerify> QXWalletCardElementsViewModel_AddCardVerify::create() {
    auto vm =
        std::shared_ptr<QXWalletCardElementsViewModel_AddCardVerify>(new QXWalletCardElementsViewModel_AddCardVerify());
    vm->init();
    return vm;
}
void QXWalletCardElementsViewModel_AddCardVerify::init() {
    QXWalletCardElementsViewModel::init();
    cardInfoRequestType = QXWalletCardRequestTypeVerifyCard;
}
void QXWalletCardElementsViewModel_AddCardVerify::registerClass() {
    px::rt::ClassBuilder<QXWalletCardElementsViewModel_AddCardVerify>("QXWalletCardElementsViewModel").registerClass();
}
String QXWalletCardElementsViewModel_AddCardVerify::naviTitle() {
    return cardInfoRequestType == QXWalletCardRequestTypeVerifyCard ? String("校验银行卡")
                                                                    : QXWalletCardElementsViewModel::naviTitle();
}
bool QXWalletCardElementsViewModel_AddCardVerify::isBlockCancel() {
    // True when the pay item holds no bound cards, including when there is no pay item or no list
    // at all.
    return !payItem || !payItem->bindCardArray || payItem->bindCardArray->count() == 0;
}

namespace {
// The base rules of the two bind kinds, whatever this model's kind.
template <class F>
bool asBindKind(QXWalletCardElementsViewModel& vm, F rule) {
    // The base rules read cardInfoRequestType to see whether a card is being bound, so the field
    // is switched for the length of the call and then put back. The rule has to finish its work at
    // once: a rule that kept the model for later would see the verify kind again.
    const auto kind = vm.cardInfoRequestType;
    vm.cardInfoRequestType = QXWalletCardRequestTypeBindCard;
    const bool answer = rule();
    vm.cardInfoRequestType = kind;
    return answer;
}
}  // namespace

bool QXWalletCardElementsViewModel_AddCardVerify::shouldShowIdentitiyCodeCell() {
    if (cardInfoRequestType != QXWalletCardRequestTypeVerifyCard) return cardInfo && cardInfo->needCompleteIdentify;
    // The base method is named in full on purpose. A plain call would come back to this override,
    // now with the bind kind, and return the raw need without the user's settings.
    return asBindKind(*this, [this] { return QXWalletCardElementsViewModel::shouldShowIdentitiyCodeCell(); });
}
bool QXWalletCardElementsViewModel_AddCardVerify::shouldShowPhoneCell() {
    if (cardInfoRequestType != QXWalletCardRequestTypeVerifyCard) return cardInfo && cardInfo->needCompletePhone;
    return asBindKind(*this, [this] { return QXWalletCardElementsViewModel::shouldShowPhoneCell(); });
}
bool QXWalletCardElementsViewModel_AddCardVerify::shouldAutoInputIdentitiyCodeCell() {
    // Outside the verify kind this variant never fills in the identity, even if the user's type
    // matches the card.
    if (cardInfoRequestType != QXWalletCardRequestTypeVerifyCard) return false;
    return asBindKind(*this, [this] { return QXWalletCardElementsViewModel::shouldAutoInputIdentitiyCodeCell(); });
}
String QXWalletCardElementsViewModel_AddCardVerify::trueNameFromUser() {
    auto u = user();
    // Display type 0 keeps the name back even when the card or the user has one, so nothing is
    // offered in its place.
    if (!u || u->nameDisPlayType == 0) return String();
    if (cardInfo && filled(cardInfo->trueName)) return cardInfo->trueName;
    return u->trueName;
}
bool QXWalletCardElementsViewModel_AddCardVerify::shouldDisableName() {
    auto u = user();
    // The name is locked only if there is one to show; with display type 2 but no name, the field
    // stays open for typing.
    return filled(trueNameFromUser()) && u && u->nameDisPlayType == 2;
}
void QXWalletCardElementsViewModel_AddCardVerify::resetNeedTrueName() {
    auto u = user();
    // Unlike the base rule this asks for neither a password nor a bind kind: a name that may be
    // shown and is known is enough to stop asking for it.
    if (!cardInfo || !u || u->nameDisPlayType == 0) return;
    const String name = filled(cardInfo->trueName) ? cardInfo->trueName : u->trueName;
    if (filled(name)) cardInfo->needCompleteName = false;
}
bool QXWalletCardElementsViewModel_AddCardVerify::detectIsTrueNameDisplayCellByIndexPath(const IndexPath& ip) {
    return nameKnown() && ip.section == 0 && ip.row == 0;
}
bool QXWalletCardElementsViewModel_AddCardVerify::detectIsCardNoInputCellByIndexPath(const IndexPath& ip) {
    // The known name, if any, has row 0, so the number input moves to row 1.
    return ip.section == 0 && ip.row == (nameKnown() ? 1 : 0);
}
long QXWalletCardElementsViewModel_AddCardVerify::numberOfRowsInSectionOne() {
    if (!nameKnown()) return 1;
    return needName() ? 1 : 2;
}
ViewRef QXWalletCardElementsViewModel_AddCardVerify::bindCardBgView() {
    const float w = QXWalletScreenWidth();
    auto [v, picture] = bindCardBand();
    auto label = Label::createWithFrame(Rect(0, 0, w, 20));
    label->setFont(Font::systemFontOfSize(14));
    label->setTextAlignment(TextAlignment::Center);
    label->setText("使用新银行卡，进行身份验证");
    // The text fills the screen's width and is centred within it, so moving its centre onto the
    // picture lines up both.
    label->setCenter(Point(w / 2, picture->center().y));
    v->addSubview(label);
    return v;
}

}  // namespace qxw
