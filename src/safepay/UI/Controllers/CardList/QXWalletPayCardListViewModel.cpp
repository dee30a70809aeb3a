/*
 * Supplies the rows of the card list and decides what a tap on them starts, for the pay, add-card
 * and password-reset flows and, in a derived class, for card verification. cardInfoType selects
 * the rules: type 4 judges a card by find_pwd_by_sms, the others by card_state. The rows come from
 * payItem->bindCardArray, while the rights to bind and the check for an available card come from
 * the current user, so the two sources can differ. A tap ends in a refusal text, the card form or
 * the SMS page, which shares this model's pay item.
 */
#include "safepay/UI/Controllers/CardList/QXWalletPayCardListViewModel.h"

#include <vector>

#include <px/base/Format.h>
#include <px/ui/NavigationController.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/Utils/NetWork/TulvanWalletNetworkClient.h"
#include "foundation/Utils/Network/QXWalletCheckNetwork.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayBankCardManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayLogic.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/Logic/Public/QXWalletPayLogicPulic.h"
#include "safepay/RealNameAuth/Views/QXWalletRealNameAuthHeaderView.h"
#include "safepay/UI/Controllers/Public/VerificationCode/QXWalletSMSVerificationCodeViewController.h"
#include "safepay/UI/ViewModel/CardViewModel/QXWalletSMSVerificationCodeViewModel.h"

namespace qxw {

using px::String;

namespace {

// The password-reset type. The list controller has its own constant of the same value, and the two
// have to change together.
constexpr int32_t kFindPassword = 4;
constexpr const char* kCardLimitText = "银行卡数量已达上限，请先去我的银行卡解绑";

// May be null, so callers check it before reading a flag.
std::shared_ptr<QXWalletUserInfo> currentUser() {
    return QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo();
}

// Entries of another type are dropped and a null array gives an empty list, so callers can use
// every element without a check.
std::vector<std::shared_ptr<QXWalletCardInfo>> cardsOf(const std::shared_ptr<px::MutableArray>& array) {
    std::vector<std::shared_ptr<QXWalletCardInfo>> out;
    if (!array) return out;
    for (const px::Value& v : array->array())
        if (auto card = v.as<QXWalletCardInfo>()) out.push_back(card);
    return out;
}

px::ui::ColorRef rgb(int r, int g, int b) {
    return px::ui::Color::colorWithRedGreenBlueAlpha(r / 255.0, g / 255.0, b / 255.0, 1);
}

}  // namespace

std::shared_ptr<QXWalletPayCardListViewModel> QXWalletPayCardListViewModel::create() {
    return std::shared_ptr<QXWalletPayCardListViewModel>(new QXWalletPayCardListViewModel());
}

void QXWalletPayCardListViewModel::registerClass() {
    using C = QXWalletPayCardListViewModel;
    px::rt::ClassBuilder<C>("QXWalletPayBaseViewModel")
        .field("payItem", &C::payItem)
        .field("cardInfoType", &C::cardInfoType)
        .method("handleSkip:",
                [](C& self, const px::rt::Arguments& a) { self.handleSkip(a.empty() ? nullptr : a[0].object()); })
        .registerClass();
}

// ---- the whole list -----------------------------------------------------------------------------

String QXWalletPayCardListViewModel::getTitleText() {
    // A password set from outside is a first password rather than a lost one, so it keeps the
    // general title.
    if (cardInfoType == kFindPassword && !QXWalletPayMainManager::getInstance()->isExternalSetPassword)
        return "找回支付密码";
    return "完善信息";
}

// Picks the prompt in a fixed order: the reset flow first, then whether the user has a password,
// then whether a card can be used, and last whether a new one may be bound. A user with a
// password, no available card and can_bind_card_flag set is told to add a card; with the flag off,
// to unbind one first. Without a user all flags count as false.
String QXWalletPayCardListViewModel::getPropmtText() {
    auto main = QXWalletPayMainManager::getInstance();
    if (cardInfoType == kFindPassword)
        return main->isExternalSetPassword ? "您尚未设置手机支付密码，请选择银行卡进行验证并设置支付密码"
                                           : "为了您的账户安全，请选择银行卡进行验证并设置密码";
    auto u = currentUser();
    const bool password = u && u->hasPassword;
    const bool canBind = u && u->can_bind_card_flag;
    const bool available = main->isHaveAvailableCard();
    if (password) {
        if (available) return "为了您的账户安全，请完善您的银行卡信息";
        return canBind ? "您的银行卡暂不可用，请添加新的银行卡进行支付"
                       : "您的银行卡暂不可用，可尝试解绑后重新绑定其他银行卡进行支付";
    }
    if (available) return "您尚未设置手机支付密码，请选择银行卡进行验证并设置支付密码";
    return canBind ? "您尚未设置手机支付密码，请添加新银行卡并设置支付密码"
                   : "您尚未设置手机支付密码，请解绑任意银行卡后再进行操作";
}

bool QXWalletPayCardListViewModel::isShowRightButton() {
    return QXWalletUserInfoManager::shareUserInfoManager()->isEmbeddedLogin();
}

// One row for each card, plus one when the new-card row is shown: 3 cards give 4 rows, and an
// empty list still gives 1.
unsigned long QXWalletPayCardListViewModel::numberOfRowsInSection(long) {
    return currentBindCardListCount() + (isShowAddCardCell() ? 1 : 0);
}

// ---- rows ---------------------------------------------------------------------------------------

unsigned long QXWalletPayCardListViewModel::currentBindCardListCount() {
    // A missing pay item or card array counts as no cards, which is the state while the
    // password-reset list is being loaded.
    return payItem && payItem->bindCardArray ? static_cast<unsigned long>(payItem->bindCardArray->count()) : 0;
}

std::shared_ptr<QXWalletCardInfo> QXWalletPayCardListViewModel::currentCardInfoItemByRow(unsigned long row) {
    // Also guards the next line: a row below the count is possible only if payItem and its array
    // exist.
    if (row >= currentBindCardListCount()) return nullptr;
    return payItem->bindCardArray->objectAtIndex(static_cast<std::size_t>(row)).as<QXWalletCardInfo>();
}

// A password reset needs a card already bound, so the new-card row appears there only when none of
// the user's cards can be verified by SMS.
bool QXWalletPayCardListViewModel::isShowAddCardCell() {
    return cardInfoType != kFindPassword || !isHaveAvailableCard();
}

// The row can be shown and still be unavailable; it is then drawn grey and a tap explains the
// limit.
bool QXWalletPayCardListViewModel::addCardCellIsAvailable() {
    auto u = currentUser();
    return u && u->can_bind_card_flag;
}

// Looks at the user's own cards, not at the rows of this list. A card with card_state set but
// find_pwd_by_sms unset counts for a payment and not for a password reset.
bool QXWalletPayCardListViewModel::isHaveAvailableCard() {
    auto u = currentUser();
    if (!u) return false;
    for (const auto& card : cardsOf(u->bandCardArray))
        if (cardInfoType == kFindPassword ? card->find_pwd_by_sms : card->card_state) return true;
    return false;
}

// Decides the row colours. It uses the same tests as the tap handler, so a grey row is one that
// refuses the tap.
bool QXWalletPayCardListViewModel::currentCellIsAvailable(unsigned long row) {
    if (currentCellIsAddCardCell(row)) return addCardCellIsAvailable();
    auto card = currentCardInfoItemByRow(row);
    if (!card) return false;
    return cardInfoType == kFindPassword ? card->find_pwd_by_sms : card->card_state;
}

// The card must not be null; getCellTitleText checks it first. A cardType other than 1 or 2 leaves
// the bank name alone, and a nil name counts as empty.
String QXWalletPayCardListViewModel::cardKindText(const std::shared_ptr<QXWalletCardInfo>& card) {
    const String bank = card->bankName.isNil() ? String::empty() : card->bankName;
    if (card->cardType == 1) return bank + "信用卡";
    if (card->cardType == 2) return bank + "储蓄卡";
    return bank;
}

String QXWalletPayCardListViewModel::getCellTitleText(unsigned long row) {
    if (currentCellIsAddCardCell(row)) return "使用新银行卡";
    auto card = currentCardInfoItemByRow(row);
    if (!card) return String();
    // The server sends masked numbers of at least four characters; a shorter one is shown whole.
    const String number = card->card_no.isNil() ? String::empty() : card->card_no;
    // The length test keeps the subtraction from wrapping below zero. "****5678" has 8 characters,
    // so the cut starts at 4 and gives "5678"; "123" is kept as it is.
    const String tail = number.length() >= 4 ? number.substringFromIndex(number.length() - 4) : number;
    return px::format("%@   **** %@", cardKindText(card), tail);
}

String QXWalletPayCardListViewModel::getDescriptionText(unsigned long row) {
    if (currentCellIsAddCardCell(row)) return String();
    auto card = currentCardInfoItemByRow(row);
    if (!card) return String();
    if (cardInfoType == kFindPassword) return card->find_pwd_by_sms ? String() : card->unsupport_find_pwd_msg;
    // A card that still needs details can be tapped but shows its message too, so the user knows
    // before choosing it.
    if (!card->card_state || card->needComplete) return card->bank_card_msg;
    return String();
}

String QXWalletPayCardListViewModel::getHeaderImageUrl(unsigned long row) {
    if (currentCellIsAddCardCell(row)) return String();
    auto card = currentCardInfoItemByRow(row);
    return card ? card->bankImageUrl : String();
}

px::ui::ColorRef QXWalletPayCardListViewModel::getTitleColor(unsigned long row) {
    return currentCellIsAvailable(row) ? rgb(17, 17, 17) : rgb(187, 187, 187);
}

px::ui::ColorRef QXWalletPayCardListViewModel::getDescriptionColor(unsigned long row) {
    return currentCellIsAvailable(row) ? rgb(170, 170, 170) : rgb(187, 187, 187);
}

// True only for the last card when no new-card row follows: with 3 cards that is row 2. Testing n
// > 0 first matters because n is unsigned and n - 1 would wrap to a huge value for an empty list.
bool QXWalletPayCardListViewModel::showFullScreenLine(unsigned long row) {
    const unsigned long n = currentBindCardListCount();
    return n > 0 && row == n - 1 && !isShowAddCardCell();
}

// ---- actions ------------------------------------------------------------------------------------

void QXWalletPayCardListViewModel::didSelectCardRowWithCallBackWithVC(unsigned long row, TextCallback callback,
                                                                      const px::ui::ViewControllerRef& vc) {
    // Refers to callback without copying it, which is enough because every use happens before this
    // method returns.
    auto say = [&callback](const String& text) {
        if (callback) callback(text);
    };
    // Checked before the row is looked at, so without a network even a blocked card reports the
    // network text.
    if (!QXWalletCheckNetwork::checkNetWorkIsOk()) {
        say(kQXWalletNoNetworkText);
        return;
    }
    auto main = QXWalletPayMainManager::getInstance();
    if (!currentCellIsAddCardCell(row)) {
        auto card = currentCardInfoItemByRow(row);
        // A row without a card is ignored silently.
        if (!card) return;
        // The order of the tests matters: a card that cannot be used is refused before
        // needComplete is looked at, so nobody fills in details for a blocked card.
        if (cardInfoType == kFindPassword && !card->find_pwd_by_sms) {
            say(card->unsupport_find_pwd_msg);
            return;
        }
        if (cardInfoType != kFindPassword && !card->card_state) {
            say(card->bank_card_msg);
            return;
        }
        if (cardInfoType != kFindPassword && card->needComplete) {
            // The card goes along so that its missing details can be completed; no root controller
            // is given.
            QXWalletPayLogicPulic::enterCardElementsByCardRequestTypeCardInfoWithRootVCWithMethodsOfPayItem(
                cardInfoType, card, nullptr, payItem);
            return;
        }
        auto sms = QXWalletSMSVerificationCodeViewController::create();
        // The choice is stored in the pay item, so one is made if the list was opened without it.
        if (!payItem) payItem = QXWalletMethodsOfPayItem::create();
        payItem->selectedBandCard = card;
        auto smsModel = sms->verficationCodeViewModel();
        smsModel->cardInfoType = cardInfoType;
        smsModel->verifyicationVCIntoType = kQXWalletSMSIntoTypeCardList;
        smsModel->payItem = payItem;  // the list's own pay item: the SMS page pays with its selected card
        // Without a controller or its navigation controller the SMS page is not shown, though the
        // selected card stays stored.
        if (auto nav = vc ? vc->navigationController() : nullptr) nav->pushViewControllerAnimated(sms, true);
        return;
    }
    if (!addCardCellIsAvailable()) {
        say(kCardLimitText);
        return;
    }
    // Types 4 and 11 keep their own kind. Otherwise a running payment gives kind 2 with the list
    // as root, and no payment gives 11 without a root: a type of 2 becomes 11 when isDoPay is
    // false.
    int32_t kind = 0;
    px::ui::ViewControllerRef root;
    if (cardInfoType == kFindPassword || cardInfoType == 11) {
        kind = cardInfoType;
    } else if (main->isDoPay) {
        kind = 2;
        root = vc;
    } else {
        kind = 11;
    }
    QXWalletPayLogicPulic::enterCardElementsByCardRequestTypeCardInfoWithRootVCWithMethodsOfPayItem(kind, nullptr, root,
                                                                                                    payItem);
}

// Replaces the rows with a fresh list of cards for a password reset. The callback gets nil on
// success and a text on failure, and without a network it runs before this method returns.
void QXWalletPayCardListViewModel::updateBankCardArrayForFindPwdWithCallBack(TextCallback callback) {
    if (!QXWalletCheckNetwork::checkNetWorkIsOk()) {
        if (callback) callback(kQXWalletNoNetworkText);
        return;
    }
    // Returns without calling the callback, so a caller that waits for an answer has to check the
    // type first, as the list controller does.
    if (cardInfoType != kFindPassword) return;
    // Weak, so that a pending request does not keep the model alive; if the model is gone, the
    // answer is dropped and the callback is not run.
    std::weak_ptr<QXWalletPayCardListViewModel> weak = self<QXWalletPayCardListViewModel>();
    TulvanWalletSafePayLogic::sharedLogic()->bankCardManager()->queryBandCardArrayForFindPwdWithBlock(
        [weak, callback](const px::ErrorRef& error, const std::shared_ptr<px::MutableArray>& cards) {
            auto self = weak.lock();
            if (!self) return;
            // Any array counts as success, even an empty one. The rows are replaced before the
            // callback runs, because the controller reloads its table from there.
            if (cards) {
                if (!self->payItem) self->payItem = QXWalletMethodsOfPayItem::create();
                self->payItem->bindCardArray = cards;
                if (callback) callback(String());
                return;
            }
            // A failure without a text still says something.
            String text = error ? error->domain() : String();
            if (callback) callback(text.isEmpty() ? String(kTulvanWalletDefaultFailureMessage) : text);
        });
}

// Called by the list controller when the user leaves the password-reset list.
void QXWalletPayCardListViewModel::cancelFindPwdBankListRequest() {
    TulvanWalletSafePayLogic::sharedLogic()->bankCardManager()->cancelFindPwdBankListRequest();
}

// ---- the verify-card list ------------------------------------------------------------------------

std::shared_ptr<QXWalletPayCardListViewModelVerifyCard> QXWalletPayCardListViewModelVerifyCard::create() {
    auto vm = std::shared_ptr<QXWalletPayCardListViewModelVerifyCard>(new QXWalletPayCardListViewModelVerifyCard());
    // Not the password-reset type 4, so the inherited row code judges cards by card_state. The
    // type is also passed on to the verification form.
    vm->cardInfoType = 13;
    return vm;
}

void QXWalletPayCardListViewModelVerifyCard::registerClass() {
    px::rt::ClassBuilder<QXWalletPayCardListViewModelVerifyCard>("QXWalletPayCardListViewModel").registerClass();
}

px::ui::ViewRef QXWalletPayCardListViewModelVerifyCard::generateTableHeaderView() {
    // Stands in for the prompt strip, which the list controller does not build for this flow.
    return QXWalletRealNameAuthHeaderView::makeWithTitleSubTitleStringCenterImageStyle("选择您的银行卡，校验身份信息",
                                                                                       String(), false);
}

// Here the extra row depends on the right to bind a card, so a user who may not bind sees only the
// cards: 2 cards give 2 rows without the right and 3 with it.
unsigned long QXWalletPayCardListViewModelVerifyCard::numberOfRowsInSection(long) {
    return currentBindCardListCount() + (addCardCellIsAvailable() ? 1 : 0);
}

String QXWalletPayCardListViewModelVerifyCard::cardKindText(const std::shared_ptr<QXWalletCardInfo>& card) {
    // The card's own type_name wins when there is one. Only a nil name falls back to the wording
    // chosen by cardType; an empty one leaves just the bank name.
    if (card->type_name.isNil()) return QXWalletPayCardListViewModel::cardKindText(card);
    const String bank = card->bankName.isNil() ? String::empty() : card->bankName;
    return bank + card->type_name;
}

// Both kinds of row lead to the verification form, with no SMS page in between. The controller
// argument is unused, and null is passed on as the root.
void QXWalletPayCardListViewModelVerifyCard::didSelectCardRowWithCallBackWithVC(unsigned long row,
                                                                                TextCallback callback,
                                                                                const px::ui::ViewControllerRef&) {
    auto say = [&callback](const String& text) {
        if (callback) callback(text);
    };
    if (!currentCellIsAddCardCell(row)) {
        auto card = currentCardInfoItemByRow(row);
        if (!card) return;
        // An unavailable card gives its reason and opens nothing.
        if (!card->card_state) {
            say(card->bank_card_msg);
            return;
        }
        QXWalletPayLogicPulic::enterVerifyCardElementsByCardRequestTypeCardInfoWithRootVCWithMethodsOfPayItem(
            cardInfoType, card, nullptr, payItem);
        return;
    }
    // Asked again at the tap because the flag is read from the current user each time and may have
    // changed since the rows were drawn.
    if (!addCardCellIsAvailable()) {
        say(kCardLimitText);
        return;
    }
    // A null card is what sets the new-card case apart from the call above.
    QXWalletPayLogicPulic::enterVerifyCardElementsByCardRequestTypeCardInfoWithRootVCWithMethodsOfPayItem(
        cardInfoType, nullptr, nullptr, payItem);
}

}  // namespace qxw
