/*
 * Exercises how a pay method is picked from an order's balance, cards, coupons and credit product,
 * then how a finished pay is announced and how wallet screens are popped or opened. SetUp puts an
 * order of 10000 cents and the pay kind into the shared pay main manager, and choice() builds the
 * item that the rules read. A choosing call answers with a pay type and also writes flags and
 * amounts into the item, so a case builds a fresh item unless it means to go on from the last
 * result. The manager is shared state: a block that changes intoType midway has to put it back
 * before the next block relies on it.
 */
#include <gtest/gtest.h>

#include <functional>

#include <px/dispatch/NotificationCenter.h>

#include "PayMainFlowTestSupport.h"
#include "PayModelTestSupport.h"
#include "QXWalletPayMainManagerTestSupport.h"
#include "commonlogic/UI/Models/CompositeCouponItem.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackLoader.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackNavigationController.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackRootViewController.h"
#include "commonlogic/UI/Models/PayPostInfoItem.h"
#include "commonlogic/UI/Models/QXWalletCreditPayItem.h"
#include "commonlogic/UI/Models/QXWalletMiscItem.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/Logic/Public/QXWalletPayLogicPulic.h"
#include "safepay/UI/Controllers/CardList/QXWalletCardListViewController.h"

using namespace qxw;
using px::String;
using P = QXWalletPayLogicPulic;
using testsupport::compositeItem;

namespace {

class QXWalletPayLogicPulicTest : public testsupport::PaySessionTest {
protected:
    void SetUp() override {
        // Runs first because the lines below write to user, which comes from the base fixture.
        testsupport::PaySessionTest::SetUp();
        auto mm = QXWalletPayMainManager::getInstance();
        mm->orderInfo = QXWalletOrderInfo::create();
        mm->orderInfo->total_amount = "10000";
        mm->intoType = kQXWalletIntoTypePay;
        user->balance_support_status = true;
    }
    // A choice for an order of 100.00 with the given balance (cents).
    QXWalletMethodsOfPayItemRef choice(const char* balance, const char* display = "") {
        // The balance is written as given to both balance fields, without a cap: choice("20000")
        // offers 20000 against a total of 10000. Capping is the work of updateBalanceWithOldItem,
        // tested further down. A case that needs a card in bindCardArray adds it with addCard
        // before it calls this.
        auto item = QXWalletMethodsOfPayItem::create();
        item->userConsumptionItem->total_amount = "10000";
        item->userConsumptionItem->balance_amount = balance;
        item->userConsumptionItem->balance_trans_amount = balance;
        item->payPostInfoItem->default_pay_type_display = display;
        item->bindCardArray = user->bandCardArray;
        return item;
    }
    // Status "1" makes the credit product usable and "0" makes it unusable, so a test can switch
    // it off again on the same item.
    void enableCredit(const QXWalletMethodsOfPayItemRef& item) {
        item->payPostInfoItem->credit_pay = QXWalletCreditPayItem::create();
        item->payPostInfoItem->credit_pay->status = "1";
    }
};

TEST_F(QXWalletPayLogicPulicTest, DefaultRulesInOrder) {
    // This one card stays for all the blocks below, so the rules can fall back to a card in each
    // of them and only the balance, coupon, credit product or flow kind differs.
    auto usable = card(2, true);
    addCard(usable);
    {  // Balance equal to the total is enough; the cards are deselected.
        auto item = choice("10000");
        EXPECT_EQ(P::getDefaultPayType(item), kQXWalletPayTypeBalance);
        EXPECT_TRUE(item->isSelectBalance);
        EXPECT_EQ(item->userConsumptionItem->balance_pay_amount(), String("10000"));
        // Nothing is left for the card (10000 - 10000), and a part of zero reads back as nil, not
        // as a text.
        EXPECT_TRUE(item->userConsumptionItem->easypay_amount().isNil());  // "0"
        EXPECT_FALSE(usable->isSelected);
    }
    {  // Part balance, part card: the card pays the rest in whole cents.
        auto item = choice("2550");
        EXPECT_EQ(P::getDefaultPayType(item), kQXWalletPayTypeBalanceAndCard);
        EXPECT_EQ(item->userConsumptionItem->balance_pay_amount(), String("2550"));
        // 10000 - 2550 = 7450; the two parts have to add up to the total again.
        EXPECT_EQ(item->userConsumptionItem->easypay_amount(), String("7450"));
    }
    {  // A selected coupon never gives a balance pay, even with enough balance.
        auto item = choice("20000");
        // The first argument is the kind (1 gives an activity id, 2 a coupon id), the last one
        // says whether it is selected; only a selected one bends the rules.
        item->compositeArr->addObject(compositeItem(2, "c1", true));
        EXPECT_EQ(P::getDefaultPayType(item), kQXWalletPayTypeComposite);
        EXPECT_FALSE(item->isSelectBalance);
    }
    {  // During a recharge the balance is never usable.
        // The balance is twice the total, so nothing but the flow kind can rule it out, and the
        // card then carries the full 10000.
        QXWalletPayMainManager::getInstance()->intoType = kQXWalletIntoTypeRecharge;
        auto item = choice("20000");
        EXPECT_FALSE(P::isBalanceCanUse(item));
        EXPECT_EQ(P::getDefaultPayType(item), kQXWalletPayTypeEasyPay);
        EXPECT_EQ(item->userConsumptionItem->easypay_amount(), String("10000"));
        // Without this the next block would still run as a recharge.
        QXWalletPayMainManager::getInstance()->intoType = kQXWalletIntoTypePay;
    }
    {  // No balance: the credit product when usable, else the card.
        auto item = choice("0");
        enableCredit(item);
        EXPECT_EQ(P::getDefaultPayType(item), kQXWalletPayTypeCredit);
        EXPECT_TRUE(item->isSelectLunaro);
        // The same item is asked again after its credit product is switched off: the choice has to
        // be worked out anew and not kept from the call before.
        item->payPostInfoItem->credit_pay->status = "0";
        EXPECT_EQ(P::getDefaultPayType(item), kQXWalletPayTypeEasyPay);
    }
}

TEST_F(QXWalletPayLogicPulicTest, ServerDefaultFallsBackToTheRulesWhenItCannotApply) {
    // Only a credit card that needs completing: "easypay" cannot apply.
    addCard(card(1, true, true));
    // The card is the rules' last resort as well, so this result alone does not tell who decided.
    // The next case does: with the same "easypay" default and a usable credit product the answer
    // is credit, which that default could not give.
    EXPECT_EQ(P::getCurrentPayType(choice("0", "easypay")), kQXWalletPayTypeEasyPay);
    auto balanceDefault = choice("0", "easypay");
    enableCredit(balanceDefault);
    EXPECT_EQ(P::getCurrentPayType(balanceDefault), kQXWalletPayTypeCredit);  // decided by the rules
    EXPECT_EQ(P::getCurrentPayType(choice("0", "composite")), kQXWalletPayTypeEasyPay);

    addCard(card(2, true));
    // With a usable card the "composite" default holds although no coupon is selected.
    EXPECT_EQ(P::getCurrentPayType(choice("0", "composite")), kQXWalletPayTypeComposite);
    // The server's default beats the rules here: by the rules alone a balance of 20000 would pay
    // the 10000.
    EXPECT_EQ(P::getCurrentPayType(choice("20000", "easypay")), kQXWalletPayTypeEasyPay);
    // A "balance" default that is too small, 500 of 10000, is widened to balance and card instead
    // of being dropped.
    EXPECT_EQ(P::getCurrentPayType(choice("500", "balance")), kQXWalletPayTypeBalanceAndCard);
    auto credit = choice("20000", "credit_pay");
    enableCredit(credit);
    EXPECT_EQ(P::getCurrentPayType(credit), kQXWalletPayTypeCredit);
    // An unknown default name is treated like none, and the rules take the balance.
    EXPECT_EQ(P::getCurrentPayType(choice("20000", "other")), kQXWalletPayTypeBalance);
}

TEST_F(QXWalletPayLogicPulicTest, ChangedChoiceRules) {
    auto c = card(2, true);
    struct Case {
        bool coupon, card, balance, lunaro;
        int32_t expected;
    };
    // This choice goes by what is ticked, not by amounts: the balance of 3000 does not cover
    // 10000, yet balance alone still gives a pure balance pay. A coupon without a card gives the
    // card type even with the balance ticked, and so does nothing ticked at all.
    for (const Case& k : {Case{true, true, true, false, kQXWalletPayTypeComposite},
                          Case{false, true, true, false, kQXWalletPayTypeBalanceAndCard},
                          Case{false, false, true, false, kQXWalletPayTypeBalance},
                          Case{true, false, true, false, kQXWalletPayTypeEasyPay},
                          Case{false, false, false, true, kQXWalletPayTypeCredit},
                          Case{false, false, false, false, kQXWalletPayTypeEasyPay}}) {
        SCOPED_TRACE(k.expected);
        auto item = choice("3000");
        if (k.coupon) item->compositeArr->addObject(compositeItem(1, "a", true));
        // The card is not added to the user's cards; it counts by being the item's selected card.
        if (k.card) item->selectedBandCard = c;
        item->isSelectBalance = k.balance;
        item->isSelectLunaro = k.lunaro;
        EXPECT_EQ(P::getPayTypeChangedFromSelectPay(item), k.expected);
    }
}

TEST_F(QXWalletPayLogicPulicTest, FirstAvailableCardSkipsCreditWhenAskedAndCardsToComplete) {
    auto credit = card(1, true), incomplete = card(2, true, true), off = card(2, false), good = card(2, true);
    // The order matters: the good card goes last, so reaching it with false proves that the credit
    // card, the one to complete and the one switched off were each passed over.
    for (auto& c : {credit, incomplete, off, good}) addCard(c);
    EXPECT_EQ(P::firstAvailableCards(true), credit);
    EXPECT_EQ(P::firstAvailableCards(false), good);
}

TEST_F(QXWalletPayLogicPulicTest, CouponIdsAndBalanceCompletion) {
    auto list = px::MutableArray::create();
    for (auto& c : {compositeItem(1, "a1", true), compositeItem(2, "c1", true), compositeItem(1, "a2", false),
                    compositeItem(1, "a3", true)})
        list->addObject(c);
    auto target = UserConsumptionInfoItem::create();
    P::checkCouponWithComposite(target, list);
    EXPECT_EQ(target->activity_no, String("a1,a3"));
    EXPECT_EQ(target->coupon_no, String("c1"));
    // The same target is filled again from an empty list: the ids of the earlier choice have to
    // go, or the order would keep coupons that are no longer selected.
    P::checkCouponWithComposite(target, px::MutableArray::create());
    EXPECT_TRUE(target->activity_no.isNil());
    EXPECT_TRUE(target->coupon_no.isNil());
    EXPECT_FALSE(P::isUserCoupon(nullptr));

    user->account->can_amount = "4000";
    auto misc = QXWalletMiscItem::create();
    misc->cashback_desc = "back";
    QXWalletPayMainManager::getInstance()->miscItem = misc;
    // Without an old item a new one is built from the user's account, the manager's order total
    // and its misc item, so all three are set before this call.
    auto item = P::updateBalanceWithOldItem(nullptr);
    EXPECT_EQ(item->balance_amount, String("4000"));
    EXPECT_EQ(item->total_amount, String("10000"));
    // Not 6000: the balance is on offer but not yet chosen, so the card still carries the whole
    // total.
    EXPECT_EQ(item->easypay_amount(), String("10000"));
    EXPECT_EQ(item->balance_trans_amount, String("4000"));
    EXPECT_EQ(item->cashback_desc, String("back"));
    user->account->can_amount = "12000";
    // The usable balance is capped at the order total: the smaller of 12000 and 10000.
    EXPECT_EQ(P::updateBalanceWithOldItem(nullptr)->balance_trans_amount, String("10000"));
}

TEST_F(QXWalletPayLogicPulicTest, PaySuccessPostsTheResultDictionary) {
    px::Dictionary seen;
    auto token = px::dispatch::NotificationCenter::defaultCenter()->addObserver(
        kQXWalletPaySuccessedNotification, nullptr, nullptr, [&](const px::dispatch::Notification& n) {
            // The result travels as the notification's object, not as its info dictionary.
            if (auto d = std::dynamic_pointer_cast<px::MutableDictionary>(n.object)) seen = d->dictionary();
        });
    // With no description given, the text is filled in by flow kind: one for a pay, another for a
    // recharge below.
    P::doPaySuccessLogicWithPayCodePayDescDismissViewController(0, String(), nullptr);
    runUntil([&] { return seen.count() > 0; });
    EXPECT_EQ(seen.objectForKey(kQXWalletPayDescKey), px::Value("付款成功"));
    EXPECT_EQ(seen.objectForKey("isRecharge"), px::Value("0"));
    EXPECT_EQ(seen.objectForKey(kQXWalletPayCodeKey).intValue(), 0);
    EXPECT_TRUE(seen.objectForKey("dissmissVC").isNil());
    // Emptied so that the second wait cannot end on the first result.
    seen = px::Dictionary();
    QXWalletPayMainManager::getInstance()->intoType = kQXWalletIntoTypeRecharge;
    auto vc = px::ui::ViewController::create();
    // The code is passed on as given: 7 arrives as 7, next to the default success text.
    P::doPaySuccessLogicWithPayCodePayDescDismissViewController(7, String(), vc);
    runUntil([&] { return seen.count() > 0; });
    EXPECT_EQ(seen.objectForKey(kQXWalletPayDescKey), px::Value("充值成功"));
    EXPECT_EQ(seen.objectForKey("isRecharge"), px::Value("1"));
    EXPECT_EQ(seen.objectForKey(kQXWalletPayCodeKey).intValue(), 7);
    EXPECT_EQ(seen.objectForKey("dissmissVC").object(), vc);
    // The observer writes to seen, a local of this test, so it must be gone before the test
    // returns.
    px::dispatch::NotificationCenter::defaultCenter()->removeObserver(token);
}

TEST_F(QXWalletPayLogicPulicTest, NavigationHelpers) {
    auto first = px::ui::ViewController::create();
    auto nav = px::ui::NavigationController::createWithRootViewController(first);
    // A navigation controller is its own answer; any other controller answers with the navigation
    // it sits in.
    EXPECT_EQ(P::configedRootNavigationControllerWithController(nav), nav);
    EXPECT_EQ(P::configedRootNavigationControllerWithController(first), nav);
    auto second = px::ui::ViewController::create();
    nav->pushViewControllerAnimated(second, false);
    auto third = QXWalletCardListViewController::createWithViewModel(QXWalletPayCardListViewModel::create());
    nav->pushViewControllerAnimated(third, false);
    P::popWalletViewControllerWithAnimated(third, false);
    runUntil([&] { return nav->viewControllers().size() == 2; });
    EXPECT_EQ(nav->topViewController(), second);
    // A null controller has to be accepted and do nothing.
    P::popWalletViewControllerWithAnimated(nullptr, false);

    // Leaving the first screen of a presented navigation dismisses the whole navigation.
    auto presenter = px::ui::ViewController::create();
    auto list = QXWalletCardListViewController::createWithViewModel(QXWalletPayCardListViewModel::create());
    auto presented = px::ui::NavigationController::createWithRootViewController(list);
    // Unlike the stack above, this one is presented and holds card lists all the way down. Leaving
    // its top list closes the navigation instead of uncovering the list below.
    presented->pushViewControllerAnimated(
        QXWalletCardListViewController::createWithViewModel(QXWalletPayCardListViewModel::create()), false);
    presenter->presentViewControllerAnimatedCompletion(presented, false, nullptr);
    // The presentation has to be in place first, or the later check for no presented controller
    // would pass without a dismissal.
    ASSERT_TRUE(runUntil([&] { return presenter->presentedViewController() == presented; }));
    P::popWalletViewControllerWithAnimated(presented->topViewController(), false);
    EXPECT_TRUE(runUntil([&] { return presenter->presentedViewController() == nullptr; }));
    EXPECT_EQ(presented->viewControllers().size(), 2u);  // dismissed whole, not popped
}

TEST_F(QXWalletPayLogicPulicTest, CardListOpensLaterWithACopyOfTheChoice) {
    auto root = px::ui::ViewController::create();
    auto nav = px::ui::NavigationController::createWithRootViewController(root);
    auto item = choice("0");
    P::enterCardListByCardRequestTypeCardInfoWithRootVC(kQXWalletCardRequestTypeVerifyCard, item, root);
    auto findList = [&] { return testsupport::findScreen<QXWalletCardListViewController>(nav); };
    // Runs what is already due without reaching the delay, so a list opened at once would be
    // caught here.
    drain();
    EXPECT_EQ(findList(), nullptr);  // not before 0.33 s
    fastForward(0.4);
    fastForward(0.1);
    ASSERT_TRUE(runUntil([&] { return findList() != nullptr; }));
    auto vm = findList()->viewModel();
    // A verify-card request gets its own kind of view model, not just a different cardInfoType.
    EXPECT_NE(std::dynamic_pointer_cast<QXWalletPayCardListViewModelVerifyCard>(vm), nullptr);
    EXPECT_EQ(vm->cardInfoType, kQXWalletCardRequestTypeVerifyCard);
    // The copy is shallow: flags set on the list's item leave the caller's item alone, but both
    // point to one consumption item, so a changed amount shows in both.
    EXPECT_NE(vm->payItem, item);
    EXPECT_EQ(vm->payItem->userConsumptionItem, item->userConsumptionItem);
}

}  // namespace
