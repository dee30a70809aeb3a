/*
 * Keeps the user's choice of cards, balance, credit product and coupons for one order, and answers
 * the screen's questions about rows, texts and availability from it. setPayItem takes in a deep
 * copy, and the predicates, texts and table layout are worked out afresh from that copy on each
 * call. A changed choice is priced either by localCalculation, which splits the total between
 * balance and card, or by calculatingMoney, which takes the split from the server. Both end by
 * bringing the cards' isSelected marks into line with selectBankIndex, while tempSelectBankIndex
 * remembers the card to return to. canHandleSureButtonEvent then settles the card and passes the
 * choice to the delegate or to the pay manager, depending on interfaceType_.
 */
#include "safepay/UI/Controllers/PayVC/QXWalletCompositePayViewModel.h"

#include <algorithm>
#include <px/base/Format.h>
#include <px/rt/Responds.h>
#include <px/ui/ViewController.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/CompositeCouponItem.h"
#include "commonlogic/UI/Models/PayPostInfoItem.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletCreditPayItem.h"
#include "commonlogic/UI/Models/QXWalletMiscItem.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/SpItem.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayLogic.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayPayManager.h"
#include "safepay/Logic/Models/QXWalletCalculatingMoneyResult.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/Logic/Models/QXWalletPayInfo.h"
#include "safepay/Logic/Public/QXWalletPayLogicPulic.h"
#include "safepay/UI/Controllers/PayVC/QXWTCashDeskViewModel.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCashDeskViewController.h"
#include "safepay/Utils/Public/QXWalletPayAmount.h"

namespace qxw {

using px::String;
using px::ui::IndexPath;
using QXWalletPayAmount::centsOfText;
using QXWalletPayAmount::centsText;
using Kind = QXWalletCompositeSectionKind;

namespace {

constexpr const char* kCreditCombinationText = "不支持与澄月付信用支付组合";
constexpr const char* kBalanceSufficientText = "余额充足，使用银行卡请先取消余额勾选";
constexpr long kMaxBoundCards = 5;

std::shared_ptr<QXWalletUserInfo> currentUser() {
    return QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo();
}

// Creates the missing consumption item on first use, so the result is null only when the pay item
// itself is null. The new object is stored in the pay item, which means that even const callers
// such as needPayAmount can add one.
std::shared_ptr<UserConsumptionInfoItem> consumptionOf(const QXWalletCompositePayViewModel::Item& item) {
    if (!item) return nullptr;
    if (!item->userConsumptionItem) item->userConsumptionItem = UserConsumptionInfoItem::create();
    return item->userConsumptionItem;
}

// Folds each missing step into one null, so callers need a single pointer test before reading the
// status.
std::shared_ptr<QXWalletCreditPayItem> creditOf(const QXWalletCompositePayViewModel::Item& item) {
    return item && item->payPostInfoItem ? item->payPostInfoItem->credit_pay : nullptr;
}

// The delegate serves both as receiver of the choice and as the screen from which the pay manager
// opens others. The cast gives null when the delegate is not a view controller.
px::ui::ViewControllerRef screenOf(const px::ObjectRef& o) {
    return std::dynamic_pointer_cast<px::ui::ViewController>(o);
}

}  // namespace

std::shared_ptr<QXWalletCompositePayViewModel> QXWalletCompositePayViewModel::create() {
    return std::shared_ptr<QXWalletCompositePayViewModel>(new QXWalletCompositePayViewModel());
}

void QXWalletCompositePayViewModel::registerClass() {
    px::rt::ClassBuilder<QXWalletCompositePayViewModel>("NSObject").registerClass();
}

// Copies the nested objects that this model edits after the item's own copy(), so that changes to
// amounts, coupons and flags do not reach the source item. bindCardArray is not replaced here, so
// its cards are whatever copy() leaves in place.
QXWalletCompositePayViewModel::Item QXWalletCompositePayViewModel::deepCopy(const Item& item) {
    if (!item) return nullptr;
    auto c = item->copy();
    c->userConsumptionItem = item->userConsumptionItem ? item->userConsumptionItem->copy() : nullptr;
    c->selectedBandCard = item->selectedBandCard ? item->selectedBandCard->copy() : nullptr;
    c->payPostInfoItem = item->payPostInfoItem ? item->payPostInfoItem->copy() : nullptr;
    // The copy gets an array even when the source has none, so later code can count or pass it on.
    // Elements that are not coupons are carried over unchanged.
    c->compositeArr = px::MutableArray::create();
    if (item->compositeArr) {
        for (const auto& v : item->compositeArr->array()) {
            auto coupon = v.as<CompositeCouponItem>();
            c->compositeArr->addObject(coupon ? px::Value(coupon->copy()) : v);
        }
    }
    return c;
}

// The caller's item is not kept, so later changes to it have no effect here. The balance share is
// checked at once because the incoming item may carry one that this order cannot use.
void QXWalletCompositePayViewModel::setPayItem(const Item& item) {
    payItem_ = deepCopy(item);
    clearUnusableBalanceShare();
}

String QXWalletCompositePayViewModel::titleForCompositePayVC() const {
    return interfaceType_ == kQXWalletCompositeInterfaceFromCardForm ? "途万钱包新人优惠" : "选择支付方式";
}

String QXWalletCompositePayViewModel::balance_amount() const {
    return payItem_ && payItem_->userConsumptionItem ? payItem_->userConsumptionItem->balance_amount : String();
}

// ---- helpers ------------------------------------------------------------------------------------

long QXWalletCompositePayViewModel::boundCardCount() const {
    return payItem_ && payItem_->bindCardArray ? static_cast<long>(payItem_->bindCardArray->count()) : 0;
}

long QXWalletCompositePayViewModel::couponCount() const {
    return payItem_ && payItem_->compositeArr ? static_cast<long>(payItem_->compositeArr->count()) : 0;
}

bool QXWalletCompositePayViewModel::couponChosen() const {
    return payItem_ && QXWalletPayLogicPulic::isUserCoupon(payItem_->compositeArr);
}

// ---- predicates and values ------------------------------------------------------------------------

bool QXWalletCompositePayViewModel::balanceIsSufficientToPay() const {
    if (!payItem_ || payItem_->isSelectLunaro || !payItem_->isSelectBalance) return false;
    auto c = payItem_->userConsumptionItem;
    return c && centsOfText(c->balance_pay_amount()) >= centsOfText(c->total_amount);
}

bool QXWalletCompositePayViewModel::isHaveAvailableCard() const {
    for (long i = 0; i < boundCardCount(); ++i) {
        auto card = payItem_->bindCardArray->objectAtIndex(i).as<QXWalletCardInfo>();
        if (card && card->card_state) return true;
    }
    return false;
}

// A chosen balance blocks the credit product here only together with a selected card, whereas a
// chosen coupon blocks it alone. After that the status must be exactly "1".
bool QXWalletCompositePayViewModel::lunaroAvailable() const {
    if (!payItem_) return false;
    if (payItem_->selectedBandCard && payItem_->isSelectBalance) return false;
    if (couponChosen()) return false;
    auto credit = creditOf(payItem_);
    return credit && credit->status == "1";
}

// A new card is pointless once the balance or the credit product pays everything, so those are
// tested before the user's own flag. The limit on bound cards is not tested here; it appears only
// as a reason in getAddCardText.
bool QXWalletCompositePayViewModel::addCardAvailable() const {
    if (!payItem_ || payItem_->isSelectLunaro || balanceIsSufficientToPay()) return false;
    auto user = currentUser();
    return user && user->can_bind_card_flag;
}

bool QXWalletCompositePayViewModel::isHasCoupon() const { return couponCount() > 0; }

bool QXWalletCompositePayViewModel::hasLunaroRow() const {
    auto credit = creditOf(payItem_);
    return credit && !credit->status.isEmpty();
}

// The card section has one row more than there are cards, and this returns false for that last
// row. With three cards, rows 0 to 2 pass and row 3 does not, so the card lookups built on this
// give null or an empty string there.
bool QXWalletCompositePayViewModel::availableForIndexpath(const IndexPath& ip) const {
    return ip.row >= 0 && ip.row < boundCardCount();
}

std::shared_ptr<QXWalletCardInfo> QXWalletCompositePayViewModel::cardInfoForIndexpath(const IndexPath& ip) const {
    if (!availableForIndexpath(ip)) return nullptr;
    return payItem_->bindCardArray->objectAtIndex(ip.row).as<QXWalletCardInfo>();
}

bool QXWalletCompositePayViewModel::cardAvailableAtIndexpath(const IndexPath& ip) const {
    auto card = cardInfoForIndexpath(ip);
    // payItem_ can be read without its own check because a card is found only when the pay item
    // and its card array exist. couponsAvailableAtIndexpath relies on the same rule for coupons.
    return card && card->card_state && !balanceIsSufficientToPay() && !payItem_->isSelectLunaro;
}

bool QXWalletCompositePayViewModel::needCompleteAtIndexpath(const IndexPath& ip) const {
    auto card = cardInfoForIndexpath(ip);
    return card && card->needComplete;
}

String QXWalletCompositePayViewModel::bank_card_msgAtIndexpath(const IndexPath& ip) const {
    auto card = cardInfoForIndexpath(ip);
    return card ? card->bank_card_msg : String();
}

String QXWalletCompositePayViewModel::bankImageUrlOfCellAtIndexpath(const IndexPath& ip) const {
    auto card = cardInfoForIndexpath(ip);
    return card ? card->bankImageUrl : String();
}

bool QXWalletCompositePayViewModel::availableCouponForIndexpath(const IndexPath& ip) const {
    return ip.row >= 0 && ip.row < couponCount();
}

std::shared_ptr<CompositeCouponItem> QXWalletCompositePayViewModel::couponItemAtIndexpath(const IndexPath& ip) const {
    if (!availableCouponForIndexpath(ip)) return nullptr;
    return payItem_->compositeArr->objectAtIndex(ip.row).as<CompositeCouponItem>();
}

bool QXWalletCompositePayViewModel::couponsAvailableAtIndexpath(const IndexPath& ip) const {
    auto coupon = couponItemAtIndexpath(ip);
    return coupon && !payItem_->isSelectBalance && !payItem_->isSelectLunaro && coupon->selectable;
}

// Remembers the coupon whose selection is being changed, so that calculatingMoney can flip it back
// if the request fails. A row outside the coupons leaves the remembered one as it was.
void QXWalletCompositePayViewModel::resetUseCompositeItemAtIndexpath(const IndexPath& ip) {
    if (auto coupon = couponItemAtIndexpath(ip)) useCompositeItem = coupon;
}

// Adds the card and balance shares, so a discount shows up as a smaller sum: a card share of 6500
// and a balance share of 3000 give 9500 on a total of 10000. The cap keeps stale shares from
// exceeding the total. The credit product pays the full total, so the shares are ignored.
int64_t QXWalletCompositePayViewModel::needPayAmount() const {
    auto c = consumptionOf(payItem_);
    if (!c) return 0;
    const int64_t total = centsOfText(c->total_amount);
    if (payItem_->isSelectLunaro) return total;
    return std::min(centsOfText(c->easypay_amount()) + centsOfText(c->balance_pay_amount()), total);
}

// ---- texts ----------------------------------------------------------------------------------------

String QXWalletCompositePayViewModel::titleOfCellAtIndexpath(const IndexPath& ip) const {
    auto card = cardInfoForIndexpath(ip);
    if (!card) return String();
    const String number = card->card_no.isNil() ? String::empty() : card->card_no;
    // A number shorter than four characters is shown whole.
    const String last4 = number.length() > 4 ? number.substringFromIndex(number.length() - 4) : number;
    const String bank = card->bankName.isNil() ? String::empty() : card->bankName;
    // Types 1 and 2 add the words for credit and debit card; other types leave the kind out. A
    // type 2 card ending in 1234 reads as the bank name, 储蓄卡, two spaces, **** and 1234.
    if (card->cardType == 1) return px::format("%@%@  %@ %@", bank, String("信用卡"), String("****"), last4);
    if (card->cardType == 2) return px::format("%@%@  %@ %@", bank, String("储蓄卡"), String("****"), last4);
    return px::format("%@%@ %@", bank, String("****"), last4);
}

// The first matching reason wins, so the order of the tests is the order of importance: a conflict
// with the credit product, then the reason held for the user, then an empty balance, and only then
// the limits of this order. The last text covers whatever remains.
String QXWalletCompositePayViewModel::getBalanceErrorText() const {
    if (payItem_ && payItem_->isSelectLunaro) return kCreditCombinationText;
    auto user = currentUser();
    if (user && !user->balance_unsupport_reason.isEmpty()) return user->balance_unsupport_reason;
    auto c = consumptionOf(payItem_);
    if (!c || centsOfText(c->balance_amount) <= 0) return "暂无可用余额";
    if (QXWalletPayMainManager::getInstance()->intoType == kQXWalletIntoTypeRecharge)
        return "余额充值不能使用余额进行支付";
    // consumptionOf has already returned an object, which proves that payItem_ is set.
    if (!payItem_->payPostInfoItem || payItem_->payPostInfoItem->balancePostInfo.isEmpty()) return "商家已关闭余额支付";
    if (couponChosen()) return "余额暂不能与满减、优惠券共同使用";
    return "本订单不支持余额支付";
}

// Each later test overwrites the text of an earlier one, so the order matters: the message for
// status "2" beats the balance conflict, which beats the coupon conflict. An empty text means that
// none of the three applies.
String QXWalletCompositePayViewModel::getLunaroText() const {
    String text;
    if (!payItem_) return text;
    if (couponChosen()) text = "澄月付信用支付暂不能与满减、优惠券共同使用";
    if (payItem_->isSelectBalance) text = "不支持与其他支付方式组合";
    if (auto credit = creditOf(payItem_); credit && credit->status == "2") text = credit->disable_msg;
    return text;
}

String QXWalletCompositePayViewModel::getAddCardText() const {
    if (payItem_ && payItem_->isSelectLunaro) return kCreditCombinationText;
    if (balanceIsSufficientToPay()) return kBalanceSufficientText;
    if (boundCardCount() >= kMaxBoundCards) return "银行卡数量已达上限，请先去我的银行卡解绑";
    return String();
}

String QXWalletCompositePayViewModel::getCardDisAvailableAtIndexpath(const IndexPath& ip) const {
    auto card = cardInfoForIndexpath(ip);
    // The card's own message comes first, because dropping the balance or the credit product would
    // not make this card usable.
    if (card && !card->card_state) return card->bank_card_msg;
    if (balanceIsSufficientToPay()) return kBalanceSufficientText;
    if (payItem_ && payItem_->isSelectLunaro) return kCreditCombinationText;
    return String();
}

String QXWalletCompositePayViewModel::getCouponTextAtIndexpath(const IndexPath& ip) const {
    auto coupon = couponItemAtIndexpath(ip);
    // The coupon's own description wins even while the credit product or the balance is chosen;
    // the general conflict texts are used only when it is empty.
    if (coupon && !coupon->select_state_desc.isEmpty()) return coupon->select_state_desc;
    if (payItem_ && payItem_->isSelectLunaro) return kCreditCombinationText;
    if (payItem_ && payItem_->isSelectBalance) return "暂不支持与余额同时使用";
    return String();
}

// The add-card title covers the case with no bound card, in which canHandleSureButtonEvent goes on
// to add one. It is limited to the pay-main entry, since the other entries do not add a card from
// this button.
String QXWalletCompositePayViewModel::titleOfSureButton() const {
    if (interfaceType_ == kQXWalletCompositeInterfaceFromPayMain && !balanceIsSufficientToPay() && payItem_ &&
        !payItem_->isSelectLunaro && !hasBoundCards())
        return "添加新银行卡";
    return "选定";
}

// ---- actions --------------------------------------------------------------------------------------

void QXWalletCompositePayViewModel::setBankCardItemSelectStatus() {
    for (long i = 0; i < boundCardCount(); ++i) {
        if (auto card = payItem_->bindCardArray->objectAtIndex(i).as<QXWalletCardInfo>())
            card->isSelected = i == selectBankIndex;
    }
}

// Works the other way round from setBankCardItemSelectStatus: the first marked card sets both
// indexes. When no card is marked, both keep their values.
void QXWalletCompositePayViewModel::resetBankSelectIndex() {
    for (long i = 0; i < boundCardCount(); ++i) {
        auto card = payItem_->bindCardArray->objectAtIndex(i).as<QXWalletCardInfo>();
        if (card && card->isSelected) {
            selectBankIndex = tempSelectBankIndex = i;
            return;
        }
    }
}

// Turns the marked row into selectedBandCard just before the choice is handed on. When the card
// has nothing to pay, the selected card is dropped so that the receiver does not see one. If no
// usable card is marked, selectedBandCard keeps its earlier value.
void QXWalletCompositePayViewModel::selectBandCard() {
    auto c = consumptionOf(payItem_);
    if (!c) return;
    if (centsOfText(c->easypay_amount()) <= 0) {
        payItem_->selectedBandCard = nullptr;
        setBankCardItemSelectStatus();
        return;
    }
    for (long i = 0; i < boundCardCount(); ++i) {
        auto card = payItem_->bindCardArray->objectAtIndex(i).as<QXWalletCardInfo>();
        if (card && card->card_state && card->isSelected) {
            payItem_->selectedBandCard = card;
            return;
        }
    }
}

// Splits the total without asking the server. The balance pays up to balance_trans_amount and the
// card pays the rest: with a total of 10000 and 3000 available, the shares are 3000 and 7000; with
// 15000 available they are 10000 and 0. Coupons take no part in this sum.
void QXWalletCompositePayViewModel::localCalculation() {
    auto c = consumptionOf(payItem_);
    if (!c) return;
    const int64_t total = centsOfText(c->total_amount);
    int64_t balancePart = centsOfText(c->balance_trans_amount);
    if (payItem_->isSelectBalance) {
        // A ticked balance with nothing to give is unticked, so that the flag and the share agree
        // and the card takes the whole total.
        if (balancePart <= 0) {
            payItem_->isSelectBalance = false;
            balancePart = 0;
        }
        balancePart = std::min(balancePart, total);
    } else {
        balancePart = 0;
    }
    c->setBalance_pay_amount(centsText(balancePart));
    const int64_t cardPart = total - balancePart;
    if (cardPart <= 0) {
        c->setEasypay_amount("0");
        // Only the live index is cleared. tempSelectBankIndex keeps the user's card, so unticking
        // the balance brings the same card back through the other branch.
        selectBankIndex = -1;
        payItem_->selectedBandCard = nullptr;
    } else {
        c->setEasypay_amount(centsText(cardPart));
        selectBankIndex = tempSelectBankIndex;
    }
    setBankCardItemSelectStatus();
}

// Moves a balance share that the order does not accept over to the card. Shares of 4000 for the
// card and 6000 for the balance on a total of 10000 become 10000 and 0. Nothing changes while the
// credit product is chosen, because the shares are not used then.
void QXWalletCompositePayViewModel::clearUnusableBalanceShare() {
    if (!payItem_ || payItem_->isSelectLunaro || QXWalletPayLogicPulic::isBalanceCanUse(payItem_)) return;
    auto c = consumptionOf(payItem_);
    const int64_t balancePart = centsOfText(c->balance_pay_amount());
    payItem_->isSelectBalance = false;
    if (balancePart <= 0) return;
    // The amount to pay stays; the card takes the whole of it.
    const int64_t toPay = std::min(centsOfText(c->easypay_amount()) + balancePart, centsOfText(c->total_amount));
    c->setBalance_pay_amount("0");
    c->setEasypay_amount(centsText(toPay));
    // An index below zero means that the balance had been paying everything, so no card was
    // marked. Now that the card must pay, the remembered one is marked again.
    if (toPay > 0 && selectBankIndex < 0) {
        selectBankIndex = tempSelectBankIndex;
        setBankCardItemSelectStatus();
    }
}

// Asks the server to price the current choice and writes the answer back into payItem_. The caller
// changes the coupon or balance flags first, as the request is filled from them, and reads the new
// amounts in the completion.
void QXWalletCompositePayViewModel::calculatingMoney(Completion completion) {
    auto mm = QXWalletPayMainManager::getInstance();
    auto before = consumptionOf(payItem_);
    auto info = QXWalletPayInfo::create();
    info->first_sp_id_tpl = mm->orderInfo ? mm->orderInfo->sp_no : String();
    info->seller_user_id = mm->spItem ? mm->spItem->seller_user_id : String();
    info->total_amount = before ? before->total_amount : String();
    info->balance_amount = before ? before->balance_amount : String();
    // The answer is written into this copy; a failure leaves the choice's own item as it was.
    info->consumptionItem = before ? before->copy() : nullptr;
    // The coupon array goes in with its current selected flags, so a coupon just tapped must
    // already be flipped. That is also why the failure branch flips it again.
    info->composite = payItem_ ? payItem_->compositeArr : nullptr;
    info->trans_need_to_pay =
        payItem_ && payItem_->payPostInfoItem ? payItem_->payPostInfoItem->trans_need_to_pay : String();
    info->isSelectBalance = payItem_ && payItem_->isSelectBalance;
    info->isBankChannel = false;
    info->pay_quota_balance = before ? before->balance_trans_amount : String();

    // The weak reference keeps a pending request from prolonging this model's life. If the model
    // is gone when the answer arrives, the completion is not called either.
    std::weak_ptr<QXWalletCompositePayViewModel> weak = self<QXWalletCompositePayViewModel>();
    TulvanWalletSafePayLogic::sharedLogic()->payManager()->calculatingMoneyBlock(
        info, [weak, completion, before](const std::shared_ptr<QXWalletCalculatingMoneyResult>& result,
                                         const px::ErrorRef& error) {
            auto me = weak.lock();
            if (!me) return;
            // This refers to the member itself, so the answer goes to the item held at the time of
            // the answer, even if setPayItem has replaced it since the request.
            auto& item = me->payItem_;
            if (!error && result && result->userConsumptionInfo && item) {
                if (auto misc = QXWalletPayMainManager::getInstance()->miscItem) misc->cashback_desc = String();
                auto now = result->userConsumptionInfo;
                // The answer may leave out the usable balance. The earlier figure is carried over
                // because localCalculation and the next request both read it.
                if (now->balance_trans_amount.isEmpty() && before)
                    now->balance_trans_amount = before->balance_trans_amount;
                item->userConsumptionItem = now;
                if (result->composite) item->compositeArr = result->composite;
                // The flags are derived from the amounts in the answer, not from what the user
                // ticked. An answer of 0 from the balance and 10000 from the card unticks the
                // balance and marks the remembered card; one with nothing left for the card sets
                // the index to -1.
                item->isSelectBalance = centsOfText(now->balance_pay_amount()) > 0;
                me->selectBankIndex = centsOfText(now->easypay_amount()) > 0 ? me->tempSelectBankIndex : -1;
                QXWalletPayLogicPulic::checkCouponWithComposite(now, item->compositeArr);
                me->setBankCardItemSelectStatus();
                // Must come after the new consumption item is in place, since it reads and
                // rewrites the new shares. It can also restore a card index that was just set to
                // -1.
                me->clearUnusableBalanceShare();
            } else {
                // Undoes the tap so that the coupon shows its former state, then takes the card
                // indexes back from the marks, which this request has not touched. This branch
                // also runs when there is no error but the result lacks its consumption info; the
                // completion then receives a null error.
                if (me->useCompositeItem) me->useCompositeItem->selected = !me->useCompositeItem->selected;
                me->resetBankSelectIndex();
            }
            // Cleared before the completion runs, so that code called from there already sees the
            // load as finished.
            me->isLoadData = false;
            if (completion) completion(error);
        });
}

// For the pay-main entry the result is false in just one case: cards are bound, none of them is
// usable, the balance does not cover the total and the credit product is not chosen. The default
// branch also gives false when no card is bound, unless the credit product or a full balance share
// pays.
bool QXWalletCompositePayViewModel::shouldHiddenSureButton() const {
    if (!payItem_) return false;
    switch (interfaceType_) {
    case kQXWalletCompositeInterfaceFromCardForm:
        return true;
    case kQXWalletCompositeInterfaceFromPayMain:
        if (balanceIsSufficientToPay() || payItem_->isSelectLunaro) return true;
        if (!hasBoundCards()) return true;
        return isHaveAvailableCard();
    default: {
        if (isHaveAvailableCard() || payItem_->isSelectLunaro) return true;
        auto c = payItem_->userConsumptionItem;
        return payItem_->isSelectBalance && c && centsOfText(c->balance_pay_amount()) >= centsOfText(c->total_amount);
    }
    }
}

// The method is called only if the delegate answers it, so a missing or unrelated delegate is
// passed over silently.
void QXWalletCompositePayViewModel::tellDelegate(const Item& item) {
    if (auto d = px::rt::responds<QXWalletCompositePayViewModelDelegate_compositePayViewControllerWithSelectMethods>(
            delegate()))
        d->compositePayViewControllerWithSelectMethods(item);
}

// The desk receives two separate deep copies, so changes made there do not alter this model's
// choice. The manager must create the desk first, because cashDeskVC is read straight afterwards.
void QXWalletCompositePayViewModel::openCashDeskWithChoice() {
    auto mm = QXWalletPayMainManager::getInstance();
    mm->createCashDeskWithRootVC(deepCopy(payItem_), screenOf(delegate()));
    // The desk starts from the server's default pay type; the user's own choice replaces it.
    if (auto desk = mm->cashDeskVC)
        if (auto deskModel = desk->viewModel()) deskModel->setPayItem(deepCopy(payItem_));
}

// Returns true when the choice went to the delegate, and false when the pay manager was asked to
// open the next step or there is no pay item. The coupons are checked against the current amounts
// before anything is handed on.
bool QXWalletCompositePayViewModel::canHandleSureButtonEvent() {
    if (!payItem_) return false;
    QXWalletPayLogicPulic::checkCouponWithComposite(consumptionOf(payItem_), payItem_->compositeArr);
    auto mm = QXWalletPayMainManager::getInstance();
    switch (interfaceType_) {
    case kQXWalletCompositeInterfaceFromCardForm:
        tellDelegate(payItem_);
        return true;
    case kQXWalletCompositeInterfaceFromPayMain: {
        // Must run before the card is read, since the taps change only indexes and marks, and
        // selectedBandCard may still hold an earlier card.
        selectBandCard();
        auto card = payItem_->selectedBandCard;
        if (balanceIsSufficientToPay() || payItem_->isSelectLunaro) {
            openCashDeskWithChoice();
        } else if (hasBoundCards() && isHaveAvailableCard()) {
            // A card with incomplete details goes to the completion step first. This is reached
            // only when a card has to pay, so a full balance or the credit product skips it.
            if (card && card->needComplete) {
                mm->completePayWithVCWithCardInfoWithPayItem(screenOf(delegate()), card, deepCopy(payItem_));
            } else {
                // A usable card that needs nothing more: the cash desk takes the pay with this choice.
                openCashDeskWithChoice();
            }
        } else {
            mm->addCardPayFromVCWithPayItem(screenOf(delegate()), payItem_);
        }
        return false;
    }
    default: {
        selectBandCard();
        auto card = payItem_->selectedBandCard;
        // The credit product needs no card, so a marked card with incomplete details does not hold
        // that choice up.
        if (card && card->needComplete && !payItem_->isSelectLunaro) {
            mm->completePayWithVCWithCardInfoWithPayItem(screenOf(delegate()), card, deepCopy(payItem_));
            return false;
        }
        tellDelegate(payItem_);
        return true;
    }
    }
}

// ---- table layout -------------------------------------------------------------------------------

std::vector<Kind> QXWalletCompositePayViewModel::sections() const {
    std::vector<Kind> list;
    if (interfaceType_ == kQXWalletCompositeInterfaceFromCardForm) return {Kind::Discounts};
    if (interfaceType_ != kQXWalletCompositeInterfaceFromPayMain || hasBoundCards()) list.push_back(Kind::Cards);
    list.push_back(Kind::BalanceAndCredit);
    if (isHasCoupon()) list.push_back(Kind::Discounts);
    return list;
}

QXWalletCompositeSectionKind QXWalletCompositePayViewModel::sectionKindAtIndex(long section) const {
    auto list = sections();
    if (section >= 0 && section < static_cast<long>(list.size())) return list[section];
    // Beyond the list: discounts when the list has no card section, else nothing.
    return list.front() == Kind::Cards ? Kind::Cards : Kind::Discounts;
}

long QXWalletCompositePayViewModel::numberOfSectionsInTableView() const { return static_cast<long>(sections().size()); }

long QXWalletCompositePayViewModel::numberOfRowsInSection(long section) const {
    auto list = sections();
    // An index outside the list gives no rows when the list starts with cards; otherwise it gives
    // the number of coupons.
    if (section < 0 || section >= static_cast<long>(list.size()))
        return list.front() == Kind::Cards ? 0 : couponCount();
    switch (list[section]) {
    case Kind::Cards:
        // One row is added after the bound cards, so the section has a row even when no card is
        // bound.
        return boundCardCount() + 1;
    case Kind::BalanceAndCredit:
        // The balance row is present in any case, and the credit row is added only when the order
        // carries a credit status.
        return hasLunaroRow() ? 2 : 1;
    case Kind::Discounts:
        return couponCount();
    }
    return 0;
}

double QXWalletCompositePayViewModel::heightForHeaderInSection(long section) const {
    auto list = sections();
    if (section < 0 || section >= static_cast<long>(list.size())) return 0;
    switch (list[section]) {
    case Kind::Cards:
        return 0;
    case Kind::BalanceAndCredit:
        // The gap separates this section from the cards above it. When no card section is shown,
        // this one is first and needs none.
        return section == 0 ? 0 : 10;
    case Kind::Discounts:
        return 43;
    }
    return 0;
}

}  // namespace qxw
