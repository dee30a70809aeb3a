// The composite pay screen for the sandbox user "dora" (apps/sandbox-server/data: a usable debit
// card, a credit card to complete, 30.00 of balance, the credit product and four discounts in
// composite-orders.json) on an order of 100.00, through the UI driver. The amounts the server
// answers are those of its own discount table: 满100减5 takes 5.00, 新人立减3元 3.00.
#include "SMSAndPasswordScreenTestSupport.h"

#include <px/ui/TableView.h>

#include "commonlogic/UI/Models/CompositeCouponItem.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserResultInfo.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "safepay/Logic/Models/QXWalletCalculatingMoneyResult.h"
#include "safepay/Logic/Public/QXWalletPayLogicPulic.h"
#include "safepay/UI/Controllers/Public/Password/QXWalletPaymentPasswordViewController.h"
#include "safepay/UI/Controllers/PayVC/QXWTCashDeskViewModel.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCashDeskViewController.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCompositePayViewController.h"
#include "safepay/UI/Views/CompositeTableViewCell/QXWalletCompositeTableViewCell.h"

using namespace qxw;
using namespace px::ui;
using px::String;

namespace {

constexpr const char* kDoraToken = "sandbox-login-dora";

// The screen that opened composite pay: keeps the choices it is handed.
class RecordingOpener : public px::Object, public QXWalletCompositePayViewControllerDelegate {
public:
    void compositePayViewControllerSelectMethods(const std::shared_ptr<QXWalletCompositePayViewController>& vc,
                                                 const std::shared_ptr<QXWalletMethodsOfPayItem>& item) override {
        from = vc;
        choices.push_back(item);
    }
    std::shared_ptr<QXWalletCompositePayViewController> from;
    std::vector<std::shared_ptr<QXWalletMethodsOfPayItem>> choices;
};

class CompositePayScreenTest : public testsupport::SandboxScreenTest {
protected:
    void SetUp() override {
        SandboxScreenTest::SetUp();
        opener = std::make_shared<RecordingOpener>();
        enterOrder();
    }
    // Dora's user info for an order of 100.00, kept as the pay main manager keeps an answer.
    void enterOrder() {
        login_->setToken(kDoraToken);
        auto users = QXWalletUserInfoManager::shareUserInfoManager();
        users->updateCurrentUserInfo(nullptr);
        std::shared_ptr<QXWalletUserResultInfo> answer;
        users->fetchUserInfoBlock(nullptr, [&](const std::shared_ptr<QXWalletUserResultInfo>& r) { answer = r; });
        ASSERT_TRUE(runUntil([&] { return answer != nullptr; }, 30));
        ASSERT_EQ(answer->resultCode, 0) << answer->retMsg.utf8();
        ASSERT_TRUE(user() && answer->orderInfo);
        runningOrder("SBCOMP20261231", "10000");
        mm()->payPostInfoItem = answer->orderInfo->payPostInfoItem;
        mm()->spItem = answer->orderInfo->spInfo;
        mm()->consumptionItem = QXWalletPayLogicPulic::updateBalanceWithOldItem(answer->orderInfo->consumer);
        mm()->miscItem = answer->miscItem;
    }
    // Composite pay as the cash desk opens it: the desk's choice, the opener as delegate.
    std::shared_ptr<QXWalletCompositePayViewController> openFromCashDesk() {
        auto vc = QXWalletCompositePayViewController::create();
        vc->setDelegate(opener);
        auto item = mm()->getPayItem();
        QXWalletPayLogicPulic::getCurrentPayType(item);
        vc->viewModel()->setInterfaceType(kQXWalletCompositeInterfaceFromCashDesk);
        vc->viewModel()->setPayItem(item);
        show(vc);
        return vc;
    }
    // Composite pay as the first cashier screen of the pay.
    std::shared_ptr<QXWalletCompositePayViewController> openFromPayMain() {
        mm()->createCompositePay(screens.root);
        auto vc = mm()->compositePayVC;
        if (!vc || !runUntil([&] { return vc->isViewLoaded() && vc->view()->window() != nullptr; }, 5)) return nullptr;
        ts().drain();
        return vc;
    }
    static std::shared_ptr<QXWalletCompositeTableViewCell> cell(
        const std::shared_ptr<QXWalletCompositePayViewController>& vc, long row, long section) {
        return std::dynamic_pointer_cast<QXWalletCompositeTableViewCell>(
            vc->selectTableView()->cellForRowAtIndexPath(IndexPath::indexPathForRowInSection(row, section)));
    }
    // A finger on the row that shows the text.
    static bool tapRow(const char* text) {
        auto view = UiDriver::findByText(text);
        return view && UiDriver::tap(view);
    }
    static String amountText(const std::shared_ptr<QXWalletCompositePayViewController>& vc) {
        return vc->paymentAmountLabel()->text();
    }
    const std::shared_ptr<UserConsumptionInfoItem>& split(
        const std::shared_ptr<QXWalletCompositePayViewController>& vc) {
        return vc->viewModel()->payItem()->userConsumptionItem;
    }

    std::shared_ptr<RecordingOpener> opener;
};

TEST_F(CompositePayScreenTest, BalancePlusCardGoesBackToTheCashDesk) {
    auto vc = openFromCashDesk();
    EXPECT_EQ(vc->myTitleLabel()->text(), String("选择支付方式"));
    EXPECT_EQ(amountText(vc), String("需付款 ¥100.00"));
    for (const char* shown :
         {"沙箱储蓄银行储蓄卡  **** 5555", "沙箱信用卡银行信用卡  **** 7777", "使用新银行卡", "余额 30.00元 ",
          "本单可用 30.00元", "澄月付", "可用额度5000.00元", "可选优惠", "满100减5", "-¥5.00", "新人立减3元", "-¥3.00"})
        EXPECT_TRUE(UiDriver::findByText(shown)) << shown;
    EXPECT_TRUE(vc->sureButton()->isEnabled());
    EXPECT_EQ(UiDriver::textOf(vc->sureButton()), String("选定"));

    ASSERT_TRUE(tapRow("余额 30.00元 "));
    EXPECT_TRUE(vc->viewModel()->payItem()->isSelectBalance);
    EXPECT_EQ(split(vc)->balance_pay_amount(), String("3000"));
    EXPECT_EQ(split(vc)->easypay_amount(), String("7000"));
    EXPECT_EQ(amountText(vc), String("需付款 ¥100.00"));  // balance and card still pay the whole order
    // The balance and a discount do not go together; the credit product neither, once a card pays.
    ASSERT_TRUE(tapRow("满100减5"));
    EXPECT_TRUE(UiDriver::runUntilVisible("暂不支持与余额同时使用"));
    fastForward(3.0);

    ASSERT_TRUE(UiDriver::tap(vc->sureButton()));
    ASSERT_EQ(opener->choices.size(), 1u);
    EXPECT_EQ(opener->from, vc);
    auto chosen = opener->choices[0];
    EXPECT_TRUE(chosen->isSelectBalance);
    EXPECT_FALSE(chosen->isSelectLunaro);
    EXPECT_EQ(chosen->userConsumptionItem->balance_pay_amount(), String("3000"));
    EXPECT_EQ(chosen->userConsumptionItem->easypay_amount(), String("7000"));
    ASSERT_TRUE(chosen->selectedBandCard);
    EXPECT_EQ(chosen->selectedBandCard->card_no, String("6217********5555"));
    ASSERT_TRUE(runUntil([&] { return screens.nav->topViewController() != vc; }));
    // What the opener holds did not change while the user chose.
    EXPECT_FALSE(mm()->consumptionItem->balance_pay_amount() == String("3000"));
}

// The first row lay under the navigation bar (window y 20-64), whose title took its touch: a
// user with several cards could not choose the first one. A finger at the centre of each card
// row of a three-card chooser chooses that card.
TEST_F(CompositePayScreenTest, AFingerOnEachCardRowChoosesThatCard) {
    auto third = user()->bandCardArray->objectAtIndex(0).as<QXWalletCardInfo>()->copy();
    third->card_no = "6217********3333";
    user()->bandCardArray->addObject(px::Value(third));
    auto vc = openFromCashDesk();
    ASSERT_TRUE(vc->navigationController() && !vc->navigationController()->isNavigationBarHidden());
    auto bar = vc->navigationController()->navigationBar();
    const double barBottom = bar->convertRectToView(bar->bounds(), nullptr).maxY();
    EXPECT_EQ(barBottom, 64);
    EXPECT_EQ(vc->viewModel()->selectBankIndex, 0);
    const char* rows[] = {"沙箱储蓄银行储蓄卡  **** 5555", "沙箱信用卡银行信用卡  **** 7777",
                          "沙箱储蓄银行储蓄卡  **** 3333"};
    // The second, the third, then the first again.
    for (long row : {1L, 2L, 0L}) {
        SCOPED_TRACE(row);
        auto shown = cell(vc, row, 0);
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->isDescendantOfView(vc->selectTableView()));
        EXPECT_TRUE(UiDriver::findByText(rows[row])->isDescendantOfView(shown));
        const Rect inWindow = shown->convertRectToView(shown->bounds(), nullptr);
        EXPECT_GE(inWindow.minY(), barBottom);
        // A touch at the row's centre in window coordinates lands on the row.
        ASSERT_TRUE(UiDriver::tap(shown));
        EXPECT_EQ(vc->viewModel()->selectBankIndex, row);
        EXPECT_TRUE(vc->viewModel()->cardInfoForIndexpath(IndexPath::indexPathForRowInSection(row, 0))->isSelected);
    }
    ASSERT_TRUE(UiDriver::tap(vc->sureButton()));
    ASSERT_EQ(opener->choices.size(), 1u);
    ASSERT_TRUE(opener->choices[0]->selectedBandCard);
    EXPECT_EQ(opener->choices[0]->selectedBandCard->card_no, String("6217********5555"));
}

TEST_F(CompositePayScreenTest, DiscountsAreWorkedOutByTheServer) {
    auto vc = openFromCashDesk();
    ASSERT_TRUE(tapRow("新人立减3元"));
    EXPECT_TRUE(vc->viewModel()->isLoadData);
    EXPECT_TRUE(hudShown());
    // Another discount while the server calculates is refused; the credit row has no such guard.
    auto toggled = vc->viewModel()->useCompositeItem;
    ASSERT_TRUE(vc->selectTableView()->tapRowAtIndexPath(IndexPath::indexPathForRowInSection(0, 2)));
    EXPECT_TRUE(UiDriver::runUntilVisible("途万钱包正在计算金额，请稍等..."));
    EXPECT_EQ(vc->viewModel()->useCompositeItem, toggled);
    ASSERT_TRUE(settledScreen());
    EXPECT_FALSE(vc->viewModel()->isLoadData);
    EXPECT_EQ(amountText(vc), String("需付款 ¥97.00"));
    EXPECT_EQ(split(vc)->coupon_no, String("cpn-new-user-3"));
    EXPECT_TRUE(split(vc)->activity_no.isNil());
    EXPECT_EQ(split(vc)->easypay_amount(), String("9700"));
    fastForward(3.0);

    // With a discount chosen the balance and the credit product explain why they are off.
    EXPECT_TRUE(UiDriver::findByText("余额暂不能与满减、优惠券共同使用"));
    EXPECT_TRUE(UiDriver::findByText("澄月付信用支付暂不能与满减、优惠券共同使用"));
    // The chosen discount's amount in red; the others greyed now the chosen one excludes nothing.
    EXPECT_TRUE(cell(vc, 1, 2)->tailLabel()->textColor()->isEqual(*CommonUI::colorWithStr("E94643")));
    EXPECT_TRUE(cell(vc, 0, 2)->tailLabel()->textColor()->isEqual(*CommonUI::colorWithStr("666666")));

    ASSERT_TRUE(tapRow("满100减5"));
    ASSERT_TRUE(settledScreen());
    EXPECT_EQ(amountText(vc), String("需付款 ¥92.00"));
    EXPECT_EQ(split(vc)->activity_no, String("act-full-100-minus-5"));
    ASSERT_TRUE(tapRow("新人立减3元"));
    ASSERT_TRUE(settledScreen());
    EXPECT_EQ(amountText(vc), String("需付款 ¥95.00"));
    EXPECT_TRUE(split(vc)->coupon_no.isNil());

    // A discount that may not be chosen explains itself and sends nothing.
    ASSERT_TRUE(tapRow("满200减20"));
    EXPECT_TRUE(UiDriver::runUntilVisible("订单金额未满200元"));
    EXPECT_FALSE(vc->viewModel()->isLoadData);
    fastForward(3.0);

    ASSERT_TRUE(UiDriver::tap(vc->sureButton()));
    ASSERT_EQ(opener->choices.size(), 1u);
    EXPECT_EQ(opener->choices[0]->userConsumptionItem->activity_no, String("act-full-100-minus-5"));
    EXPECT_EQ(opener->choices[0]->userConsumptionItem->easypay_amount(), String("9500"));
}

TEST_F(CompositePayScreenTest, ARefusedCalculationGivesTheDiscountBack) {
    auto vc = openFromCashDesk();
    // The last discount lies below the fold: the user scrolls it up first.
    vc->selectTableView()->scrollToRowAtIndexPathAtScrollPositionAnimated(IndexPath::indexPathForRowInSection(3, 2),
                                                                          TableViewScrollPosition::Bottom, false);
    ASSERT_TRUE(tapRow("周末立减2元"));
    EXPECT_TRUE(UiDriver::runUntilVisible("该优惠券已被领完，请选择其他优惠", 30));
    EXPECT_FALSE(hudShown());
    EXPECT_FALSE(vc->viewModel()->isLoadData);
    auto coupon = vc->viewModel()->couponItemAtIndexpath(IndexPath::indexPathForRowInSection(3, 2));
    ASSERT_TRUE(coupon);
    EXPECT_EQ(coupon->id_, String("cpn-withdrawn"));
    EXPECT_FALSE(coupon->selected);
    EXPECT_EQ(amountText(vc), String("需付款 ¥100.00"));
    EXPECT_EQ(split(vc)->easypay_amount(), String("10000"));
    EXPECT_EQ(vc->viewModel()->selectBankIndex, 0);
    fastForward(3.0);
}

TEST_F(CompositePayScreenTest, CreditAndCardRows) {
    auto vc = openFromCashDesk();
    // The already chosen card: nothing happens.
    ASSERT_TRUE(tapRow("沙箱储蓄银行储蓄卡  **** 5555"));
    EXPECT_EQ(vc->viewModel()->selectBankIndex, 0);
    // The credit card that needs completing can be chosen.
    ASSERT_TRUE(tapRow("沙箱信用卡银行信用卡  **** 7777"));
    EXPECT_EQ(vc->viewModel()->selectBankIndex, 1);
    EXPECT_TRUE(vc->viewModel()->cardInfoForIndexpath(IndexPath::indexPathForRowInSection(1, 0))->isSelected);

    // The credit product: the full order, every other row off.
    ASSERT_TRUE(tapRow("澄月付"));
    EXPECT_TRUE(vc->viewModel()->payItem()->isSelectLunaro);
    EXPECT_EQ(vc->viewModel()->needPayAmount(), 10000);
    EXPECT_TRUE(UiDriver::findByText("不支持与澄月付信用支付组合"));
    EXPECT_TRUE(UiDriver::findByText("本单可用 0.00元") == nullptr);  // an unusable balance shows its reason
    ASSERT_TRUE(tapRow("使用新银行卡"));
    EXPECT_TRUE(UiDriver::runUntilVisible("不支持与澄月付信用支付组合"));
    fastForward(3.0);
    ASSERT_TRUE(tapRow("澄月付"));
    EXPECT_FALSE(vc->viewModel()->payItem()->isSelectLunaro);
    EXPECT_EQ(split(vc)->easypay_amount(), String("10000"));

    // Confirming a card that needs completing goes on to the password, not back to the desk.
    ASSERT_TRUE(UiDriver::tap(vc->sureButton()));
    EXPECT_TRUE(opener->choices.empty());
    EXPECT_TRUE(runUntil([&] { return screens.find<QXWalletPaymentPasswordViewController>() != nullptr; }, 10));
}

TEST_F(CompositePayScreenTest, BackAsksBeforeGivingUpThePayWhenOpenedByThePay) {
    auto vc = openFromPayMain();
    ASSERT_TRUE(vc);
    EXPECT_TRUE(runUntil([&] { return !vc->interactivePopGestureRecognizer_enabled(); }, 2));
    vc->goBack(px::Value(std::static_pointer_cast<px::Object>(vc->leftButton())));
    ASSERT_TRUE(UiDriver::isAlertShown());
    EXPECT_EQ(UiDriver::alertTitle(), String("确定放弃本次付款？"));
    EXPECT_EQ(UiDriver::alertButtonTitles(), (std::vector<String>{"确定", "取消"}));
    EXPECT_FALSE(vc->leftButton()->isUserInteractionEnabled());
    ASSERT_TRUE(UiDriver::answerAlert("取消"));
    fastForward(0.5);
    EXPECT_TRUE(vc->leftButton()->isUserInteractionEnabled());
    EXPECT_TRUE(host->messages.empty());

    vc->goBack(px::Value(std::static_pointer_cast<px::Object>(vc->leftButton())));
    ASSERT_TRUE(UiDriver::answerAlert("确定"));
    ASSERT_TRUE(runUntil([&] { return host->last() != nullptr; }));
    EXPECT_EQ(host->last()->name, String("QXWalletPayFailed"));
    EXPECT_EQ(host->last()->entry(kQXWalletPayCodeKey).integerValue(), 2);
}

TEST_F(CompositePayScreenTest, LeavingWithTheAlertUpDoesNotCancelThePay) {
    // Opened as the pay's first cashier screen over the host's navigation.
    auto vc = QXWalletCompositePayViewController::create();
    vc->viewModel()->setInterfaceType(kQXWalletCompositeInterfaceFromPayMain);
    vc->viewModel()->setPayItem(mm()->getPayItem());
    show(vc);
    vc->goBack(px::Value());
    ASSERT_TRUE(UiDriver::isAlertShown());
    // Another screen goes over composite pay: the alert goes, without its buttons' actions.
    show(QXWalletBaseViewController::create());
    EXPECT_FALSE(UiDriver::isAlertShown());
    fastForward(1.0);
    EXPECT_TRUE(host->messages.empty());
    EXPECT_TRUE(mm()->orderInfo);  // the pay is still running
}

TEST_F(CompositePayScreenTest, ConfirmingACardFromThePayOpensTheCashDeskWithThatChoice) {
    auto vc = openFromPayMain();
    ASSERT_TRUE(vc);
    ASSERT_TRUE(tapRow("余额 30.00元 "));
    ASSERT_TRUE(UiDriver::tap(vc->sureButton()));
    ASSERT_TRUE(runUntil([&] { return mm()->cashDeskVC != nullptr; }, 10));
    auto desk = mm()->cashDeskVC->viewModel();
    ASSERT_TRUE(desk && desk->payItem());
    EXPECT_EQ(desk->payType(), kQXWalletPayTypeBalanceAndCard);
    EXPECT_TRUE(desk->payItem()->isSelectBalance);
    EXPECT_EQ(desk->payItem()->userConsumptionItem->balance_pay_amount(), String("3000"));
    EXPECT_EQ(desk->payItem()->userConsumptionItem->easypay_amount(), String("7000"));
    ASSERT_TRUE(desk->payItem()->selectedBandCard);
    EXPECT_EQ(desk->payItem()->selectedBandCard->card_no, String("6217********5555"));
}

TEST_F(CompositePayScreenTest, WithoutBoundCardsThePayStartsAddingOne) {
    user()->bandCardArray = px::MutableArray::create();
    auto vc = openFromPayMain();
    ASSERT_TRUE(vc);
    EXPECT_EQ(vc->viewModel()->numberOfSectionsInTableView(), 2);  // balance and credit, discounts
    EXPECT_FALSE(UiDriver::findByText("使用新银行卡"));
    // Without a usable card the pay takes the credit product at first; the user gives it up.
    EXPECT_TRUE(vc->viewModel()->payItem()->isSelectLunaro);
    ASSERT_TRUE(tapRow("澄月付"));
    EXPECT_FALSE(vc->viewModel()->payItem()->isSelectLunaro);
    EXPECT_EQ(UiDriver::textOf(vc->sureButton()), String("添加新银行卡"));
    EXPECT_TRUE(vc->sureButton()->isEnabled());
    ASSERT_TRUE(UiDriver::tap(vc->sureButton()));
    // Adding a card begins with the payment password.
    EXPECT_TRUE(runUntil([&] { return screens.find<QXWalletPaymentPasswordViewController>() != nullptr; }, 10));
}

}  // namespace

namespace {

TEST_F(CompositePayScreenTest, LeavingTheWalletDropsARunningCalculation) {
    auto vc = openFromCashDesk();
    ASSERT_TRUE(tapRow("新人立减3元"));
    ASSERT_TRUE(vc->viewModel()->isLoadData);
    // The user leaves before the server answers: the answer changes nothing any more.
    screens.nav->popToRootViewControllerAnimated(false);
    ts().drain();
    // The client sends its requests one after the other: once a later calculation has its
    // answer, the dropped one's answer has come back too.
    auto later = QXWalletPayInfo::create();
    later->total_amount = "10000";
    bool answered = false;
    TulvanWalletSafePayLogic::sharedLogic()->payManager()->calculatingMoneyBlock(
        later, [&](const std::shared_ptr<QXWalletCalculatingMoneyResult>&, const px::ErrorRef&) { answered = true; });
    ASSERT_TRUE(runUntil([&] { return answered; }, 30));
    EXPECT_TRUE(vc->viewModel()->isLoadData);
    EXPECT_EQ(split(vc)->easypay_amount(), String("10000"));
    EXPECT_EQ(amountText(vc), String("需付款 ¥100.00"));
    EXPECT_TRUE(opener->choices.empty());
}

TEST_F(CompositePayScreenTest, WithAnEmbeddedLoginTheUserCanSignOut) {
    QXWalletUserInfoManager::shareUserInfoManager()->setIsEmbeddedLogin(true);
    auto vc = openFromCashDesk();
    EXPECT_FALSE(vc->rightButton()->isHidden());
    vc->rightItemClick(px::Value());
    ASSERT_TRUE(UiDriver::isAlertShown());
    EXPECT_EQ(UiDriver::alertButtonTitles(), (std::vector<String>{"退出账号", "取消"}));
    ASSERT_TRUE(UiDriver::answerAlert("退出账号"));
    ASSERT_TRUE(runUntil([&] { return host->last() != nullptr; }));
    EXPECT_EQ(host->last()->name, String("QXWalletPayFailed"));
    EXPECT_EQ(host->last()->entry(kQXWalletPayCodeKey).integerValue(), 2);
    QXWalletUserInfoManager::shareUserInfoManager()->setIsEmbeddedLogin(false);
}

}  // namespace
