// The cash desk through the UI driver against the sandbox server on loopback, under the mock
// clock: the page, paying with the password typed on the secure pad, the confirm button, each
// refusal the server answers (a sandbox switch) and leaving.
#include "SMSAndPasswordScreenTestSupport.h"

#include <functional>
#include <mutex>

#include <px/net/Reachability.h>
#include <px/ui/TableView.h>

#include <px/device/Biometrics.h>
#include <px/device/Profile.h>

#include <sandbox/CashDeskRoutes.h>
#include <sandbox/FingerprintRoutes.h>
#include "../security/OTPTestSupport.h"
#include "fingerprint/Utils/Fingerprint/QXWalletFPSettingUtil.h"
#include "fingerprint/Utils/Fingerprint/QXWalletFPStatusInfo.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayLogic.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayPasswordManager.h"
#include "safepay/Logic/Models/ModifyMobilePasswordInfo.h"
#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"
#include "commonlogic/UI/Models/QXWalletMiscItem.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "safepay/Logic/Models/QXWalletBScanCBigAmoutItem.h"
#include "safepay/Logic/Models/QXWalletOriginalAoumtItem.h"
#include "safepay/Logic/Models/QXWalletPayResultShowInfoItem.h"
#include "safepay/UI/Views/Public/QXWalletPayMoneyView.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCashDeskViewController.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCompositePayViewController.h"
#include "safepay/UI/Controllers/Public/Result/QXWalletPaymentResultViewController.h"
#include "safepay/UI/Controllers/Public/VerificationCode/QXWalletSMSVerificationCodeViewController.h"
#include "safepay/UI/Views/Password/QXWalletPaymentPasswordView.h"

using namespace qxw;
using px::String;

namespace {

constexpr const char* kPassword = sandbox::PayRoutes::kPaymentPassword;

class CashDeskScreenTest : public testsupport::SandboxScreenTest {
protected:
    void SetUp() override {
        SandboxScreenTest::SetUp();
        cashDesk_ = sandbox::CashDeskRoutes::install(server_->server(), routes_);
    }
    void TearDown() override {
        px::net::Reachability::shared()->setStatus(px::net::NetworkStatus::ReachableViaWiFi);
        SandboxScreenTest::TearDown();
    }

    // Alice's debit card (no SMS step), as the user-info answer gave it.
    std::shared_ptr<QXWalletCardInfo> aliceCard(int index = 1) {
        return user()->bandCardArray->objectAtIndex(index).as<QXWalletCardInfo>();
    }
    // The cash desk for a card pay of the running order, pushed on the host's navigation.
    std::shared_ptr<QXWalletCashDeskViewController> openDesk(std::shared_ptr<QXWalletCardInfo> card = nullptr,
                                                             const char* total = "1000") {
        // An order of its own each time: the server refuses a second pay of a paid order.
        static int orders = 0;
        runningOrder(("cashdesk-order-" + std::to_string(++orders)).c_str(), total);
        auto item = payItemWith(card ? card : aliceCard(), "0", total, total);
        item->bindCardArray = user()->bandCardArray;
        return openDeskWith(QXWTCashDeskViewModel::createWithPayItem(item));
    }
    std::shared_ptr<QXWalletCashDeskViewController> openDeskWith(const std::shared_ptr<QXWTCashDeskViewModel>& vm) {
        auto desk = QXWalletCashDeskViewController::createWithViewModel(vm);
        mm()->cashDeskVC = desk;
        show(desk);
        return desk;
    }
    // Types the password on the secure pad, as a finger does, and waits for the answer.
    bool typePassword(const char* digits = kPassword) {
        if (!tapPad(digits)) return false;
        return settledScreen();
    }
    // A layout and a drawing pass of the window, as the screen shows the next frame.
    void drawn() {
        window->layoutIfNeeded();
        window->displayPass();
    }
    template <class T>
    std::shared_ptr<T> front() {
        return std::dynamic_pointer_cast<T>(screens.nav->topViewController());
    }
    bool resultShown(double seconds = 60) {
        return runUntil([&] { return screens.find<QXWalletPaymentResultViewController>() != nullptr; }, seconds);
    }
    long payRequests() const { return cashDesk_->payCount(); }

    std::shared_ptr<sandbox::CashDeskRoutes> cashDesk_;
};

TEST_F(CashDeskScreenTest, ShowsTheAmountAndCardAndPaysWhenTheSixthDigitIsTyped) {
    signIn(kAliceToken);
    auto desk = openDesk(nullptr, "1234");
    drawn();
    EXPECT_EQ(desk->myTitleLabel()->text(), String("途万钱包"));
    EXPECT_TRUE(UiDriver::findByText("需付款"));
    EXPECT_EQ(desk->payMoney()->needToPayPrice(), String("12.34"));
    EXPECT_TRUE(UiDriver::findByText("沙箱储蓄银行 储蓄卡 6666"));
    EXPECT_TRUE(UiDriver::findByText("请输入手机支付密码"));
    ASSERT_TRUE(desk->passView());
    EXPECT_FALSE(desk->confirmButton());

    const long before = payRequests();
    ASSERT_TRUE(tapPad("13579"));
    ts().drain();
    EXPECT_EQ(payRequests(), before);  // five digits send nothing
    ASSERT_TRUE(tapPad("0"));
    ASSERT_TRUE(resultShown());
    EXPECT_EQ(payRequests(), before + 1);
    drawn();
    EXPECT_TRUE(UiDriver::findByText("支付成功"));
    // The result page's fingerprint offer reads that a password was typed.
    EXPECT_EQ(QXWalletMemoryCache::defaultCache()->objectForKey("need_pay_password").string(), String("1"));
    EXPECT_TRUE(desk->viewModel()->mPass().isEmpty());
    EXPECT_TRUE(user()->mobilePassword.isEmpty());
}

TEST_F(CashDeskScreenTest, APassFreeUserConfirmsWithTheButtonOnceInHalfASecond) {
    signIn(kAliceToken);
    user()->need_pay_password = false;
    mm()->miscItem = QXWalletMiscItem::create();
    mm()->miscItem->nopass_msg = "本次支付无需密码";
    auto desk = openDesk();
    drawn();
    EXPECT_FALSE(desk->passView());
    ASSERT_TRUE(desk->confirmButton());
    EXPECT_TRUE(UiDriver::findByText("本次支付无需密码"));
    EXPECT_FALSE(UiDriver::findByText("使用密码支付"));  // fingerprint pay is not open

    const long before = payRequests();
    // No password: the sandbox refuses the pay, which shows as an error alert on this page.
    ASSERT_TRUE(UiDriver::tapButton("确认支付"));
    EXPECT_FALSE(UiDriver::tapButton("确认支付") && payRequests() > before + 1);
    ASSERT_TRUE(settledScreen());
    EXPECT_EQ(payRequests(), before + 1);
}

// One refusal of the pay and what the page does with it.
struct Refusal {
    const char* ret;
    // The alert that shows (nil: none), and its buttons.
    const char* alertTitle;
    const char* alertMessage;
    std::vector<const char*> buttons;
    // The wrong-password prompt (nil: hidden).
    const char* prompt;
    // The button the user taps, and the screen on top afterwards ("" = the cash desk).
    const char* answer;
    const char* screenAfter;
};

TEST_F(CashDeskScreenTest, EachRefusalOfThePayEndsWithItsOwnWayForward) {
    const Refusal rows[] = {
        {"15500",
         "您的银行卡已过期，请更新卡信息",
         nullptr,
         {"其他支付方式", "继续支付"},
         nullptr,
         "其他支付方式",
         "QXWalletCompositePayViewController"},
        {"100015",
         nullptr,
         nullptr,
         {},
         "支付密码错误，您还可以输入2次",
         nullptr,
         "QXWalletSMSVerificationCodeViewController"},
        {"100018", "", "支付密码已锁定，请3小时后再试", {"取消", "忘记密码"}, nullptr, "取消", ""},
        {"65313", "", "指纹支付失败，请使用密码支付", {"确定"}, nullptr, "确定", ""},
        {"65312", "", "指纹信息已失效，请使用密码支付", {"确定"}, nullptr, "确定", ""},
        {"70001",
         "",
         "该卡暂不可用，请更换支付方式",
         {"放弃付款", "其他支付方式"},
         nullptr,
         "其他支付方式",
         "QXWalletCompositePayViewController"},
        {"80320",
         "",
         "优惠已结束",
         {"其他支付方式", "原价支付"},
         nullptr,
         "其他支付方式",
         "QXWalletCompositePayViewController"},
        {"80327",
         "",
         "活动已变更",
         {"其他支付方式", "原价支付"},
         nullptr,
         "原价支付",
         "QXWalletPaymentResultViewController"},
        {"60500", "", "余额暂不可用", {"我知道了", "其他支付方式"}, nullptr, "我知道了", ""},
        {"5003", "", "登录已过期，请重新登录", {"确定"}, nullptr, "确定", ""},
        {"51000", "", "该笔交易存在风险，已被拒绝", {"确定"}, nullptr, "确定", ""},
    };
    signIn(kAliceToken);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ret);
        screens.nav->popToRootViewControllerAnimated(false);
        ts().drain();
        auto desk = openDesk();
        cashDesk_->failNextPayWith(row.ret);
        ASSERT_TRUE(typePassword(kPassword));
        fastForward(0.4);  // the password alerts open a third of a second later
        if (row.alertTitle) {
            ASSERT_TRUE(UiDriver::isAlertShown());
            EXPECT_EQ(UiDriver::alertTitle().isEmpty() ? String("") : UiDriver::alertTitle(), String(row.alertTitle));
            if (row.alertMessage) {
                EXPECT_EQ(UiDriver::alertMessage(), String(row.alertMessage));
            }
            std::vector<String> buttons(row.buttons.begin(), row.buttons.end());
            EXPECT_EQ(UiDriver::alertButtonTitles(), buttons);
        } else {
            EXPECT_FALSE(UiDriver::isAlertShown());
        }
        if (row.prompt) {
            EXPECT_FALSE(desk->passView()->wrongPasswordPromptLabel()->isHidden());
            EXPECT_EQ(desk->passView()->wrongPasswordPromptLabel()->text(), String(row.prompt));
        }
        if (row.answer) {
            ASSERT_TRUE(UiDriver::answerAlert(row.answer));
        }
        const String after = row.screenAfter;
        if (after.isEmpty()) {
            ts().drain();
            EXPECT_EQ(screens.nav->topViewController(), desk);
            // The keypad is up again for the next try.
            EXPECT_TRUE(std::dynamic_pointer_cast<QXWalletSecurityKeboardTextField>(UiDriver::firstResponder()));
        } else {
            EXPECT_TRUE(
                runUntil([&] { return screens.nav->topViewController()->className() == after || resultShown(0); }, 60));
            EXPECT_EQ(screens.nav->topViewController()->className(), after);
        }
        EXPECT_FALSE(UiDriver::isAlertShown());
        if (String(row.ret).hasPrefix("6531")) {
            EXPECT_TRUE(user()->f_token_code.isEmpty());
            EXPECT_TRUE(user()->need_pay_password);
        }
        if (String(row.ret) == String("80327")) {
            // The second pay went out at the original price, with the same typed password.
            ASSERT_TRUE(mm()->orgAoumtItem);
            EXPECT_EQ(mm()->orgAoumtItem->order_amount, String("1000"));
        }
    }
}

// A wrong password typed at the cash desk: the server answers 100015, the page shows its text in
// the wrong-password prompt (pass-free row hidden) and raises the keypad again. SMS pay is offered
// only for a card pay whose refusal offers it, never for a balance pay.
TEST_F(CashDeskScreenTest, AWrongPasswordShowsThePromptAndOffersSmsPayOnlyForACardWhenTheServerDoes) {
    struct Row {
        const char* why;
        bool balance;     // a balance pay, else a card pay
        bool smsOffered;  // the refusal carries use_vcode_to_pay "1" (the cash desk's switch)
        const char* prompt;
        bool smsScreen;  // the SMS-code pay opens, else the keypad is raised on the page
    } rows[] = {
        {"card, the server's own check", false, false, "支付密码错误", false},
        {"card, SMS pay offered", false, true, "支付密码错误，您还可以输入2次", true},
        {"balance, the server's own check", true, false, "支付密码错误", false},
        {"balance, SMS pay offered", true, true, "支付密码错误，您还可以输入2次", false},
    };
    signIn(kAliceToken);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        screens.nav->popToRootViewControllerAnimated(false);
        ts().drain();
        std::shared_ptr<QXWalletCashDeskViewController> desk;
        if (row.balance) {
            static int orders = 0;
            runningOrder(("cashdesk-wrong-balance-" + std::to_string(++orders)).c_str(), "1000");
            auto vm = QXWTCashDeskViewModel::createWithPayItem(payItemWith(aliceCard(), "0", "1000", "1000"));
            auto balance = payItemWith(nullptr, "1000", "0", "1000");
            balance->isSelectBalance = true;
            vm->setPayItem(balance);
            ASSERT_EQ(vm->payType(), kQXWalletPayTypeBalance);
            desk = openDeskWith(vm);
        } else {
            desk = openDesk();
        }
        const auto recordsBefore = server_->server().records().size();
        if (row.smsOffered) cashDesk_->failNextPayWith("100015");
        ASSERT_TRUE(typePassword(row.smsOffered ? kPassword : "000111"));
        fastForward(0.4);
        EXPECT_FALSE(UiDriver::isAlertShown());
        auto prompt = desk->passView()->wrongPasswordPromptLabel();
        EXPECT_FALSE(prompt->isHidden());
        EXPECT_EQ(prompt->text(), String(row.prompt));
        EXPECT_TRUE(desk->passView()->openPassFreeView()->isHidden());
        EXPECT_TRUE(desk->passView()->textFiled()->text().isEmpty());
        if (row.smsScreen) {
            EXPECT_TRUE(runUntil([&] { return front<QXWalletSMSVerificationCodeViewController>() != nullptr; }, 60));
        } else {
            ts().drain();
            EXPECT_EQ(screens.nav->topViewController(), desk);
            EXPECT_TRUE(std::dynamic_pointer_cast<QXWalletSecurityKeboardTextField>(UiDriver::firstResponder()));
        }
        // A refused pay is neither booked nor recorded.
        EXPECT_EQ(server_->server().records().size(), recordsBefore);
    }
}

TEST_F(CashDeskScreenTest, WithoutNetworkThePayStaysOnThePageWithTheToast) {
    signIn(kAliceToken);
    auto desk = openDesk();
    px::net::Reachability::shared()->setStatus(px::net::NetworkStatus::NotReachable);
    const long before = payRequests();
    ASSERT_TRUE(tapPad(kPassword));
    ts().drain();
    EXPECT_TRUE(UiDriver::findByText("网络不给力，请稍后重试"));
    EXPECT_EQ(payRequests(), before);
    EXPECT_EQ(screens.nav->topViewController(), desk);
}

TEST_F(CashDeskScreenTest, GoingBackAsksAndOnlyTheUsersYesCancelsThePay) {
    signIn(kAliceToken);
    auto desk = openDesk();
    ASSERT_TRUE(UiDriver::tap(desk->leftButton()));
    EXPECT_FALSE(UiDriver::isAlertShown());
    fastForward(0.5);
    ASSERT_TRUE(UiDriver::isAlertShown());
    EXPECT_EQ(UiDriver::alertTitle(), String("确定放弃本次付款？"));
    EXPECT_EQ(UiDriver::alertButtonTitles(), (std::vector<String>{"确定", "取消"}));
    ASSERT_TRUE(UiDriver::answerAlert("取消"));
    ts().drain();
    EXPECT_TRUE(host->messages.empty());
    EXPECT_EQ(screens.nav->topViewController(), desk);

    // Moving away with the alert up dismisses it in code: the pay is not cancelled.
    ASSERT_TRUE(UiDriver::tap(desk->leftButton()));
    fastForward(0.6);
    ASSERT_TRUE(UiDriver::isAlertShown());
    screens.nav->pushViewControllerAnimated(px::ui::ViewController::create(), false);
    ts().drain();
    EXPECT_FALSE(UiDriver::isAlertShown());
    EXPECT_TRUE(host->messages.empty());
    screens.nav->popViewControllerAnimated(false);
    ts().drain();

    ASSERT_TRUE(UiDriver::tap(desk->leftButton()));
    fastForward(0.6);
    ASSERT_TRUE(UiDriver::answerAlert("确定"));
    ASSERT_TRUE(runUntil([&] { return !host->messages.empty(); }, 10));
    EXPECT_EQ(host->last()->name, String("QXWalletPayFailed"));
    EXPECT_EQ(host->last()->entry(kQXWalletPayCodeKey).integerValue(), 2);
}

TEST_F(CashDeskScreenTest, ACardThatNeedsAnSMSCodeChecksThePasswordThenOpensTheSMSPage) {
    signIn(kAliceToken);
    openDesk(aliceCard(0));  // the credit card asks for an SMS code
    ASSERT_TRUE(typePassword());
    ASSERT_TRUE(runUntil([&] { return front<QXWalletSMSVerificationCodeViewController>() != nullptr; }, 30));
    auto sms = front<QXWalletSMSVerificationCodeViewController>();
    EXPECT_EQ(sms->verficationCodeViewModel()->mobilePwd, String(kPassword));
    EXPECT_EQ(sms->verficationCodeViewModel()->verifyicationVCIntoType, kQXWalletSMSIntoTypeCashDesk);
    EXPECT_FALSE(sms->verficationCodeViewModel()->use_vcode_to_pay);
}

// The password check before an SMS pay: each way the check can refuse, and what the page does.
TEST_F(CashDeskScreenTest, EachRefusalOfThePasswordCheckHasItsOwnTextAndTheKeypadComesBack) {
    struct Row {
        const char* why;
        std::function<void()> arrange;
        const char* typed;
        const char* prompt;        // the wrong-password prompt (nil: hidden)
        const char* toast;         // nil: none
        const char* alertMessage;  // shown a third of a second later for the lock (nil: none)
        std::vector<const char*> buttons;
        const char* answer;
    };
    auto wrongCheck = [this] {
        auto info = ModifyMobilePasswordInfo::create();
        info->mobile_pass = "000111";
        bool done = false;
        TulvanWalletSafePayLogic::sharedLogic()->passwordManager()->verifyMobilePasswordBlock(
            info, [&](const px::ErrorRef&, const px::Value&) { done = true; });
        ASSERT_TRUE(runUntil([&] { return done; }, 30));
    };
    const Row rows[] = {
        {"wrong, with tries left",
         [this] { cashDesk_->failNextPasswordCheckWith("100015"); },
         kPassword,
         "支付密码错误，您还可以输入2次",
         nullptr,
         nullptr,
         {},
         nullptr},
        {"no network",
         [] { px::net::Reachability::shared()->setStatus(px::net::NetworkStatus::NotReachable); },
         kPassword,
         nullptr,
         "网络不给力，请稍后重试",
         nullptr,
         {},
         nullptr},
        {"the server's own wrong password", [] {}, "000111", "支付密码错误", nullptr, nullptr, {}, nullptr},
        {"any other refusal",
         [this] { cashDesk_->failNextPasswordCheckWith("51000"); },
         kPassword,
         nullptr,
         nullptr,
         "该笔交易存在风险，已被拒绝",
         {"确定"},
         "确定"},
        // Locked by the server after the fifth wrong password in a row.
        {"locked",
         [&] {
             for (int i = 0; i < sandbox::PasswordRoutes::kLockAfterWrongChecks - 2; ++i) wrongCheck();
         },
         "000111",
         nullptr,
         nullptr,
         "支付密码已锁定，请找回密码",
         {"我知道了", "找回密码"},
         "我知道了"},
    };
    signIn(kAliceToken);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        screens.nav->popToRootViewControllerAnimated(false);
        ts().drain();
        auto desk = openDesk(aliceCard(0));  // the credit card asks for an SMS code
        row.arrange();
        ASSERT_TRUE(typePassword(row.typed));
        EXPECT_FALSE(hudShown());
        if (row.alertMessage && row.buttons.size() == 2) {
            EXPECT_FALSE(UiDriver::isAlertShown());  // not yet
            fastForward(0.4);
        }
        EXPECT_TRUE(desk->viewModel()->mPass().isEmpty());
        EXPECT_TRUE(desk->passView()->textFiled()->text().isEmpty());
        EXPECT_FALSE(front<QXWalletSMSVerificationCodeViewController>());
        auto prompt = desk->passView()->wrongPasswordPromptLabel();
        EXPECT_EQ(!prompt->isHidden(), row.prompt != nullptr);
        if (row.prompt) {
            EXPECT_EQ(prompt->text(), String(row.prompt));
        }
        if (row.toast) {
            EXPECT_TRUE(UiDriver::findByText(row.toast));
        }
        EXPECT_EQ(UiDriver::isAlertShown(), row.alertMessage != nullptr);
        if (row.alertMessage) {
            EXPECT_EQ(UiDriver::alertMessage(), String(row.alertMessage));
            EXPECT_EQ(UiDriver::alertButtonTitles(), std::vector<String>(row.buttons.begin(), row.buttons.end()));
            ASSERT_TRUE(UiDriver::answerAlert(row.answer));
            ts().drain();
        }
        EXPECT_TRUE(std::dynamic_pointer_cast<QXWalletSecurityKeboardTextField>(UiDriver::firstResponder()));
        EXPECT_FALSE(logged(kPassword));
        px::net::Reachability::shared()->setStatus(px::net::NetworkStatus::ReachableViaWiFi);
    }
}

TEST_F(CashDeskScreenTest, TheRowOpensCompositePayAndItsChoiceComesBack) {
    signIn(kAliceToken);
    auto desk = openDesk();
    drawn();
    auto cell = desk->myTableView()->cellForRowAtIndexPath(px::ui::IndexPath::indexPathForRowInSection(0, 0));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(UiDriver::tap(cell));
    ASSERT_TRUE(runUntil([&] { return front<QXWalletCompositePayViewController>() != nullptr; }, 10));
    auto composite = front<QXWalletCompositePayViewController>();
    EXPECT_EQ(composite->viewModel()->interfaceType(), kQXWalletCompositeInterfaceFromCashDesk);
    EXPECT_NE(composite->viewModel()->payItem(), desk->viewModel()->payItem());  // a copy

    auto choice = composite->viewModel()->payItem();
    choice->selectedBandCard = nullptr;
    choice->isSelectBalance = true;
    desk->compositePayViewControllerSelectMethods(composite, choice);
    screens.nav->popViewControllerAnimated(false);
    ts().drain();
    drawn();
    EXPECT_EQ(desk->viewModel()->payType(), kQXWalletPayTypeBalance);
    EXPECT_TRUE(UiDriver::findByText("余额支付"));
}

TEST_F(CashDeskScreenTest, ABScanCPayShowsTheGoodsAndAnyRefusalAsAnErrorAlert) {
    signIn(kAliceToken);
    auto item = QXWalletBScanCBigAmoutItem::create();
    item->spNo = "sandbox-sp-1001";
    item->orderNo = "bsc-screen-1";
    item->paycode = "2860001";
    item->goodValue = "咖啡一杯";
    item->money = "2000";
    item->payAmount = "1800";
    auto desk = openDeskWith(QXWTCashDeskViewModel::createWithBScanCItem(item));
    drawn();
    EXPECT_TRUE(UiDriver::findByText("咖啡一杯"));
    EXPECT_EQ(desk->payMoney()->needToPayPrice(), String("18.00"));
    EXPECT_EQ(desk->payMoney()->originalPrice(), String("20.00"));
    ASSERT_TRUE(desk->passView());

    cashDesk_->failNextPayWith("15500");
    // The B-scan-C pay has its own route; its refusal is the server's wrong password (100015),
    // which a B-scan-C pay shows only as the error alert: no prompt.
    ASSERT_TRUE(typePassword("000111"));
    ASSERT_TRUE(UiDriver::isAlertShown());
    EXPECT_EQ(UiDriver::alertMessage(), String("支付密码错误"));
    EXPECT_EQ(UiDriver::alertButtonTitles(), (std::vector<String>{"确定"}));
    EXPECT_TRUE(desk->passView()->wrongPasswordPromptLabel()->isHidden());
    ASSERT_TRUE(UiDriver::answerAlert("确定"));
    cashDesk_->reset();

    ASSERT_TRUE(typePassword());
    ASSERT_TRUE(resultShown());
}

TEST_F(CashDeskScreenTest, AWithdrawalShowsNoRowAndEndsOnTheResultWithTheCashAmount) {
    signIn(kAliceToken);
    mm()->intoType = 4;
    runningOrder("withdraw-1", "5000");
    auto item = payItemWith(aliceCard(), "0", "0", "5000");
    auto desk = openDeskWith(QXWTCashDeskViewModel::createWithPayItem(item));
    item->userConsumptionItem->total_amount = "5000";
    desk->updateDataLogic();
    drawn();
    EXPECT_TRUE(UiDriver::findByText("余额提现"));
    EXPECT_FALSE(UiDriver::findByText("沙箱储蓄银行 储蓄卡 6666"));
    EXPECT_EQ(desk->payMoney()->needToPayPrice(), String("50.00"));
    ASSERT_TRUE(typePassword());
    ASSERT_TRUE(resultShown());
    auto result = screens.find<QXWalletPaymentResultViewController>();
    ASSERT_TRUE(result->viewModel()->showInfos());
    EXPECT_EQ(result->viewModel()->showInfos()->cash_amount, String("5000"));
    EXPECT_TRUE(user()->mobilePassword.isEmpty());
}

// ---- fingerprint pay -----------------------------------------------------------------------------

// Alice has opened fingerprint pay on this device: the sandbox issued her token (opened with her
// password, as the result page does), the user info says the pay needs no typed password, and
// the device's biometrics (the session's device profile) answer the prompt.
class CashDeskFingerprintTest : public CashDeskScreenTest {
protected:
    void SetUp() override {
        CashDeskScreenTest::SetUp();
        signIn(kAliceToken);
        fingerprint_ = sandbox::FingerprintRoutes::install(server_->server(), routes_);
        ASSERT_TRUE(fingerprint_);
        // The server's clock agrees with the device's.
        fingerprint_->setServerDate(px::Date::now());
        source_ = testsupport::FakeOTPLoginSource::installForUid(session(), "uid-alice");
        px::device::AuthenticationContext::setPromptObserver([this](const px::device::BiometricPrompt& prompt) {
            std::lock_guard<std::mutex> g(promptMutex_);
            prompts_.push_back(prompt.reason);
        });
        QXWalletPaySDKPublic::CachePwdSeed(kPassword);
        int64_t opened = -1;
        QXWalletFPSettingUtil::openFingerprintPayCallback(
            px::Value(), [&](const QXWalletFPStatusInfoRef& info) { opened = info->fingerprintStatus(); });
        ASSERT_TRUE(runUntil([&] { return opened != -1; }, 30));
        ASSERT_EQ(opened, kQXWalletFPStatusOpened);
        user()->enable_fingerprint = true;
        user()->need_pay_password = false;
    }
    void TearDown() override {
        px::device::AuthenticationContext::setPromptObserver(nullptr);
        CashDeskScreenTest::TearDown();
    }
    void biometrics(const char* outcome) { device()->setProfileValue(px::device::kBiometryOutcome, outcome); }
    std::vector<String> prompts() {
        std::lock_guard<std::mutex> g(promptMutex_);
        return prompts_;
    }
    // Taps the fingerprint button and waits for the prompt's answer to have been handled.
    void payWithFingerprint() {
        const size_t before = prompts().size();
        ASSERT_TRUE(UiDriver::tapButton("指纹支付"));
        ASSERT_TRUE(runUntil([&] { return prompts().size() > before; }, 10));
        EXPECT_EQ(prompts().back(), String("请使用已有指纹，用于支付"));
        ASSERT_TRUE(settledScreen());
        ts().drain();
    }

    std::shared_ptr<sandbox::FingerprintRoutes> fingerprint_;
    std::shared_ptr<testsupport::FakeOTPLoginSource> source_;
    std::mutex promptMutex_;
    std::vector<String> prompts_;
};

TEST_F(CashDeskFingerprintTest, AVerifiedFingerPaysWithTheTokenInsteadOfThePassword) {
    auto desk = openDesk();
    drawn();
    EXPECT_FALSE(desk->passView());
    ASSERT_TRUE(desk->confirmButton());
    EXPECT_EQ(desk->confirmButton()->titleForState(px::ui::ControlStateNormal), String("指纹支付"));
    EXPECT_TRUE(UiDriver::findByText("使用密码支付"));
    biometrics("success");
    const long before = payRequests();
    payWithFingerprint();
    ASSERT_TRUE(resultShown());
    EXPECT_EQ(payRequests(), before + 1);
    drawn();
    EXPECT_TRUE(UiDriver::findByText("支付成功"));
}

TEST_F(CashDeskFingerprintTest, EachAnswerOfThePromptKeepsTheButtonOrSwitchesToThePassword) {
    struct Case {
        const char* outcome;
        bool toPassword;  // else the button stays and nothing is sent
    };
    const Case cases[] = {
        {"userFallback", true},   // the user chose to type the password
        {"failed", true},         // the finger was not recognised
        {"userCancel", false},    // the user cancelled the prompt
        {"systemCancel", false},  // the system took the prompt away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        screens.nav->popToRootViewControllerAnimated(false);
        ts().drain();
        user()->need_pay_password = false;
        auto desk = openDesk();
        biometrics(c.outcome);
        const long before = payRequests();
        payWithFingerprint();
        // The prompt answers from another queue; the mock clock waits for it.
        EXPECT_EQ(runUntil([&] { return desk->passView() != nullptr; }, 1), c.toPassword);
        EXPECT_EQ(payRequests(), before);
        EXPECT_FALSE(UiDriver::isAlertShown());
        if (!c.toPassword) {
            EXPECT_TRUE(desk->confirmButton() && desk->confirmButton()->window());
            continue;
        }
        drawn();
        EXPECT_TRUE(UiDriver::findByText("请输入手机支付密码"));
        EXPECT_TRUE(user()->need_pay_password);
        // The keypad is up at once, and the typed password pays from here on.
        EXPECT_TRUE(std::dynamic_pointer_cast<QXWalletSecurityKeboardTextField>(UiDriver::firstResponder()));
        ASSERT_TRUE(typePassword());
        ASSERT_TRUE(resultShown());
        EXPECT_EQ(payRequests(), before + 1);
    }
}

TEST_F(CashDeskFingerprintTest, ARefusedTokenShowsItsMessageBeforeThePasswordEntry) {
    struct Case {
        const char* why;
        std::function<void()> refuse;
        const char* message;
        bool tokenKept;
    };
    const Case cases[] = {
        {"the code is for another time",
         [this] {
             fingerprint_->setServerDate(
                 px::Date::dateWithTimeIntervalSince1970(px::Date::now().timeIntervalSince1970() + 3600));
         },
         "指纹支付失败，请使用密码支付", true},
        {"the server no longer knows the token", [this] { fingerprint_->forget(kAliceToken); },
         "指纹信息已失效，请使用密码支付", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        screens.nav->popToRootViewControllerAnimated(false);
        ts().drain();
        user()->need_pay_password = false;
        auto desk = openDesk();
        biometrics("success");
        c.refuse();
        const long before = payRequests();
        payWithFingerprint();
        ASSERT_TRUE(runUntil([] { return UiDriver::isAlertShown(); }, 30));
        EXPECT_EQ(payRequests(), before + 1);
        EXPECT_EQ(UiDriver::alertMessage(), String(c.message));
        // The message comes first; the password area is already below it.
        ASSERT_TRUE(desk->passView());
        EXPECT_TRUE(user()->need_pay_password);
        EXPECT_TRUE(user()->f_token_code.isEmpty());
        ASSERT_TRUE(UiDriver::answerAlert("确定"));
        ts().drain();
        EXPECT_TRUE(std::dynamic_pointer_cast<QXWalletSecurityKeboardTextField>(UiDriver::firstResponder()));
        EXPECT_EQ(QXWalletFPSettingUtil::isFingerprintInfoExist(), c.tokenKept);
        fingerprint_->setServerDate(px::Date::now());
    }
}

}  // namespace
