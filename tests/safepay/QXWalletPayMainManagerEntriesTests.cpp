// The pay main manager's smaller entries and what they leave behind: the user-info request of a
// pay, the answers of a bind without pay, the host's set-password, SMS and result pages, the
// scheme pay's root, the progress HUD and the notifications that close or restart a flow.
#include <gtest/gtest.h>

#include <algorithm>

#include <px/dispatch/NotificationCenter.h>
#include <px/testing/UiDriver.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Make.h>
#include <px/ui/Window.h>

#include "PayMainFlowTestSupport.h"
#include "QXWalletPayMainManagerTestSupport.h"
#include "commonlogic/Logic/Request/TulvanWalletUserInfoRequest.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserResultInfo.h"
#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "commonui/UI/Controllers/WebVC/QXThreePassVerificationWebViewController.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/UI/Controllers/CardElements/QXWalletCardElementsViewController.h"
#include "safepay/UI/Controllers/CardList/QXWalletCardListViewController.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCashDeskViewController.h"
#include "safepay/UI/Controllers/MobileRechargeResult/QXWalletMobileRechargePayResultViewController.h"
#include "safepay/UI/Controllers/Public/Result/QXWalletPaymentResultViewController.h"
#include "safepay/UI/Controllers/Public/VerificationCode/QXWalletSMSVerificationCodeViewController.h"
#include "safepay/UI/Controllers/SchemePay/QXConfirmPayViewController.h"

using namespace qxw;
using namespace qxw::testsupport;
using px::String;
using px::testing::UiDriver;

namespace {

// Drives the manager's entry points directly and looks for the page, toast or host message each
// one ends in. Without showWindow() there is no window of its own making, which the progress test
// relies on for its first half.
class PayMainEntriesTest : public PayMainScreensTest {
protected:
    // A key window showing the host's navigation, so that toasts and HUDs have somewhere to go.
    px::ui::WindowRef showWindow() {
        // The caller keeps the returned reference for as long as it looks for toasts or HUDs on
        // the window.
        auto window = px::ui::Window::create();
        window->setRootViewController(screens.nav);
        window->makeKeyAndVisible();
        drain();
        return window;
    }
};

TEST_F(PayMainEntriesTest, ThePayAsksForTheUserInfoOfTheOrderAsTheServerKnowsIt) {
    // A cashier code makes it a cashier order (kind 5); the order string goes as the query.
    ASSERT_TRUE(m()->qxWalletPayMainEnterWithOrderInfo("order_no=e1&cashdesk_code=c9"));
    EXPECT_EQ(m()->money(), String("0.00"));  // no amount is an amount of nothing, which passes
    // Waiting for the request to exist is enough: the order's kind and query are checked without
    // needing the server's answer.
    ASSERT_TRUE(runUntil([&] { return QXWalletUserInfoManager::shareUserInfoManager()->currentRequest() != nullptr; }));
    EXPECT_EQ(m()->orderInfo->order_type, 5);
    // The order string is kept as the host gave it, with just a "?" put in front.
    EXPECT_EQ(m()->orderInfo->orderInfo, String("?order_no=e1&cashdesk_code=c9"));
}

TEST_F(PayMainEntriesTest, AFailedAnswerWithoutMessageShowsTheNetworkText) {
    // The toast is looked up on screen, so the window has to be up before the answer is handed in.
    auto window = showWindow();
    m()->qxWalletPayMainEnterWithPreOrderInfoUserResultInfo("order_no=o1", answer(3001));
    EXPECT_TRUE(UiDriver::findByText("网络不给力，请稍后重试"));
    // Guards the next line, which reads the message; the host is told of the failure as well as
    // the user.
    ASSERT_TRUE(host->last());
    EXPECT_EQ(host->last()->name, String("QXWalletPayFailed"));
}

TEST_F(PayMainEntriesTest, ThreePassVerificationPageForItsAnswer) {
    // Code 100036 with an address as its text opens the verification page instead of failing the
    // pay as other codes do above.
    m()->qxWalletPayMainEnterWithPreOrderInfoUserResultInfo("order_no=o1", answer(100036, "https://127.0.0.1/three"));
    auto page = waitFor<QXThreePassVerificationWebViewController>();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isGoToPay());
    EXPECT_EQ(page->backNum(), 2);
    // The pay is still undecided while the page is up, so the host must not have heard of a
    // failure yet.
    EXPECT_TRUE(host->messages.empty());
}

TEST_F(PayMainEntriesTest, TheUserInfoOfAPreOrderBecomesTheCurrentOne) {
    auto fetched = QXWalletUserInfo::create();
    fetched->bandCardArray = px::MutableArray::create();
    auto ok = answer(0);
    ok->userInfo = fetched;
    m()->qxWalletPayMainEnterWithPreOrderInfoUserResultInfo("order_no=o1&total_amount=300", ok);
    // The very object from the answer is taken over, not a copy, so what the pay reads afterwards
    // is the fetched user and no longer the fixture's.
    EXPECT_EQ(QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo(), fetched);
    EXPECT_EQ(m()->orderInfo->order_no, String("o1"));
    // The new user has no password and no card: the add-card form.
    auto form = waitFor<QXWalletCardElementsViewController>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->viewModel()->cardInfoRequestType, kQXWalletCardRequestTypeAddCardAndPay);
}

TEST_F(PayMainEntriesTest, ABindWithoutPayOpensTheFormWithoutAmounts) {
    // This flag alone turns the same answer handling from a pay into a bind.
    m()->bindWithoutPay = true;
    auto ok = answer(0);
    // The answer does carry a consumer, so the null consumption item below shows that a bind
    // leaves it aside, not that there was none.
    ok->orderInfo->consumer = UserConsumptionInfoItem::create();
    m()->afterUserInfoRequest(ok);
    EXPECT_EQ(m()->consumptionItem, nullptr);
    auto form = waitFor<QXWalletCardElementsViewController>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->viewModel()->cardInfoRequestType, kQXWalletCardRequestTypeAddCardWithoutPay);
    // Put back so that later work on this manager is not taken for a bind without pay.
    m()->bindWithoutPay = false;
}

TEST_F(PayMainEntriesTest, SettingThePasswordWithBoundCardsOpensTheCardListToFindIt) {
    addCard(card(2, true));
    m()->externalSetMobilePayPasswordWithRootVC(screens.root);
    EXPECT_TRUE(m()->isExternalSetPassword);
    // Setting a password from the host runs under the pay kind and is told apart by
    // isExternalSetPassword alone.
    EXPECT_EQ(m()->intoType, kQXWalletIntoTypePay);
    auto list = waitFor<QXWalletCardListViewController>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->viewModel()->cardInfoType, kQXWalletCardRequestTypeFindPassword);

    // Without cards: the card form, to find the password when there is one, else to add a card.
    user->bandCardArray = px::MutableArray::create();
    for (bool password : {true, false}) {
        SCOPED_TRACE(password);
        user->hasPassword = password;
        // Clears the pages of the round before; otherwise waitFor could find the earlier form and
        // the check would read the wrong view model.
        screens.nav->setViewControllers({screens.root});
        drain();
        m()->forgotPasswordWithVCWithRootVC(screens.root, screens.root);
        auto form = waitFor<QXWalletCardElementsViewController>();
        ASSERT_TRUE(form);
        EXPECT_EQ(form->viewModel()->cardInfoRequestType,
                  password ? kQXWalletCardRequestTypeFindPassword : kQXWalletCardRequestTypeAddCardWithoutPay);
    }
}

TEST_F(PayMainEntriesTest, TheHostsCardSMSAndResultPages) {
    auto chosen = card(2, true);
    px::Value got;
    // The block writes to got, which stands in for the host receiving the result of the SMS page.
    m()->getSMSWithCardInfoWithTokenWithBlockWithRootVC(
        chosen, "tok-3", [&](const px::Value& v) { got = v; }, screens.root);
    auto sms = waitFor<QXWalletSMSVerificationCodeViewController>();
    ASSERT_TRUE(sms);
    EXPECT_EQ(sms->verficationCodeViewModel()->verifyicationVCIntoType, 3);
    EXPECT_EQ(sms->verficationCodeViewModel()->sms_token, String("tok-3"));
    EXPECT_EQ(sms->verficationCodeViewModel()->payItem->selectedBandCard, chosen);
    // Called by hand in place of finishing the page: the block on the view model has to pass its
    // value on to the host's block unchanged.
    sms->verficationCodeViewModel()->unBindCardBlock(px::Value(1));
    EXPECT_EQ(got, px::Value(1));

    m()->externalEnterPaymentResultVCWithRootVCResultTypePayDesc(screens.root, 2, "处理中");
    auto result = waitFor<QXWalletPaymentResultViewController>();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->viewModel()->type(), 2);
    EXPECT_EQ(result->viewModel()->desc(), String("处理中"));
    // A result page opened by the host has a type and a text but no detail rows.
    EXPECT_EQ(result->viewModel()->showInfos(), nullptr);

    // Unlike the two entries above, this one is given no root controller, so the manager has to
    // find the place for the page itself.
    m()->showMobileRechargeResultViewControllerWithPayDescChargeTypeOrderNo("充值中", 1, "m-1");
    auto recharge = waitFor<QXWalletMobileRechargePayResultViewController>();
    ASSERT_TRUE(recharge);
    EXPECT_EQ(recharge->payDesc(), String("充值中"));
    EXPECT_EQ(recharge->chargeType(), 1);
    EXPECT_EQ(recharge->orderNo(), String("m-1"));
}

TEST_F(PayMainEntriesTest, AResultOfAnyOtherKindShowsTheSuccessTypeWithNothing) {
    // A null value carries neither a type nor a text. The page must still come up, with type 1 and
    // a nil text, so the user is not left without a result.
    m()->qxWalletShowPayResultViewControllerWithRootVC(px::Value::null(), screens.root);
    auto page = waitFor<QXWalletPaymentResultViewController>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->viewModel()->type(), 1);
    EXPECT_TRUE(page->viewModel()->desc().isNil());
}

TEST_F(PayMainEntriesTest, DuringASchemePayTheConfirmPageOnTopIsTheRoot) {
    m()->isSchemePaying = true;
    auto confirm = QXConfirmPayViewController::create();
    // The flag alone is not enough for this case: the confirm page also has to be on top of the
    // root's navigation.
    screens.nav->pushViewControllerAnimated(confirm, false);
    drain();
    EXPECT_EQ(m()->sdkRootController(), confirm);
    m()->isSchemePaying = false;
    // The confirm page is still on top; only the flag has changed. So the root is worked out at
    // each call, and the stored one was not overwritten during the scheme pay.
    EXPECT_EQ(m()->sdkRootController(), screens.root);
}

TEST_F(PayMainEntriesTest, TheProgressGoesOverTheKeyWindowOrTheRootsNavigation) {
    // Counts direct subviews only, so a HUD placed deeper in the tree counts as 0. That is what
    // tells the window and the navigation's view apart as its parent.
    auto hudsOf = [](const px::ui::ViewRef& view) {
        long n = 0;
        for (const auto& v : view->subviews())
            if (std::dynamic_pointer_cast<QXWalletProgressHUD>(v)) ++n;
        return n;
    };
    // No window has been shown yet, so the HUD falls back to the view of the root's navigation.
    m()->showProgressWithAnimated(false);
    EXPECT_EQ(hudsOf(screens.nav->view()), 1);
    m()->hideProgressWithAnimated(false);
    // Lets the removal finish before the HUDs are counted again.
    drain();
    EXPECT_EQ(hudsOf(screens.nav->view()), 0);

    // From here on there is a key window, and the same call puts its HUD there.
    auto window = showWindow();
    m()->showProgressWithAnimated(false);
    EXPECT_EQ(hudsOf(window), 1);
    m()->hideProgressWithAnimated(false);
    drain();
    EXPECT_EQ(hudsOf(window), 0);
}

TEST_F(PayMainEntriesTest, NotificationsThatCloseOrRestartAFlow) {
    auto window = showWindow();
    auto wallet = QXWalletBaseViewController::create();
    m()->pushWalletViewController(wallet);
    // The page has to be seen first, or the later check that it is gone would pass without
    // anything being closed.
    ASSERT_TRUE(runUntil([&] { return screens.find<QXWalletBaseViewController>() == wallet; }));

    // A first password set from the PC closes the wallet with a toast.
    post(kQXWalletSetPasswordWithPCPasswordSuccessedNotification);
    EXPECT_TRUE(UiDriver::findByText("设置密码成功"));
    EXPECT_TRUE(runUntil([&] { return screens.find<QXWalletBaseViewController>() == nullptr; }));
    // Closing the wallet also drops the root, so it is set again below before the next page is
    // pushed.
    EXPECT_EQ(m()->sdkRootController(), nullptr);

    // A withdrawal the host does not handle closes the wallet too.
    m()->setSdkRootController(screens.root);
    m()->pushWalletViewController(QXWalletBaseViewController::create());
    ASSERT_TRUE(runUntil([&] { return screens.find<QXWalletBaseViewController>() != nullptr; }));
    post(kQXWalletWithdrawCodeNotification);
    EXPECT_TRUE(runUntil([&] { return screens.find<QXWalletBaseViewController>() == nullptr; }));

    // A verification that does not go on paying binds again during a bind.
    m()->setSdkRootController(screens.root);
    // The block outlives the test body (the bind's fetch may answer while the session ends).
    auto calls = std::make_shared<int>(0);
    // What a bind needs to start again: the bind kind, the host's parameters and the block for its
    // result.
    m()->intoType = kQXWalletIntoTypeBindCard;
    m()->orderInfo = QXWalletOrderInfo::create();
    m()->orderInfo->bindParamInfo = px::MutableDictionary::create(px::Dictionary{{"from", "host"}});
    m()->externBindResultBlock = [calls](const px::ErrorRef&, const px::Value&) { ++*calls; };
    // With isGoToPay false the verification leads back into the flow by its kind, here a bind, and
    // not on to a pay.
    post(kQXWalletVerificationCompleteNotification, nullptr, px::Dictionary{{"isGoToPay", false}});
    ASSERT_TRUE(m()->orderInfo);
    ASSERT_TRUE(m()->orderInfo->bindParamInfo);
    // The host's parameters have to survive the restart, or the second bind would ask for
    // something else than the first.
    EXPECT_EQ(m()->orderInfo->bindParamInfo->objectForKey("from"), px::Value("host"));
    // The test never sets the order's type, so finding the bind kind here shows that the restart
    // filled it in.
    EXPECT_EQ(m()->orderInfo->order_type, kQXWalletIntoTypeBindCard);
    // The restarted bind still owes the host its result, so the block must not have been dropped.
    EXPECT_TRUE(m()->externBindResultBlock);
}

// A host's B-scan-C screen, found by its class name; it hears when the wallet closes over it.
class FakeBScanCScreen : public px::ui::ViewController {
    // The screen is recognised by this registered name, not by its C++ type, so the text has to
    // stay exactly as it is.
    PX_CLASS("TulvanWallet_BScanCViewController")
    static std::shared_ptr<FakeBScanCScreen> create() {
        // The constructor is protected: make() builds the object and init() completes it, and the
        // caller gets it only after both.
        auto vc = px::ui::make<FakeBScanCScreen>();
        vc->init();
        return vc;
    }
    // Makes exitBscanC callable by name at run time, as the manager has no C++ type to call it on.
    // It has to run before the cashier is closed.
    static void registerClass() {
        px::rt::ClassBuilder<FakeBScanCScreen>("UIViewController")
            .method("exitBscanC", [](FakeBScanCScreen& self, const px::rt::Arguments&) { ++self.exits; })
            .registerClass();
    }
    // A count and not a flag, so that being told twice would show.
    int exits = 0;

protected:
    FakeBScanCScreen() = default;
    // Lets px::ui::make reach the protected constructor.
    friend struct px::ui::UiAccess;
};

TEST_F(PayMainEntriesTest, ClosingTheCashierOverAScanScreenLetsItKnow) {
    FakeBScanCScreen::registerClass();
    auto scan = FakeBScanCScreen::create();
    screens.nav->pushViewControllerAnimated(scan, false);
    // Two wallet pages go over the scan screen, which makes four controllers: root, scan, wallet,
    // wallet. Closing must take both and stop at the scan screen.
    screens.nav->pushViewControllerAnimated(QXWalletBaseViewController::create(), false);
    screens.nav->pushViewControllerAnimated(QXWalletBaseViewController::create(), false);
    ASSERT_TRUE(runUntil([&] { return screens.nav->viewControllers().size() == 4; }));
    // Here the root is the navigation controller itself, not a screen inside it.
    m()->setSdkRootController(screens.nav);
    m()->closeCashier();
    // Checked without waiting: the scan screen is told during the call, and once, although two
    // pages close over it. The pages themselves may take longer, hence the wait below, from 4
    // controllers down to 2.
    EXPECT_EQ(scan->exits, 1);
    ASSERT_TRUE(runUntil([&] { return screens.nav->viewControllers().size() == 2; }));
    EXPECT_EQ(screens.nav->topViewController(), scan);
}

TEST_F(PayMainEntriesTest, OnlyASavingCardTakesACashierOrderToTheCashDesk) {
    user->hasPassword = true;
    addCard(card(1, true));  // a usable credit card, and nothing else to pay with
    m()->orderInfo = QXWalletOrderInfo::create();
    m()->orderInfo->total_amount = "100";
    m()->intoType = kQXWalletIntoTypePay;
    EXPECT_TRUE(m()->needCashDesk());
    // Only the kind changes between the two answers, so the same credit card is enough for a plain
    // pay and not for a cashier order.
    m()->intoType = kQXWalletIntoTypeCashier;
    EXPECT_FALSE(m()->needCashDesk());
    // A usable saving card joins the credit card, and the cashier order now gets its cash desk.
    addCard(card(2, true));
    EXPECT_TRUE(m()->needCashDesk());
}

// No bound card, no consumption item: both amounts read as 0, so a user whose balance may pay
// gets the cash desk; without the balance, or without a password, not.
TEST_F(PayMainEntriesTest, WithoutAConsumptionItemTheBalanceTakesThePayToTheCashDesk) {
    // Makes sure the cases really run without an item; one left by an earlier pay would bring
    // amounts of its own.
    ASSERT_EQ(m()->consumptionItem, nullptr);
    struct Case {
        bool password, balance, expected;
    };
    // The first case meets both conditions; each of the others drops just one, so neither can be
    // skipped by the rule.
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(::testing::Message() << "password " << c.password << ", balance " << c.balance);
        user->hasPassword = c.password;
        user->balance_support_status = c.balance;
        EXPECT_EQ(m()->needCashDesk(), c.expected);
    }
}

TEST_F(PayMainEntriesTest, APasswordSetFromThePCGoesOnPayingFromTheRoot) {
    user->hasPassword = true;
    addCard(card(2, true));
    // The notification brings no order with it: the pay that goes on takes its order from the
    // manager, so it is in place beforehand, with a user who has a password and a card.
    m()->orderInfo = QXWalletOrderInfo::create();
    m()->orderInfo->total_amount = "100";
    auto wallet = QXWalletBaseViewController::create();
    m()->pushWalletViewController(wallet);
    ASSERT_TRUE(runUntil([&] { return screens.find<QXWalletBaseViewController>() == wallet; }));
    // The counterpart without a pay, tested above, closes the wallet and drops the root; this one
    // closes the wallet's pages and goes on to the cash desk.
    post(kQXWalletSetPasswordWithPCPasswordAndPaySuccessedNotification);
    auto desk = waitFor<QXWalletCashDeskViewController>();
    ASSERT_TRUE(desk);
    EXPECT_EQ(desk, m()->cashDeskVC);
    // The old page may leave after the desk has come up, and the desk may have no navigation yet,
    // so both are waited for together.
    EXPECT_TRUE(runUntil([&] {
        auto nav = desk->navigationController();
        return nav && std::find(nav->viewControllers().begin(), nav->viewControllers().end(), wallet) ==
                          nav->viewControllers().end();
    }));
    EXPECT_EQ(m()->sdkRootController(), screens.root);  // the pay goes on over the same root
}

}  // namespace
