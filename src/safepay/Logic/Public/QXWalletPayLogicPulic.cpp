/*
 * Decides how the running order is paid and opens and closes the card pages around that choice.
 * The three pay-type getters do more than answer: each picks one of five update steps, which
 * rewrites the selection flags of the passed item, in most cases its amounts too, and returns the
 * type. Order, entry type and user data come from shared managers, so results follow their current
 * state. The split should be prepared by updateBalanceWithOldItem before a getter weighs the
 * balance. Card pages receive the choice in their view model and are pushed through the UI stack
 * manager.
 */
#include "safepay/Logic/Public/QXWalletPayLogicPulic.h"

#include <px/base/Format.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/dispatch/Queue.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/CompositeCouponItem.h"
#include "commonlogic/UI/Models/PayPostInfoItem.h"
#include "commonlogic/UI/Models/QXWalletAccountInfo.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletCreditPayItem.h"
#include "commonlogic/UI/Models/QXWalletMiscItem.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/UI/Controllers/CardElements/QXWalletCardElementsViewController.h"
#include "safepay/UI/Controllers/CardList/QXWalletCardListViewController.h"
#include "safepay/Utils/Public/QXWalletPayAmount.h"

namespace qxw {

namespace {

using QXWalletPayAmount::centsOfText;
using QXWalletPayAmount::centsText;

// Nil when no order is running.
px::String orderTotal() {
    auto order = QXWalletPayMainManager::getInstance()->orderInfo;
    return order ? order->total_amount : px::String();
}

std::shared_ptr<QXWalletUserInfo> currentUser() {
    return QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo();
}

// Creates the split on first use, so a step can write amounts to an item that has none. The
// reference stays valid only while the item keeps that split; the item itself must not be null.
UserConsumptionInfoItem& consumption(const QXWalletPayLogicPulic::Item& item) {
    if (!item->userConsumptionItem) item->userConsumptionItem = UserConsumptionInfoItem::create();
    return *item->userConsumptionItem;
}

// Clears only the marks on the card objects. selectedBandCard stays set, and in a choice made by
// cardChoice the array is the user's own, so the marks change there as well.
void deselectAllCards(const QXWalletPayLogicPulic::Item& item) {
    if (!item->bindCardArray) return;
    for (const auto& v : item->bindCardArray->array()) {
        if (auto card = v.as<QXWalletCardInfo>()) card->isSelected = false;
    }
}

// ---- the five update steps ----
int32_t compositeStep(const QXWalletPayLogicPulic::Item& item) {
    // Only the flags change here; the amounts and the card marks stay as they were.
    item->isSelectBalance = false;
    item->isSelectLunaro = false;
    return kQXWalletPayTypeComposite;
}

int32_t balanceEnoughStep(const QXWalletPayLogicPulic::Item& item) {
    item->isSelectBalance = true;
    item->isSelectLunaro = false;
    // The balance takes the whole order and the card part is zero, so the two parts still add up
    // to the total.
    consumption(item).setBalance_pay_amount(orderTotal());
    consumption(item).setEasypay_amount("0");
    deselectAllCards(item);
    return kQXWalletPayTypeBalance;
}

int32_t balanceAndCardStep(const QXWalletPayLogicPulic::Item& item) {
    item->isSelectBalance = true;
    item->isSelectLunaro = false;
    auto& c = consumption(item);
    // The balance part has to be set first because the next line reads it back. With a total of
    // 10000 cents and 3000 usable from the balance, the card pays 7000. Both inputs come from the
    // split itself, not from the order, so they must have been filled before. Card marks stay,
    // since a card still pays the rest.
    c.setBalance_pay_amount(c.balance_trans_amount);
    c.setEasypay_amount(centsText(centsOfText(c.total_amount) - centsOfText(c.balance_pay_amount())));
    return kQXWalletPayTypeBalanceAndCard;
}

int32_t cardStep(const QXWalletPayLogicPulic::Item& item) {
    item->isSelectBalance = false;
    item->isSelectLunaro = false;
    // The mirror image of the full-balance split: the card carries the order total.
    consumption(item).setBalance_pay_amount("0");
    consumption(item).setEasypay_amount(orderTotal());
    return kQXWalletPayTypeEasyPay;
}

int32_t creditStep(const QXWalletPayLogicPulic::Item& item) {
    item->isSelectBalance = false;
    item->isSelectLunaro = true;
    // Credit pays alone, so both other parts are zero and no card stays marked.
    consumption(item).setBalance_pay_amount("0");
    consumption(item).setEasypay_amount("0");
    deselectAllCards(item);
    return kQXWalletPayTypeCredit;
}

// Keeps the array's order: selected ids "a1" and "a2" give "a1,a2". With nothing selected the
// result is nil, not an empty text.
px::String joinedSelectedIds(const std::shared_ptr<px::MutableArray>& composite, int32_t type) {
    std::vector<px::String> ids;
    if (composite) {
        for (const auto& v : composite->array()) {
            auto c = v.as<CompositeCouponItem>();
            if (c && c->selected && c->compositeType == type) ids.push_back(c->id_);
        }
    }
    if (ids.empty()) return px::String();
    return px::String::componentsJoinedByString(ids, ",");
}

// The choice a card page gets when its caller gives none.
QXWalletPayLogicPulic::Item cardChoice(const QXWalletPayLogicPulic::Card& card,
                                       const std::shared_ptr<UserConsumptionInfoItem>& consumption) {
    auto choice = QXWalletMethodsOfPayItem::create();
    choice->userConsumptionItem = consumption;
    choice->selectedBandCard = card;
    auto user = currentUser();
    // The array is shared with the user info, not copied.
    choice->bindCardArray = user ? user->bandCardArray : nullptr;
    return choice;
}

}  // namespace

void QXWalletPayLogicPulic::registerClass() { px::rt::ClassBuilder<QXWalletPayLogicPulic>("NSObject").registerClass(); }

// ---- availability ------------------------------------------------------------------------------

bool QXWalletPayLogicPulic::isUserCoupon(const std::shared_ptr<px::MutableArray>& composite) {
    // A selected activity counts as well as a coupon, because the type is not looked at.
    if (!composite) return false;
    for (const auto& v : composite->array()) {
        if (auto c = v.as<CompositeCouponItem>(); c && c->selected) return true;
    }
    return false;
}

bool QXWalletPayLogicPulic::isBalanceCanUse(const Item& item) {
    if (!item) return false;
    // A recharge is not paid from the balance, and a selected coupon or activity rules the balance
    // out too.
    if (QXWalletPayMainManager::getInstance()->intoType == kQXWalletIntoTypeRecharge) return false;
    if (isUserCoupon(item->compositeArr)) return false;
    auto user = currentUser();
    if (!user || !user->balance_support_status) return false;
    // While credit is selected the balance counts as unusable. The flag persists on the item until
    // one of the other steps clears it.
    if (item->isSelectLunaro) return false;
    if (!item->userConsumptionItem) return false;
    // Both the account's balance and the part usable for this order must be above zero.
    return centsOfText(item->userConsumptionItem->balance_amount) > 0 &&
           centsOfText(item->userConsumptionItem->balance_trans_amount) > 0;
}

bool QXWalletPayLogicPulic::isBalanceEnough(const Item& item) {
    // isBalanceCanUse must come first: it returns false for a null item or a missing split, which
    // keeps the dereferences from running. A balance equal to the total is enough.
    return isBalanceCanUse(item) && centsOfText(item->userConsumptionItem->balance_amount) >=
                                        centsOfText(item->userConsumptionItem->total_amount);
}

bool QXWalletPayLogicPulic::isBalanceAndEsay(const Item& item) {
    // Does not compare the balance with the total, so it is also true when the balance alone would
    // do. Callers that want a real split test isBalanceEnough first.
    return isBalanceCanUse(item) && firstAvailableCards(true) != nullptr;
}

bool QXWalletPayLogicPulic::isCanUseLunaro(const Item& item) {
    if (!item || isUserCoupon(item->compositeArr)) return false;
    return item->payPostInfoItem && item->payPostInfoItem->credit_pay &&
           item->payPostInfoItem->credit_pay->status == "1";
}

// The order of the user's card array decides. A card qualifies when it needs no completion and its
// card_state is set; cardType 1 is passed over unless credit is allowed. Null means that no card
// can pay now.
QXWalletPayLogicPulic::Card QXWalletPayLogicPulic::firstAvailableCards(bool allowCredit) {
    auto user = currentUser();
    if (!user || !user->bandCardArray) return nullptr;
    for (const auto& v : user->bandCardArray->array()) {
        auto card = v.as<QXWalletCardInfo>();
        if (!card) continue;
        if (!allowCredit && card->cardType == 1) continue;
        if (!card->needComplete && card->card_state) return card;
    }
    return nullptr;
}

// ---- pay types ---------------------------------------------------------------------------------

int32_t QXWalletPayLogicPulic::getDefaultPayType(const Item& item) {
    // The order of the tests matters. A coupon goes first because it excludes balance and credit,
    // and the full balance precedes the split because isBalanceAndEsay does not check the total.
    // The card step is the fallback and is taken even when no usable card exists. The item must
    // not be null.
    if (isUserCoupon(item->compositeArr)) return compositeStep(item);
    if (isBalanceEnough(item)) return balanceEnoughStep(item);
    if (isBalanceAndEsay(item)) return balanceAndCardStep(item);
    if (isCanUseLunaro(item)) return creditStep(item);
    return cardStep(item);
}

int32_t QXWalletPayLogicPulic::getCurrentPayType(const Item& item) {
    // The preset display type is honoured only if it can be carried out now; otherwise control
    // drops out of the chain to the default choice. For "balance" with 3000 cents against an order
    // of 10000, a usable card leads to the split, and no card leads to getDefaultPayType.
    const px::String display = item->payPostInfoItem ? item->payPostInfoItem->default_pay_type_display : px::String();
    if (display == "composite") {
        if (firstAvailableCards(true)) return compositeStep(item);
    } else if (display == "balance") {
        if (isBalanceEnough(item)) return balanceEnoughStep(item);
        if (isBalanceAndEsay(item)) return balanceAndCardStep(item);
    } else if (display == "easypay") {
        if (firstAvailableCards(true)) return cardStep(item);
    } else if (display == "credit_pay") {
        if (isCanUseLunaro(item)) return creditStep(item);
    }
    return getDefaultPayType(item);
}

int32_t QXWalletPayLogicPulic::getPayTypeChangedFromSelectPay(const Item& item) {
    // Works from what is selected on the item, not from what the balance or the cards allow, so
    // availability has to be settled before the selection is made. A card together with the
    // balance wins over credit, and a coupon without a card does not give the composite type.
    const bool coupon = isUserCoupon(item->compositeArr);
    const bool card = item->selectedBandCard != nullptr;
    if (coupon && card) return compositeStep(item);
    if (card && item->isSelectBalance) return balanceAndCardStep(item);
    if (!card && item->isSelectBalance && !coupon && !item->isSelectLunaro) return balanceEnoughStep(item);
    if (item->isSelectLunaro) return creditStep(item);
    return cardStep(item);
}

// ---- amounts -----------------------------------------------------------------------------------

std::shared_ptr<UserConsumptionInfoItem> QXWalletPayLogicPulic::updateBalanceWithOldItem(
    const std::shared_ptr<UserConsumptionInfoItem>& old) {
    // An existing split is updated in place and returned, so its other holders see the change.
    auto item = old ? old : UserConsumptionInfoItem::create();
    auto user = currentUser();
    item->balance_amount = (user && user->account) ? user->account->can_amount : px::String();
    const px::String total = orderTotal();
    item->total_amount = total;
    // A card amount already chosen is kept; only a split without one starts with the card paying
    // everything.
    if (item->easypay_amount().isNil()) item->setEasypay_amount(item->total_amount);
    if (item->balance_trans_amount.isNil()) {
        // The smaller of balance and total: a balance of 3000 cents against 10000 gives 3000, a
        // balance of 20000 gives 10000. A value already present is not recomputed.
        item->balance_trans_amount =
            centsOfText(item->balance_amount) >= centsOfText(total) ? total : item->balance_amount;
    }
    auto misc = QXWalletPayMainManager::getInstance()->miscItem;
    item->cashback_desc = misc ? misc->cashback_desc : px::String();
    return item;
}

void QXWalletPayLogicPulic::checkCouponWithComposite(const std::shared_ptr<UserConsumptionInfoItem>& target,
                                                     const std::shared_ptr<px::MutableArray>& composite) {
    if (!target) return;
    // Both fields are assigned every time, so deselecting the last coupon or activity resets its
    // field to nil.
    target->activity_no = joinedSelectedIds(composite, 1);
    target->coupon_no = joinedSelectedIds(composite, 2);
}

// ---- card pages --------------------------------------------------------------------------------

void QXWalletPayLogicPulic::enterCardElementsByCardRequestTypeCardInfoWithRootVCWithMethodsOfPayItem(
    int32_t type, const Card& card, const px::ui::ViewControllerRef& root, const Item& item) {
    auto vc = QXWalletCardElementsViewController::create();
    auto vm = vc->viewModel();
    vm->cardInfoRequestType = type;
    vm->selectedCardInfo = card;
    // A given item is shared with the page, not copied. Without one, the new choice refers to the
    // running order's split, so changes to the amounts reach the manager's object.
    vm->payItem = item ? item : cardChoice(card, QXWalletPayMainManager::getInstance()->consumptionItem);
    pushWalletViewControllerWithRootVC(vc, root);
}

void QXWalletPayLogicPulic::enterVerifyCardElementsByCardRequestTypeCardInfoWithRootVCWithMethodsOfPayItem(
    int32_t type, const Card& card, const px::ui::ViewControllerRef& root, const Item& item) {
    auto vc = QXWalletCardElementsViewController::create();
    std::shared_ptr<QXWalletCardElementsViewModel> vm;
    // Whether a card was passed decides the view model: one for a card already bound, one for a
    // card still to be added.
    if (card) vm = QXWalletCardElementsViewModel_AlreadyBindCardVerify::create();
    else vm = QXWalletCardElementsViewModel_AddCardVerify::create();
    vm->cardInfoRequestType = type;
    vm->selectedCardInfo = card;
    // The fallback choice carries no split here, unlike the one for the ordinary card page.
    vm->payItem = item ? item : cardChoice(card, nullptr);
    // The model is filled completely before the controller gets it, and the controller has it
    // before it is pushed.
    vc->setViewModel(vm);
    pushWalletViewControllerWithRootVC(vc, root);
}

void QXWalletPayLogicPulic::enterCardListByCardRequestTypeCardInfoWithRootVC(int32_t type, const Item& item,
                                                                             const px::ui::ViewControllerRef& root) {
    std::shared_ptr<QXWalletPayCardListViewModel> vm;
    if (type == kQXWalletCardRequestTypeVerifyCard) vm = QXWalletPayCardListViewModelVerifyCard::create();
    else vm = QXWalletPayCardListViewModel::create();
    // The list gets its own copy, taken now, so later changes to the caller's item do not replace
    // the fields of that copy.
    vm->payItem = item ? item->copy() : nullptr;
    vm->cardInfoType = type;
    // The push waits 0.33 seconds on the main queue. The closure holds the model and the root
    // until then, the controller is created only when it runs, and a null root is resolved at that
    // later moment.
    px::dispatch::Queue::main()->after(0.33, [vm, root]() {
        pushWalletViewControllerWithRootVC(QXWalletCardListViewController::createWithViewModel(vm), root);
    });
}

// ---- navigation --------------------------------------------------------------------------------

px::ui::NavigationControllerRef QXWalletPayLogicPulic::configedRootNavigationControllerWithController(
    const px::ui::ViewControllerRef& vc) {
    // A navigation controller is returned as it is; another controller gives the one that contains
    // it, which may be null.
    if (!vc) return nullptr;
    if (auto nav = std::dynamic_pointer_cast<px::ui::NavigationController>(vc)) return nav;
    return vc->navigationController();
}

void QXWalletPayLogicPulic::pushWalletViewControllerWithRootVC(const px::ui::ViewControllerRef& vc,
                                                               const px::ui::ViewControllerRef& root) {
    if (!vc) return;
    // Without a root the push starts from the SDK's root controller.
    px::ui::ViewControllerRef from = root ? root : QXWalletPayMainManager::getInstance()->sdkRootController();
    QXWalletUIStackManager::shareInstance()->pushRootViewControllerToViewControllerAnimated(from, vc, true);
}

void QXWalletPayLogicPulic::popWalletViewControllerWithAnimated(const px::ui::ViewControllerRef& vc, bool animated) {
    if (!vc) return;
    auto nav = vc->navigationController();
    if (!nav) return;
    const auto stack = nav->viewControllers();
    // The first screen has nothing below it to pop to, so the whole navigation is dismissed. The
    // match is by class, not by identity.
    if (!stack.empty() && px::rt::isKindOf(stack.front(), vc->className())) {
        nav->dismissViewControllerAnimatedCompletion(animated, nullptr);
        return;
    }
    std::size_t i = 0;
    while (i < stack.size() && stack[i] != vc) ++i;
    // Index 0 has no predecessor and an index equal to the size means vc is not on the stack;
    // neither pops. For a stack A, B, C, D and vc C the index is 2, so the pop goes to B and
    // removes D along with C.
    if (i < 1 || i > 99 || i >= stack.size()) return;
    // When the screen below is not a wallet screen, the navigation delegate is set from the
    // leaving screen first, so that it is in place when the pop starts.
    if (QXWalletUIStackManager::systemVersionAtLeast(7.0) &&
        !std::dynamic_pointer_cast<QXWalletBaseViewController>(stack[i - 1])) {
        if (auto screen = std::dynamic_pointer_cast<QXWalletBaseViewController>(vc)) {
            nav->setDelegate(screen->navDelegate());
        }
    }
    nav->popToViewControllerAnimated(stack[i - 1], animated);
}

void QXWalletPayLogicPulic::doPaySuccessLogicWithPayCodePayDescDismissViewController(
    int32_t code, const px::String& desc, const px::ui::ViewControllerRef& vc) {
    const bool recharge = QXWalletPayMainManager::getInstance()->intoType == kQXWalletIntoTypeRecharge;
    auto result = px::MutableDictionary::create();
    result->setObjectForKey(code, kQXWalletPayCodeKey);
    // Only a nil description gets the default text, "充值成功" for a recharge and "付款成功" otherwise; an
    // empty one is passed on unchanged.
    result->setObjectForKey(desc.isNil() ? px::format("%@成功", px::String(recharge ? "充值" : "付款")) : desc,
                            kQXWalletPayDescKey);
    result->setObjectForKey(px::String(recharge ? "1" : "0"), "isRecharge");
    // The key is present only if there is a screen to name. Nothing is closed here; the screen
    // just travels with the notification to its observers.
    if (vc) result->setObjectForKey(px::Value(px::ObjectRef(vc)), "dissmissVC");
    px::dispatch::NotificationCenter::defaultCenter()->postNotification(kQXWalletPaySuccessedNotification, result);
}

}  // namespace qxw
