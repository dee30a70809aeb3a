// The composite pay rules on real pay-method choices: what may be chosen together, the texts,
// the local amount split, the table's sections and the deep copy. Amounts are hand-computed
// cents.
#include <gtest/gtest.h>

#include "QXWalletPayMainManagerTestSupport.h"
#include "commonlogic/UI/Models/CompositeCouponItem.h"
#include "commonlogic/UI/Models/PayPostInfoItem.h"
#include "commonlogic/UI/Models/QXWalletCreditPayItem.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCompositePayViewModel.h"

using namespace qxw;
using px::String;
using px::ui::IndexPath;

namespace {

// The section defaults to 0, which holds the cards in the openers that list them. Tests on
// discounts pass section 2, their place when cards and balance come first.
IndexPath row(long r, long section = 0) { return IndexPath::indexPathForRowInSection(r, section); }

// Each test builds an opener's item with choice(), hands it over with open(), then acts on the
// model's own copy through vm->payItem() or split(). Changing the opener's item after open() has
// no effect on the model, so special set-up goes before open() and simulated taps go after it.
class CompositePayViewModelTest : public testsupport::PaySessionTest {
protected:
    void SetUp() override {
        // The base fixture goes first, because the session user changed below comes from it.
        PaySessionTest::SetUp();
        // The starting point is a user who may pay by balance and bind cards, so a refusal in a
        // test comes from the one condition that test changes.
        user->balance_support_status = true;
        user->can_bind_card_flag = true;
        vm = QXWalletCompositePayViewModel::create();
    }
    // A choice of an order of `total` cents with `usable` balance, two usable cards (the first
    // marked), the balance pay open and a credit product of the status (none for nil).
    static std::shared_ptr<QXWalletMethodsOfPayItem> choice(const char* total, const char* usable,
                                                            const char* creditStatus = "1") {
        // Before any calculation the whole order rests on the card: easypay_amount equals the
        // total and the balance share is not set. The tests can therefore tell what
        // localCalculation moved.
        auto item = QXWalletMethodsOfPayItem::create();
        auto c = item->userConsumptionItem;
        c->total_amount = total;
        c->balance_amount = usable;
        c->balance_trans_amount = usable;
        c->setEasypay_amount(total);
        for (int i = 0; i < 2; ++i) {
            auto card = QXWalletCardInfo::create();
            card->card_state = true;
            // One marked card gives resetBankSelectIndex something to find. The case with no mark
            // is covered in CardMarksAndTheSelectedCard.
            card->isSelected = i == 0;
            card->cardType = 2;
            card->bankName = "沙箱储蓄银行";
            // The numbers differ in their last four digits, the part that the row titles show.
            card->card_no = i == 0 ? "6217000011115555" : "6217000011116666";
            item->bindCardArray->addObject(card);
        }
        item->payPostInfoItem->balancePostInfo = px::Dictionary{{"pay_type", "1"}};
        // With a null status credit_pay stays unset, and the table then has no credit row. Status
        // "1" makes the product usable; with "2" the row stays but is refused with disable_msg.
        if (creditStatus) {
            item->payPostInfoItem->credit_pay = QXWalletCreditPayItem::create();
            item->payPostInfoItem->credit_pay->status = creditStatus;
            item->payPostInfoItem->credit_pay->disable_msg = "额度不足";
        }
        return item;
    }
    // A discount worth 300 cents. The amount is not subtracted from the order here, so a test that
    // needs the lowered amounts writes them itself.
    static std::shared_ptr<CompositeCouponItem> coupon(const char* id, bool selected, bool selectable = true) {
        auto c = CompositeCouponItem::create();
        c->compositeType = 2;
        c->id_ = id;
        c->selected = selected;
        c->selectable = selectable;
        c->discount_amount = "300";
        return c;
    }
    // The order matters: setPayItem copies the item and may already shift amounts, and
    // resetBankSelectIndex then reads the card marks of that copy. The type is set first so that
    // the model knows its opener before the data arrives.
    void open(const std::shared_ptr<QXWalletMethodsOfPayItem>& item, int32_t type = 0) {
        vm->setInterfaceType(type);
        vm->setPayItem(item);
        vm->resetBankSelectIndex();
    }
    // Gives the amounts of the model's copy, not those of the item passed to open(), so it is read
    // after open(). Writing through it puts the model into a chosen state without running
    // localCalculation.
    const std::shared_ptr<UserConsumptionInfoItem>& split() const { return vm->payItem()->userConsumptionItem; }

    std::shared_ptr<QXWalletCompositePayViewModel> vm;
};

TEST_F(CompositePayViewModelTest, TheChoiceIsADeepCopy) {
    auto item = choice("10000", "3000");
    item->compositeArr->addObject(coupon("cpn-1", false));
    // In the opener's item the selected card and the first array element are one object. A copy
    // that shared it would let the card number written below show up here.
    item->selectedBandCard = item->bindCardArray->objectAtIndex(0).as<QXWalletCardInfo>();
    open(item);
    vm->payItem()->isSelectBalance = true;
    // Gives the copy a balance share of 3000 and a card share of 7000, while the opener must keep
    // a nil share and 10000.
    vm->localCalculation();
    vm->payItem()->compositeArr->objectAtIndex(0).as<CompositeCouponItem>()->selected = true;
    vm->payItem()->payPostInfoItem->trans_need_to_pay = "changed";
    vm->payItem()->selectedBandCard->card_no = "changed";
    // Moves the mark to the second card of the copy. The first card of the opener's item has to
    // stay marked, which shows that the cards themselves are copied and not just the array.
    vm->selectBankIndex = 1;
    vm->setBankCardItemSelectStatus();

    // Nothing the opener holds changed.
    EXPECT_FALSE(item->isSelectBalance);
    EXPECT_TRUE(item->userConsumptionItem->balance_pay_amount().isNil());
    EXPECT_EQ(item->userConsumptionItem->easypay_amount(), String("10000"));
    EXPECT_FALSE(item->compositeArr->objectAtIndex(0).as<CompositeCouponItem>()->selected);
    EXPECT_TRUE(item->payPostInfoItem->trans_need_to_pay.isNil());
    EXPECT_EQ(item->selectedBandCard->card_no, String("6217000011115555"));
    EXPECT_TRUE(item->bindCardArray->objectAtIndex(0).as<QXWalletCardInfo>()->isSelected);
}

// The balance takes the smaller of the order and the usable amount, and the card takes the rest.
// For 10000 with 3000 usable that is 3000 and 7000; for 1000 with 3000 usable the balance pays
// 1000 and the card share becomes nil.
TEST_F(CompositePayViewModelTest, LocalCalculationSplitsTheOrderBetweenBalanceAndCard) {
    struct Case {
        const char* name;
        const char* total;
        const char* usable;
        bool balanceChosen;
        const char* balancePart;  // nil: reads as nothing ("0")
        const char* cardPart;
        bool balanceStaysChosen;
        // The expected selectBankIndex: the remembered card while the card has a share to pay, and
        // -1 once the balance covers the order.
        int64_t index;
    } cases[] = {
        {"PartOfTheOrder", "10000", "3000", true, "3000", "7000", true, 1},
        {"MoreThanTheOrder", "1000", "3000", true, "1000", nullptr, true, -1},
        {"JustTheOrder", "3000", "3000", true, "3000", nullptr, true, -1},
        {"NothingUsable", "1000", "0", true, nullptr, "1000", false, 1},
        {"BalanceNotChosen", "1000", "3000", false, nullptr, "1000", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(choice(c.total, c.usable));
        // Index 1 is not the card that choice() marks. Ending at 1 therefore proves that the
        // calculation restores the remembered index and does not read the old mark.
        vm->tempSelectBankIndex = 1;
        vm->payItem()->isSelectBalance = c.balanceChosen;
        vm->localCalculation();
        // A null expectation becomes a nil String: a share that pays nothing is cleared.
        EXPECT_EQ(split()->balance_pay_amount(), c.balancePart ? String(c.balancePart) : String());
        EXPECT_EQ(split()->easypay_amount(), c.cardPart ? String(c.cardPart) : String());
        EXPECT_EQ(vm->payItem()->isSelectBalance, c.balanceStaysChosen);
        EXPECT_EQ(vm->selectBankIndex, c.index);
        // The marks follow the index.
        for (long i = 0; i < 2; ++i)
            EXPECT_EQ(vm->payItem()->bindCardArray->objectAtIndex(i).as<QXWalletCardInfo>()->isSelected, i == c.index);
        // Balance and card always add up to the order.
        EXPECT_EQ(vm->needPayAmount(), String(c.total).longLongValue());
    }
}

// 3000 usable against an order of 1000 leaves nothing for a card, so the selected card is dropped
// and every card row, the add-card row included, gives the same reason.
TEST_F(CompositePayViewModelTest, ABalanceCoveringTheOrderDisablesCardsAndEnablesConfirm) {
    open(choice("1000", "3000"));
    vm->payItem()->isSelectBalance = true;
    vm->localCalculation();
    EXPECT_TRUE(vm->balanceIsSufficientToPay());
    EXPECT_FALSE(vm->payItem()->selectedBandCard);
    for (long r = 0; r < 2; ++r) {
        EXPECT_FALSE(vm->cardAvailableAtIndexpath(row(r)));
        EXPECT_EQ(vm->getCardDisAvailableAtIndexpath(row(r)), String("余额充足，使用银行卡请先取消余额勾选"));
    }
    EXPECT_FALSE(vm->addCardAvailable());
    EXPECT_EQ(vm->getAddCardText(), String("余额充足，使用银行卡请先取消余额勾选"));
    // Despite its name, shouldHiddenSureButton returns true when the confirm button can be used.
    // The same reading holds in the other tests.
    EXPECT_TRUE(vm->shouldHiddenSureButton());
    EXPECT_EQ(vm->titleOfSureButton(), String("选定"));
}

// With credit chosen, the balance, the cards, the discounts and the add-card row are refused with
// one shared text, even though each would be available otherwise.
TEST_F(CompositePayViewModelTest, TheCreditProductExcludesEverythingElse) {
    auto item = choice("10000", "3000");
    item->compositeArr->addObject(coupon("cpn-1", false));
    open(item);
    vm->payItem()->isSelectLunaro = true;
    // Choosing credit does not change the amount: the untouched card share of 10000 still stands
    // for the whole order.
    EXPECT_EQ(vm->needPayAmount(), 10000);
    EXPECT_EQ(vm->getBalanceErrorText(), String("不支持与澄月付信用支付组合"));
    EXPECT_FALSE(vm->cardAvailableAtIndexpath(row(0)));
    EXPECT_EQ(vm->getCardDisAvailableAtIndexpath(row(0)), String("不支持与澄月付信用支付组合"));
    EXPECT_FALSE(vm->couponsAvailableAtIndexpath(row(0, 2)));
    EXPECT_EQ(vm->getCouponTextAtIndexpath(row(0, 2)), String("不支持与澄月付信用支付组合"));
    EXPECT_FALSE(vm->addCardAvailable());
    EXPECT_EQ(vm->getAddCardText(), String("不支持与澄月付信用支付组合"));
    EXPECT_TRUE(vm->shouldHiddenSureButton());
}

TEST_F(CompositePayViewModelTest, CreditAvailabilityAndItsReasons) {
    // Balance and a card chosen, no discount: not with other methods.
    open(choice("10000", "3000"));
    vm->payItem()->isSelectBalance = true;
    // The card is taken from the model's own array through cardInfoForIndexpath, as selectBandCard
    // does, so the selected card and its row are the same object.
    vm->payItem()->selectedBandCard = vm->cardInfoForIndexpath(row(0));
    EXPECT_FALSE(vm->lunaroAvailable());
    EXPECT_EQ(vm->getLunaroText(), String("不支持与其他支付方式组合"));
    // The balance chosen without a selected card: still available, and choosing it keeps the
    // balance flag (the screen flips only the credit flag).
    vm->payItem()->selectedBandCard = nullptr;
    EXPECT_TRUE(vm->lunaroAvailable());

    // A chosen discount; a later rule overrides an earlier one.
    auto item = choice("10000", "3000");
    // The coupon is chosen before open(), so the model already starts with a discount in use. No
    // balance is chosen here, so the discount alone rules the credit product out.
    item->compositeArr->addObject(coupon("cpn-1", true));
    open(item);
    EXPECT_FALSE(vm->lunaroAvailable());
    EXPECT_EQ(vm->getLunaroText(), String("澄月付信用支付暂不能与满减、优惠券共同使用"));
    open(choice("10000", "3000", "2"));
    EXPECT_FALSE(vm->lunaroAvailable());
    EXPECT_EQ(vm->getLunaroText(), String("额度不足"));
    EXPECT_TRUE(vm->hasLunaroRow());
    // Without a credit product there is no row and no reason either, so the text is nil and not an
    // empty message.
    open(choice("10000", "3000", nullptr));
    EXPECT_FALSE(vm->hasLunaroRow());
    EXPECT_TRUE(vm->getLunaroText().isNil());
}

// Each case changes one condition of a fresh choice and names the text it must lead to.
// "Otherwise" changes nothing and gets the general text, which is what remains when no rule
// applies.
TEST_F(CompositePayViewModelTest, BalanceErrorTextTakesTheFirstRuleThatHolds) {
    struct Case {
        const char* name;
        // The function works on the opener's item and the session user before open(), because the
        // model copies the item.
        std::function<void(QXWalletMethodsOfPayItem&, QXWalletUserInfo&)> setUp;
        const char* text;
    } cases[] = {
        {"Credit", [](auto& i, auto&) { i.isSelectLunaro = true; }, "不支持与澄月付信用支付组合"},
        {"UserReason", [](auto&, auto& u) { u.balance_unsupport_reason = "账户已冻结"; }, "账户已冻结"},
        {"NoBalance", [](auto& i, auto&) { i.userConsumptionItem->balance_amount = "0"; }, "暂无可用余额"},
        {"Recharge", [](auto&, auto&) { QXWalletPayMainManager::getInstance()->intoType = kQXWalletIntoTypeRecharge; },
         "余额充值不能使用余额进行支付"},
        {"MerchantClosed", [](auto& i, auto&) { i.payPostInfoItem->balancePostInfo = {}; }, "商家已关闭余额支付"},
        {"Discount", [](auto& i, auto&) { i.compositeArr->addObject(coupon("cpn-1", true)); },
         "余额暂不能与满减、优惠券共同使用"},
        {"Otherwise", [](auto&, auto&) {}, "本订单不支持余额支付"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // intoType lives in a singleton and the user is shared by all cases, so both are reset on
        // each pass. Without this the recharge type or the frozen-account reason would decide the
        // cases that follow.
        QXWalletPayMainManager::getInstance()->intoType = kQXWalletIntoTypePay;
        user->balance_unsupport_reason = String();
        auto item = choice("10000", "3000");
        c.setUp(*item, *user);
        open(item);
        EXPECT_EQ(vm->getBalanceErrorText(), String(c.text));
    }
    // Leaves the singleton in the pay state for later tests, even if the recharge case were moved
    // to the end of the list.
    QXWalletPayMainManager::getInstance()->intoType = kQXWalletIntoTypePay;
}

TEST_F(CompositePayViewModelTest, AddCardRowAndCardTitles) {
    auto item = choice("10000", "3000");
    // Two more cards make four. The fifth one added below reaches the limit, and only then does
    // the row have a text to show although binding was already refused.
    for (int i = 0; i < 2; ++i) item->bindCardArray->addObject(QXWalletCardInfo::create());
    user->can_bind_card_flag = false;
    open(item);
    EXPECT_FALSE(vm->addCardAvailable());
    EXPECT_TRUE(vm->getAddCardText().isNil());  // four cards, no bind permission: nothing to say
    item->bindCardArray->addObject(QXWalletCardInfo::create());
    open(item);
    EXPECT_EQ(vm->getAddCardText(), String("银行卡数量已达上限，请先去我的银行卡解绑"));

    // A title is the bank name, a word for the card type, two spaces and the masked number. Type 1
    // gives 信用卡, type 2 gives 储蓄卡, and type 0 gives neither the word nor the spaces.
    auto card = [](int32_t type, const char* number) {
        auto c = QXWalletCardInfo::create();
        c->cardType = type;
        c->bankName = "沙箱银行";
        c->card_no = number;
        return c;
    };
    auto titles = QXWalletMethodsOfPayItem::create();
    titles->bindCardArray->addObject(card(1, "6225000011118888"));
    titles->bindCardArray->addObject(card(2, "6217000011116666"));
    titles->bindCardArray->addObject(card(0, "6200000011111234"));
    // A number shorter than four digits is shown whole after the mask instead of being cut out of
    // range.
    titles->bindCardArray->addObject(card(2, "123"));
    open(titles);
    EXPECT_EQ(vm->titleOfCellAtIndexpath(row(0)), String("沙箱银行信用卡  **** 8888"));
    EXPECT_EQ(vm->titleOfCellAtIndexpath(row(1)), String("沙箱银行储蓄卡  **** 6666"));
    EXPECT_EQ(vm->titleOfCellAtIndexpath(row(2)), String("沙箱银行**** 1234"));
    EXPECT_EQ(vm->titleOfCellAtIndexpath(row(3)), String("沙箱银行储蓄卡  **** 123"));
    EXPECT_TRUE(vm->titleOfCellAtIndexpath(row(4)).isNil());  // the add-card row
}

// The sections are cards plus the add-card row, then balance plus the credit row, then discounts.
// Two cards, one credit product and one coupon give 3, 2 and 1 rows; a part that is missing moves
// the later sections up.
TEST_F(CompositePayViewModelTest, SectionsRowsAndHeadersPerOpener) {
    struct Case {
        const char* name;
        int32_t type;
        bool cards, coupons, credit;
        std::vector<long> rows;
        // The header height follows the content and not the position: the discounts get 43 even as
        // the only section of type 2, and the balance section gets 10 below the cards but 0 when
        // it comes first.
        std::vector<double> headers;
        // Some layouts answer 1 for the index just past their last section, so callers must stay
        // below numberOfSectionsInTableView.
        long beyond;  // rows of a section past the list
    } cases[] = {
        {"CashDesk", 0, true, true, true, {3, 2, 1}, {0, 10, 43}, 0},
        {"CashDeskNoCoupons", 0, true, false, false, {3, 1}, {0, 10}, 0},
        {"PayMainWithCards", 1, true, true, true, {3, 2, 1}, {0, 10, 43}, 0},
        {"PayMainWithoutCards", 1, false, true, true, {2, 1}, {0, 43}, 1},
        {"PayMainWithoutCardsOrCoupons", 1, false, false, true, {2}, {0}, 0},
        {"CardForm", 2, true, true, true, {1}, {43}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = choice("10000", "3000", c.credit ? "1" : nullptr);
        // Type 1 drops its card section when the array is empty, so the balance moves up to
        // section 0.
        if (!c.cards) item->bindCardArray = px::MutableArray::create();
        if (c.coupons) item->compositeArr->addObject(coupon("cpn-1", false));
        open(item, c.type);
        ASSERT_EQ(vm->numberOfSectionsInTableView(), static_cast<long>(c.rows.size()));
        for (std::size_t s = 0; s < c.rows.size(); ++s) {
            EXPECT_EQ(vm->numberOfRowsInSection(static_cast<long>(s)), c.rows[s]) << s;
            EXPECT_EQ(vm->heightForHeaderInSection(static_cast<long>(s)), c.headers[s]) << s;
        }
        EXPECT_EQ(vm->numberOfRowsInSection(static_cast<long>(c.rows.size())), c.beyond);
    }
    // The title depends on the interface type alone; the item left over from the last case plays
    // no part.
    vm->setInterfaceType(2);
    EXPECT_EQ(vm->titleForCompositePayVC(), String("途万钱包新人优惠"));
    vm->setInterfaceType(0);
    EXPECT_EQ(vm->titleForCompositePayVC(), String("选择支付方式"));
}

TEST_F(CompositePayViewModelTest, CardMarksAndTheSelectedCard) {
    auto item = choice("10000", "3000");
    // The marks are cleared before open(), because resetBankSelectIndex takes the index from them.
    for (const auto& v : item->bindCardArray->array()) v.as<QXWalletCardInfo>()->isSelected = false;
    open(item);
    EXPECT_EQ(vm->selectBankIndex, -1);  // no card marked: none chosen
    vm->setBankCardItemSelectStatus();
    EXPECT_FALSE(vm->cardInfoForIndexpath(row(0))->isSelected);

    // The index is set first, the marks are then brought in line with it, and selectBandCard
    // finally takes the marked card. Skipping the middle step would leave the old marks for it to
    // read.
    vm->selectBankIndex = 1;
    vm->setBankCardItemSelectStatus();
    vm->selectBandCard();
    EXPECT_EQ(vm->payItem()->selectedBandCard, vm->cardInfoForIndexpath(row(1)));
    // An unusable marked card is not taken; the previous choice stays.
    vm->cardInfoForIndexpath(row(1))->card_state = false;
    vm->selectBandCard();
    EXPECT_EQ(vm->payItem()->selectedBandCard, vm->cardInfoForIndexpath(row(1)));
    // Nothing left for the card: no card.
    split()->setEasypay_amount("0");
    vm->selectBandCard();
    EXPECT_FALSE(vm->payItem()->selectedBandCard);
}

// The amount is the card share plus the balance share, but at most the total. 7000 and 3000 make
// 10000 and are cut to 9500, 6500 and 3000 meet the cap exactly, and 4000 and 3000 stay at 7000.
TEST_F(CompositePayViewModelTest, AmountToPayIsCappedAtTheTotal) {
    open(choice("9500", "3000"));
    split()->setEasypay_amount("7000");
    split()->setBalance_pay_amount("3000");
    EXPECT_EQ(vm->needPayAmount(), 9500);  // a discount lowered the total
    split()->setEasypay_amount("6500");
    EXPECT_EQ(vm->needPayAmount(), 9500);
    split()->setEasypay_amount("4000");
    EXPECT_EQ(vm->needPayAmount(), 7000);
    // Whole cents of a large order stay exact.
    split()->total_amount = "1677721700";
    // Single-precision floats of this size lie 128 apart, so a sum made with them would lose the
    // last cents. The amounts have to be handled as whole numbers.
    split()->setEasypay_amount("1677721699");
    split()->setBalance_pay_amount("0");
    EXPECT_EQ(vm->needPayAmount(), 1677721699);
}

TEST_F(CompositePayViewModelTest, AnUnusableBalanceHandsItsShareToTheCard) {
    // The opener's choice still carries a balance share, but a chosen coupon rules the balance out.
    auto item = choice("10000", "3000");
    item->isSelectBalance = true;
    item->userConsumptionItem->setBalance_pay_amount("3000");
    // 3000 and 6700 make 9700, the order of 10000 less the coupon's 300. When the balance is ruled
    // out its 3000 moves to the card, so the card pays 9700 and the discount is kept.
    item->userConsumptionItem->setEasypay_amount("6700");
    item->compositeArr->addObject(coupon("cpn-1", true));
    open(item);
    EXPECT_FALSE(vm->payItem()->isSelectBalance);
    EXPECT_TRUE(split()->balance_pay_amount().isNil());
    EXPECT_EQ(split()->easypay_amount(), String("9700"));
    EXPECT_EQ(vm->needPayAmount(), 9700);
    // With the credit product chosen the share is left alone.
    auto credit = choice("10000", "3000");
    credit->isSelectLunaro = true;
    credit->userConsumptionItem->setBalance_pay_amount("3000");
    open(credit);
    EXPECT_EQ(split()->balance_pay_amount(), String("3000"));
}

TEST_F(CompositePayViewModelTest, DiscountRowsFollowBalanceAndCredit) {
    auto item = choice("10000", "3000");
    item->compositeArr->addObject(coupon("cpn-1", false));
    // This discount cannot be selected and carries its own reason, which its row shows while
    // neither balance nor credit is chosen.
    auto closed = coupon("cpn-2", false, false);
    closed->select_state_desc = "订单金额未满200元";
    item->compositeArr->addObject(closed);
    open(item);
    EXPECT_TRUE(vm->couponsAvailableAtIndexpath(row(0, 2)));
    EXPECT_TRUE(vm->getCouponTextAtIndexpath(row(0, 2)).isNil());
    EXPECT_FALSE(vm->couponsAvailableAtIndexpath(row(1, 2)));
    EXPECT_EQ(vm->getCouponTextAtIndexpath(row(1, 2)), String("订单金额未满200元"));
    // Choosing the balance blocks even the discount that was selectable a moment ago, and the
    // reason changes to the one about the balance.
    vm->payItem()->isSelectBalance = true;
    EXPECT_FALSE(vm->couponsAvailableAtIndexpath(row(0, 2)));
    EXPECT_EQ(vm->getCouponTextAtIndexpath(row(0, 2)), String("暂不支持与余额同时使用"));
    EXPECT_FALSE(vm->couponItemAtIndexpath(row(2, 2)));
    // The row of an unselectable discount is accepted as well: the method only looks the item up.
    // Callers have to ask couponsAvailableAtIndexpath first.
    vm->resetUseCompositeItemAtIndexpath(row(1, 2));
    ASSERT_TRUE(vm->useCompositeItem);
    EXPECT_EQ(vm->useCompositeItem->id_, String("cpn-2"));
    vm->resetUseCompositeItemAtIndexpath(row(5, 2));  // no item there: unchanged
    EXPECT_EQ(vm->useCompositeItem, vm->couponItemAtIndexpath(row(1, 2)));
}

// The button depends on the opener, on whether any bound card is usable and on what is already
// chosen. The title changes to adding a card only when there are no cards and credit is not
// chosen.
TEST_F(CompositePayViewModelTest, ConfirmButtonPerOpener) {
    // From the pay main manager without bound cards: add a new card.
    auto item = choice("10000", "3000");
    item->bindCardArray = px::MutableArray::create();
    open(item, 1);
    EXPECT_TRUE(vm->shouldHiddenSureButton());
    EXPECT_EQ(vm->titleOfSureButton(), String("添加新银行卡"));
    vm->payItem()->isSelectLunaro = true;
    EXPECT_EQ(vm->titleOfSureButton(), String("选定"));

    // With cards none of which is usable: disabled from the pay main manager and the cash desk.
    auto dead = choice("10000", "3000");
    // The same item is opened three times below. That works because each open() makes a new copy,
    // so the balance chosen in one pass is not carried into the next.
    for (const auto& v : dead->bindCardArray->array()) v.as<QXWalletCardInfo>()->card_state = false;
    open(dead, 1);
    EXPECT_FALSE(vm->shouldHiddenSureButton());
    open(dead, 0);
    EXPECT_FALSE(vm->shouldHiddenSureButton());
    vm->payItem()->isSelectBalance = true;
    vm->localCalculation();  // 3000 of 10000: still not enough
    EXPECT_FALSE(vm->shouldHiddenSureButton());
    // For type 2 the button stays usable although no card is, so the card check does not apply to
    // this opener.
    open(dead, 2);
    EXPECT_TRUE(vm->shouldHiddenSureButton());
}

}  // namespace
