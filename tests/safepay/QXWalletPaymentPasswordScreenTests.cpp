// The payment password page through the UI driver against the sandbox server, under the mock
// clock: its modes (verify, change, set and bind, pay or reset with the new password), the
// wrong-password prompt, the lock alert, the forget-password button and the password-free row.
#include "SMSAndPasswordScreenTestSupport.h"

#include <px/storage/UserDefaults.h>

#include <sandbox/StallRoutes.h>
#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"

#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayLogic.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayPasswordManager.h"
#include "safepay/Logic/Models/ModifyMobilePasswordInfo.h"
#include "safepay/Logic/Public/QXWalletCardRequestType.h"
#include "safepay/UI/Controllers/Public/Password/QXWalletPaymentPasswordViewController.h"
#include "safepay/UI/Controllers/Public/Result/QXWTResultViewModel.h"
#include "safepay/UI/Controllers/Public/Result/QXWalletPaymentResultViewController.h"

using namespace qxw;
using px::String;
using Cards = sandbox::CardRoutes;

namespace {

constexpr const char* kCarolToken = "sandbox-login-carol";
constexpr const char* kTestPassword = sandbox::kSandboxPaymentPassword;

// The page's opener: what it is told when the user leaves.
class Opener : public px::Object,
               public QXWalletPaymentPasswordViewControllerDelegate,
               public QXWalletPaymentPasswordViewControllerDelegate_passwordVerificationCancel {
public:
    // Both callbacks append to the same list, so a test can check the order of the messages as
    // well as their number.
    void goBackFromPasswordVC() override { heard.push_back("goBackFromPasswordVC"); }
    void passwordVerificationCancelWithPassword(const std::shared_ptr<QXWalletPaymentPasswordViewController>&,
                                                const String& password) override {
        // Only whether a text came along is recorded. A plain "cancel" therefore means that the
        // password was nil, not merely empty.
        heard.push_back(password.isNil() ? String("cancel") : String("cancel with a text"));
    }
    std::vector<String> heard;
};

// The tests go through the same steps: page() builds the screen, a test may then set more fields
// of its view model, open() shows it, and enter() types one whole entry. Waiting is done on the
// mock clock, so a step that skips fastForward sees the page in the middle of a fade.
class PasswordScreenTest : public testsupport::SandboxScreenTest {
protected:
    // The mode, the card request kind and the reason for verifying are in the view model before
    // the controller is created from it. Codes and tokens that an earlier screen would supply are
    // set by the tests between this call and open().
    std::shared_ptr<QXWalletPaymentPasswordViewController> page(int32_t passwordType, int32_t kind = 0,
                                                                int32_t verification = 0) {
        auto vm = QXWalletPaymentPasswordViewModel::create();
        vm->passwordType = passwordType;
        vm->cardInfoType = kind;
        vm->verificationType = verification;
        vm->payItem = payItemWith(newCard());
        return QXWalletPaymentPasswordViewController::createWithVM(vm);
    }
    // Shows the page and lets every cross-fade end.
    void open(const std::shared_ptr<QXWalletPaymentPasswordViewController>& p) {
        // The 0.6 seconds must outlast the cross-fade, because visible() judges a page by its
        // alpha.
        show(p);
        fastForward(0.6);
    }
    // Types six digits on the pad of the page in front and lets the step move on.
    void enter(const char* digits) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test runs
        // on and may report follow-up failures. Look at the first failure, which names the digits.
        ASSERT_TRUE(tapPad(digits)) << digits;
        ASSERT_TRUE(settledScreen());
        fastForward(0.6);
    }
    // Counts the dots that are not hidden among the six consecutive tags from
    // kQXWalletPaymentPasswordDotTag. Each lookup is dereferenced at once, so all six dots must
    // exist even when nothing is typed.
    static long dotsShown(const std::shared_ptr<QXWalletPaymentPasswordView>& v) {
        long n = 0;
        for (long i = 0; i < 6; ++i)
            if (!v->passwordItemsBackgroundView()->viewWithTag(kQXWalletPaymentPasswordDotTag + i)->isHidden()) ++n;
        return n;
    }
    // The entry pages fade over each other, so alpha decides and not the hidden flag. A page that
    // is null counts as not visible.
    static bool visible(const std::shared_ptr<QXWalletPaymentPasswordView>& v) { return v && v->alpha() > 0.5; }
    // Asks the server whether the password is now the right one (its own check, not the page's).
    px::ErrorRef serverVerifies(const char* password) {
        // Returns the server's error, so null means the password was accepted:
        // EXPECT_FALSE(serverVerifies(x)) reads as "x is now the password". A time-out also
        // returns null, but the EXPECT on the wait has failed the test by then. The callback
        // writes to locals by reference, which is why the call waits here for the answer.
        auto info = ModifyMobilePasswordInfo::create();
        info->mobile_pass = password;
        bool done = false;
        px::ErrorRef error;
        TulvanWalletSafePayLogic::sharedLogic()->passwordManager()->verifyMobilePasswordBlock(
            info, [&](const px::ErrorRef& e, const px::Value&) {
                error = e;
                done = true;
            });
        EXPECT_TRUE(runUntil([&] { return done; }, 30));
        return error;
    }
};

TEST_F(PasswordScreenTest, TheVerifyTitlesFollowWhyThePasswordIsAsked) {
    // The type is passed on as verificationType. Types 0 and 6 share both texts, and only 4 and 5
    // have a navigation title of their own.
    struct Case {
        int32_t type;
        const char* navigation;
        const char* page;
    };
    const Case cases[] = {
        {0, "安全验证", "请输入支付密码，以验证身份"},   {1, "安全验证", "请输入支付密码，以解绑银行卡"},
        {2, "安全验证", "请输入支付密码，以添加银行卡"}, {3, "安全验证", "请输入支付密码，以完善信息"},
        {4, "保存设置", "请输入支付密码，以保存设置"},   {5, "安全确认", "输入密码暂停二维码服务"},
        {6, "安全验证", "请输入支付密码，以验证身份"},
    };
    for (const Case& c : cases) {
        auto p = page(kQXWalletPasswordTypeCheck, 0, c.type);
        open(p);
        EXPECT_EQ(p->myTitleLabel()->text(), String(c.navigation)) << c.type;
        EXPECT_TRUE(UiDriver::findByText(c.page)) << c.type;
        EXPECT_TRUE(UiDriver::findByText("忘记密码?")) << c.type;
        EXPECT_EQ(UiDriver::firstResponder(), p->firstPasswordView()->textFiled());
        // The page must be gone before the next round, since findByText searches the screen: with
        // types 0 and 6 sharing a prompt, a page left behind could satisfy the check for a later
        // one.
        screens.nav->popViewControllerAnimated(false);
        ts().drain();
    }
}

TEST_F(PasswordScreenTest, AWrongPasswordIsPromptedAndTheRightOneHandedOn) {
    signIn(kAliceToken);
    auto p = page(kQXWalletPasswordTypeCheck);
    std::vector<String> got;
    // Collecting into a list shows how often the block runs, not just that it ran: it has to stay
    // empty after the wrong password and hold one entry after the right one.
    p->checkPasswordBlock = [&](const String& password) { got.push_back(password); };
    open(p);
    enter("000000");
    EXPECT_TRUE(UiDriver::findByText("支付密码错误"));
    EXPECT_EQ(dotsShown(p->firstPasswordView()), 0);  // the strip is cleared
    EXPECT_EQ(UiDriver::firstResponder(), p->firstPasswordView()->textFiled());
    ASSERT_TRUE(tapPad("1"));  // the first digit hides the prompt
    EXPECT_FALSE(UiDriver::findByText("支付密码错误"));
    EXPECT_EQ(dotsShown(p->firstPasswordView()), 1);
    // The strip has to be empty again before the next full entry. With the "1" still in it, the
    // entry would be complete after five more digits, and a wrong password would be sent.
    ASSERT_TRUE(tapPadDelete());
    EXPECT_EQ(dotsShown(p->firstPasswordView()), 0);
    EXPECT_TRUE(got.empty());

    enter(kTestPassword);
    EXPECT_EQ(got, std::vector<String>{kTestPassword});
    EXPECT_FALSE(hudShown());
    EXPECT_FALSE(logged(kTestPassword));
}

TEST_F(PasswordScreenTest, FiveWrongTriesLockThePasswordAndTheAlertLeadsToFindingIt) {
    signIn(kAliceToken);
    auto p = page(kQXWalletPasswordTypeCheck);
    open(p);
    // Each refusal clears the strip, so every round is a full new try. Four refusals bring no
    // alert; the fifth, typed after the loop, brings the lock.
    for (int i = 0; i < 4; ++i) enter("000000");
    EXPECT_FALSE(UiDriver::isAlertShown());
    enter("000000");
    ASSERT_TRUE(UiDriver::isAlertShown());
    EXPECT_EQ(UiDriver::alertMessage(), String("支付密码已锁定，请找回密码"));
    EXPECT_EQ(UiDriver::alertButtonTitles(), (std::vector<String>{"我知道了", "找回密码"}));
    ASSERT_TRUE(UiDriver::answerAlert("我知道了"));
    ts().drain();
    // Dismissing the alert leaves the page usable: the pad is back on the first entry and the
    // forget button can still be reached.
    EXPECT_EQ(UiDriver::firstResponder(), p->firstPasswordView()->textFiled());
    EXPECT_FALSE(p->firstPasswordView()->forgetPasswordButton()->isHidden());

    // Even the right password is refused now; "找回密码" hands the page to the pay main manager.
    enter(kTestPassword);
    ASSERT_TRUE(UiDriver::isAlertShown());
    ASSERT_TRUE(UiDriver::answerAlert("找回密码"));
    ts().drain();
    // The manager remembers the page it was handed as forgetParentVC, and the test uses that as
    // the sign that finding the password has begun.
    EXPECT_EQ(mm()->forgetParentVC, p);
}

TEST_F(PasswordScreenTest, ForgetPasswordFetchesTheUserInfoFirstWhenThereIsNone) {
    // Only the token is set here, not the whole signIn, and the cached user info is then dropped.
    // That leaves a user who is logged in but unknown to the page, so the tap has to fetch the
    // info first.
    login_->setToken(kAliceToken);
    QXWalletUserInfoManager::shareUserInfoManager()->updateCurrentUserInfo(nullptr);
    auto p = page(kQXWalletPasswordTypeCheck);
    open(p);
    auto button = p->firstPasswordView()->forgetPasswordButton();
    ASSERT_TRUE(UiDriver::tap(button));
    EXPECT_TRUE(hudShown());  // the user info is fetched under the progress indicator
    // forgetParentVC is set only once the user info has arrived, which is why user() can be
    // checked right after this wait.
    ASSERT_TRUE(runUntil([&] { return mm()->forgetParentVC == p; }, 30));
    EXPECT_TRUE(user());
    EXPECT_FALSE(button->isUserInteractionEnabled());  // locked for half a second
    // The lock runs on the mock clock, so the button stays off until the test itself moves the
    // time on by half a second.
    fastForward(0.5);
    EXPECT_TRUE(button->isUserInteractionEnabled());
}

TEST_F(PasswordScreenTest, SettingAPasswordGivesUpAfterThreeMismatchesThenBindsTheCard) {
    signIn(kBobToken);
    // The counter is set up before the page can post anything; a notification posted earlier would
    // not be counted.
    auto binds = countNotifications(kQXWalletBindCardNoPasswordSuccessedNotification);
    auto p = page(kQXWalletPasswordTypeCreate, kQXWalletCardRequestTypeAddCardWithoutPay);
    // The test opens the password page directly, so the SMS code that the bind request needs is
    // put into the model by hand.
    p->viewModel()->vertifyCode = Cards::kSmsCode;
    open(p);
    EXPECT_EQ(p->myTitleLabel()->text(), String("设置支付密码"));
    EXPECT_TRUE(UiDriver::findByText("设置密码"));
    EXPECT_TRUE(p->firstPasswordView()->forgetPasswordButton()->isHidden());

    enter("246802");
    ASSERT_TRUE(visible(p->secondPasswordView()));
    EXPECT_FALSE(visible(p->firstPasswordView()));
    EXPECT_TRUE(UiDriver::findByText("确认支付密码"));
    // Mismatches one and two stay on the confirmation with a prompt and an empty strip. The one
    // after the loop is the third and gives up.
    for (int i = 0; i < 2; ++i) {
        enter("111111");
        EXPECT_TRUE(UiDriver::findByText("密码不一致，请重新输入")) << i;
        EXPECT_TRUE(visible(p->secondPasswordView()));
        EXPECT_EQ(dotsShown(p->secondPasswordView()), 0);
    }
    enter("111111");  // the third: back to the first entry, both entries gone
    EXPECT_TRUE(visible(p->firstPasswordView()));
    EXPECT_FALSE(visible(p->secondPasswordView()));
    // Nothing of the old entry may survive the return. The next six digits count as a new first
    // password, which is why 246802 is typed twice below.
    EXPECT_TRUE(p->viewModel()->firstPassword.isEmpty());
    EXPECT_EQ(p->viewModel()->passwordViewStatus, kQXWalletPasswordStepCreateNew);

    enter("246802");
    enter("246802");
    ASSERT_TRUE(runUntil([&] { return *binds == 1; }, 30));
    // The host's message is waited for separately, as the notification alone does not show that
    // the host has been told.
    ASSERT_TRUE(runUntil([&] { return host->last() != nullptr; }));
    EXPECT_EQ(host->last()->name, String("QXWalletBindSuccessed"));
    // The server took the new password.
    EXPECT_FALSE(serverVerifies("246802"));
    EXPECT_FALSE(logged("246802"));
}

TEST_F(PasswordScreenTest, AHostsBindEndsOnTheResultPageWhoseCompleteButtonReportsTheBindOnce) {
    signIn(kBobToken);
    // The host's bind entry: the pay logic holds the binder's callback for the whole flow.
    const int32_t previousIntoType = mm()->intoType;
    mm()->intoType = kQXWalletIntoTypeBindCard;
    std::vector<std::pair<bool, px::Value>> told;
    // Each call adds a pair: whether there was an error, and the result. The size of the list is
    // thus the number of times the binder was told.
    mm()->externBindResultBlock = [&](const px::ErrorRef& error, const px::Value& result) {
        told.emplace_back(error != nullptr, result);
    };
    auto p = page(kQXWalletPasswordTypeCreate, kQXWalletCardRequestTypeAddCardWithoutPay);
    p->viewModel()->vertifyCode = Cards::kSmsCode;
    open(p);
    enter("369258");
    enter("369258");

    std::shared_ptr<QXWalletPaymentResultViewController> result;
    // The search assigns result inside the condition, so once the wait succeeds the variable holds
    // the page that was found.
    ASSERT_TRUE(
        runUntil([&] { return (result = screens.find<QXWalletPaymentResultViewController>()) != nullptr; }, 60));
    // The page can be on the stack before its complete button is on the screen, so the button gets
    // a wait of its own.
    ASSERT_TRUE(runUntil([&] { return UiDriver::findByText("完成") != nullptr; }, 10));
    EXPECT_EQ(result->myTitleLabel()->text(), String("添卡结果"));
    EXPECT_TRUE(UiDriver::findByText("添卡成功"));
    EXPECT_TRUE(result->leftButton()->isHidden());  // no way back but the complete button
    EXPECT_FALSE(result->leftButton()->isEnabled());
    EXPECT_TRUE(told.empty());  // appearing tells nothing

    ASSERT_TRUE(UiDriver::tapButton("完成"));
    ts().drain();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_FALSE(told[0].first);
    // The sandbox's bind answer carries the notify text "绑卡成功".
    const px::Value content = told[0].second["content"];
    ASSERT_TRUE(content.isDictionary());
    EXPECT_EQ(content["stateCode"].intValue(), 0);
    // The number 0 is checked for its type as well, because intValue() alone does not show what
    // kind of value the binder received.
    EXPECT_TRUE(content["stateCode"].isNumber());
    EXPECT_EQ(content["notify"].string(), String("绑卡成功"));
    // The wallet was left: it holds no root screen of the host any more.
    EXPECT_FALSE(mm()->sdkRootController());
    // A second tap on the leaving page tells the binder nothing more.
    result->completeButton()->sendActionsForControlEvents(px::ui::ControlEventTouchUpInside);
    ts().drain();
    EXPECT_EQ(told.size(), 1u);
    EXPECT_FALSE(serverVerifies("369258"));
    // The block refers to the local list told, so it must be taken out of the manager before this
    // test returns. The entry kind is put back for the same reason: the manager is not owned by
    // the test.
    mm()->externBindResultBlock = nullptr;
    mm()->intoType = previousIntoType;
}

TEST_F(PasswordScreenTest, PayingWithANewPasswordShowsTheResultAndSaysPayOnTheConfirmation) {
    signIn(kBobToken);
    // The order number given here comes back in the result's description below: statecode={0}
    // followed by order_no={order-new-password}. Only this beginning is compared, whatever follows
    // it.
    runningOrder("order-new-password");
    // The request kind makes the difference to the bind test: with AddCardAndPay the confirmation
    // title also speaks of paying.
    auto p = page(kQXWalletPasswordTypeCreate, kQXWalletCardRequestTypeAddCardAndPay);
    p->viewModel()->vertifyCode = Cards::kSmsCode;
    open(p);
    enter("864200");
    EXPECT_TRUE(UiDriver::findByText("确认密码并支付"));
    enter("864200");
    std::shared_ptr<QXWalletPaymentResultViewController> result;
    ASSERT_TRUE(
        runUntil([&] { return (result = screens.find<QXWalletPaymentResultViewController>()) != nullptr; }, 60));
    EXPECT_EQ(result->viewModel()->type(), kQXWTResultTypeSuccess);
    EXPECT_TRUE(result->viewModel()->desc().hasPrefix("statecode={0};order_no={order-new-password};"));
    EXPECT_FALSE(hudShown());
    EXPECT_FALSE(serverVerifies("864200"));
}

TEST_F(PasswordScreenTest, ChangingThePasswordChecksTheOldOneAndSetsTheNewOne) {
    signIn(kAliceToken);
    auto p = page(kQXWalletPasswordTypeModify);
    std::vector<bool> changed;
    p->modifyPasswordBlock = [&](bool ok) { changed.push_back(ok); };
    open(p);
    EXPECT_EQ(p->myTitleLabel()->text(), String("修改支付密码"));
    EXPECT_TRUE(UiDriver::findByText("输入旧密码"));
    // A wrong old password keeps the page on its first step, so the right one can be typed
    // straight afterwards.
    enter("000000");
    EXPECT_TRUE(UiDriver::findByText("支付密码错误"));
    enter(kTestPassword);
    ASSERT_TRUE(visible(p->secondPasswordView()));
    EXPECT_TRUE(UiDriver::findByText("设置密码"));
    enter("975310");
    ASSERT_TRUE(visible(p->thirdPasswordView()));
    EXPECT_TRUE(UiDriver::findByText("确认支付密码"));
    for (int i = 0; i < 3; ++i) enter("000001");
    // The third mismatch goes back to the new entry on the second page.
    EXPECT_TRUE(visible(p->secondPasswordView()));
    EXPECT_EQ(p->viewModel()->passwordViewStatus, kQXWalletPasswordStepModifyNew);
    // Only the new password is typed again, twice. The old one was accepted before the mismatches
    // and is not asked for a second time.
    enter("975310");
    enter("975310");
    ASSERT_TRUE(runUntil([&] { return !changed.empty(); }, 30));
    EXPECT_EQ(changed, std::vector<bool>{true});
    // No error for the new password and an error for the old one together prove a replacement; the
    // first check alone would not show that the old password stopped working.
    EXPECT_FALSE(serverVerifies("975310"));
    ASSERT_TRUE(serverVerifies(kTestPassword));
}

TEST_F(PasswordScreenTest, ResettingByTheSMSTokenPostsTheResetAndGoesBackWhereItStarted) {
    signIn(kAliceToken);
    auto resets = countNotifications(kQXWalletResetPasswordSuccessedNotification);
    // Normally the forget-password button fills this in. Here the root screen is set by hand as
    // the place where the flow began.
    mm()->forgetParentVC = screens.root;
    auto p = page(kQXWalletPasswordTypeCreate, kQXWalletCardRequestTypeFindPassword);
    p->viewModel()->isBindCardFindPassword = false;
    p->viewModel()->sms_token = "wrong-token";
    open(p);
    enter("112233");
    enter("112233");
    // A token the server does not know: its text in the error alert, the strip cleared.
    ASSERT_TRUE(UiDriver::isAlertShown());
    EXPECT_EQ(UiDriver::alertMessage(), String("短信验证已失效"));
    ASSERT_TRUE(UiDriver::answerAlert("我知道了"));
    ts().drain();
    EXPECT_EQ(dotsShown(p->secondPasswordView()), 0);
    // The refused token must not count as a reset, so the single notification awaited below can
    // only come from the second try.
    EXPECT_EQ(*resets, 0);

    p->viewModel()->sms_token = Cards::kFindPasswordSmsToken;
    p->viewModel()->firstPassword = "112233";  // the first entry stays; confirm again
    enter("112233");
    ASSERT_TRUE(runUntil([&] { return *resets == 1; }, 30));
    EXPECT_FALSE(serverVerifies("112233"));
}

TEST_F(PasswordScreenTest, ThePasswordFreeRowFollowsTheUserAndIsForgottenOnLeaving) {
    signIn(kCarolToken);
    auto opener = std::make_shared<Opener>();
    auto p = page(kQXWalletPasswordTypeCreate, kQXWalletCardRequestTypeAddCardWithoutPay);
    p->setDelegate(opener);
    open(p);
    enter("135246");
    auto row = p->secondPasswordView()->openPassFreeView();
    ASSERT_FALSE(row->isHidden());
    // The row starts ticked for this user, and that starting state is cached under the default
    // key. The user's own choice goes under the actual key after the tap.
    EXPECT_TRUE(row->getOpenButtonChecked());
    auto cache = QXWalletMemoryCache::defaultCache();
    EXPECT_EQ(cache->objectForKey(kQXWalletPassfreeDefaultSelectedStatusKey).boolValue(), true);

    ASSERT_TRUE(UiDriver::tap(row->openButton()));
    EXPECT_FALSE(user()->passfree_selected);
    // containsKey is asked as well as the value, to tell a stored "no" from no choice stored at
    // all.
    EXPECT_TRUE(cache->containsKey(kQXWalletPassfreeActualSelectedStatusKey));
    EXPECT_FALSE(cache->objectForKey(kQXWalletPassfreeActualSelectedStatusKey).boolValue());

    // A mismatch hides the row for the prompt; the next digit brings it back.
    enter("000000");
    EXPECT_TRUE(row->isHidden());
    ASSERT_TRUE(tapPad("1"));
    EXPECT_FALSE(row->isHidden());

    // Leaving in the confirmation step: only the cancel, and nothing of the run stays.
    p->leftButton()->sendActionsForControlEvents(px::ui::ControlEventTouchUpInside);
    ASSERT_TRUE(runUntil([&] { return screens.nav->topViewController() != p; }));
    fastForward(1.0);
    // Leaving from the confirmation of a new password sends the cancel alone, with a nil password.
    // Leaving the verify page sends goBackFromPasswordVC after it.
    EXPECT_EQ(opener->heard, std::vector<String>{"cancel"});
    EXPECT_FALSE(cache->containsKey(kQXWalletPassfreeActualSelectedStatusKey));
    EXPECT_FALSE(cache->containsKey(kQXWalletPassfreeDefaultSelectedStatusKey));
    // Both entries must be nil here, which is stricter than the empty first password expected
    // after three mismatches.
    EXPECT_TRUE(p->viewModel()->firstPassword.isNil());
    EXPECT_TRUE(p->viewModel()->secondPassword.isNil());
}

// A payment server that does not answer the check, with the host's time-out setting at one
// second: the no-network text, the HUD gone, the strip cleared for the next try.
TEST_F(PasswordScreenTest, ACheckTheServerNeverAnswersEndsWithTheNoNetworkText) {
    px::storage::UserDefaults::standardUserDefaults()->setObjectForKey(1, kQXWalletPayApiRequestTimeoutKey);
    signIn(kAliceToken);
    using sandbox::StallRoutes;
    // Both routes are stalled and their held requests added up, so the test does not depend on
    // which of the two the page uses for its check.
    const char* paths[] = {"/_u/wireless/mobile_password_check", "/_u/wireless/mobile_password_verify"};
    for (const char* path : paths) StallRoutes::stall(server_->server(), "POST", path);
    auto held = [&] {
        return StallRoutes::heldCount(server_->server(), paths[0]) +
               StallRoutes::heldCount(server_->server(), paths[1]);
    };
    auto p = page(kQXWalletPasswordTypeCheck);
    std::vector<String> got;
    p->checkPasswordBlock = [&](const String& password) { got.push_back(password); };
    open(p);
    // enter() is not used, because it waits for the screen to settle, and the test has to catch
    // the request while it is still open.
    ASSERT_TRUE(tapPad(kTestPassword));
    // A held request proves that the server was reached, so the text that follows comes from
    // waiting in vain and not from a failed connection.
    ASSERT_TRUE(runUntil([&] { return held() > 0; }, 10));
    // The text as a toast; no alert.
    ASSERT_TRUE(runUntil([] { return !hudShown() && UiDriver::findByText("网络不给力，请稍后重试"); }, 30))
        << UiDriver::screenText().utf8();
    EXPECT_FALSE(UiDriver::isAlertShown());
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(dotsShown(p->firstPasswordView()), 0);
    EXPECT_FALSE(logged(kTestPassword));
}

TEST_F(PasswordScreenTest, LeavingTheVerifyTellsTheOpenerBothMessages) {
    auto opener = std::make_shared<Opener>();
    auto p = page(kQXWalletPasswordTypeCheck);
    p->setDelegate(opener);
    open(p);
    // Two digits leave an unfinished entry, which gives the last check something that leaving must
    // clear.
    ASSERT_TRUE(tapPad("12"));
    p->leftButton()->sendActionsForControlEvents(px::ui::ControlEventTouchUpInside);
    // The wait ends with the first message, yet both are expected right after it, the cancel
    // before the going back.
    ASSERT_TRUE(runUntil([&] { return !opener->heard.empty(); }));
    EXPECT_EQ(opener->heard, (std::vector<String>{"cancel", "goBackFromPasswordVC"}));
    EXPECT_TRUE(p->firstPasswordView()->textFiled()->text().isEmpty());
}

TEST_F(PasswordScreenTest, AServerThatIsGoneEndsWithATextAndNoHUD) {
    signIn(kAliceToken);
    auto p = page(kQXWalletPasswordTypeCheck);
    open(p);
    // The server stops only after signing in and opening the page, so the password check is the
    // first request of this test to fail. Which digits are typed does not matter, since nothing
    // can judge them.
    server_->server().stop();
    ASSERT_TRUE(tapPad("135790"));
    ASSERT_TRUE(settledScreen(120));
    // The page shows why under the strip, and takes the pad again.
    const bool said = UiDriver::findByText("网络错误，请稍后再试") || UiDriver::findByText("网络不给力，请稍后重试");
    EXPECT_TRUE(said) << UiDriver::screenText().utf8();
    EXPECT_EQ(dotsShown(p->firstPasswordView()), 0);
}

}  // namespace
