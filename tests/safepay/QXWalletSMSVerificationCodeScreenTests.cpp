// The SMS code page through the UI driver against the sandbox server, under the mock clock: the
// masked number, the 60-second countdown, typing the code, resending, completing, each failure.
#include "SMSAndPasswordScreenTestSupport.h"

#include <px/dispatch/NotificationCenter.h>
#include <px/storage/UserDefaults.h>
#include <px/ui/TextField.h>

#include <sandbox/StallRoutes.h>
#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"

#include "safepay/Logic/Models/QXWalletOriginalAoumtItem.h"
#include "safepay/Logic/Public/QXWalletCardRequestType.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"
#include "safepay/UI/Controllers/Public/VerificationCode/QXWalletSMSVerificationCodeViewController.h"

using namespace qxw;
using px::String;
using Cards = sandbox::CardRoutes;

namespace {

// An opener that sends the card form's codes itself and answers what it is told to.
class CardFormOpener : public px::Object, public QXWalletSMSVerificationCodeDelegate_sendMessageFromCardDetail {
public:
    // Counts the calls, so a test can tell a code asked of the opener from one the page requests
    // from the server.
    int sendMessageFromCardDetail() override {
        ++asked;
        return answer;
    }
    // What the page is told about the send: 0 means sent, anything else used here ends the
    // countdown as a failure.
    int answer = 0;
    int asked = 0;
};

class SMSScreenTest : public testsupport::SandboxScreenTest {
protected:
    // Builds the page without showing it, so a test can still set tokens, code length or blocks on
    // the view model. Those must be in place before show(), because the first appearance may
    // already send a code and start the countdown.
    std::shared_ptr<QXWalletSMSVerificationCodeViewController> page(int32_t into, int32_t kind,
                                                                    std::shared_ptr<QXWalletCardInfo> card = nullptr) {
        auto p = QXWalletSMSVerificationCodeViewController::create();
        auto vm = p->verficationCodeViewModel();
        vm->verifyicationVCIntoType = into;
        vm->cardInfoType = kind;
        // A test that passes no card gets a new one, so the page has a pay item in each case.
        vm->payItem = payItemWith(card ? card : newCard());
        return p;
    }
    // Looked up through the main view on each call, so a test doesn't hold on to a field of its
    // own.
    static px::ui::TextFieldRef codeField(const std::shared_ptr<QXWalletSMSVerificationCodeViewController>& p) {
        return p->mainView()->verificationCodeField();
    }
    static String resendTitle(const std::shared_ptr<QXWalletSMSVerificationCodeViewController>& p) {
        return UiDriver::textOf(p->mainView()->resendButton());
    }
};

TEST_F(SMSScreenTest, ShowsTheMaskedNumberAndCountsDownASecondAtATime) {
    signIn(kAliceToken);
    auto p = page(kQXWalletSMSIntoTypeHostCard, 0);
    // Set before show(), since this flow sends its code as the page appears.
    p->verficationCodeViewModel()->sms_token = "host-token";
    show(p);
    ASSERT_TRUE(settledScreen());
    EXPECT_EQ(p->myTitleLabel()->text(), String("验证手机号"));
    // The send answered the number the code went to; the page shows it as the server gave it.
    EXPECT_TRUE(UiDriver::findByText("138****0000"));
    EXPECT_TRUE(UiDriver::findByText("已发送短信验证码到手机"));
    EXPECT_FALSE(UiDriver::findByText("密码输入错误，您可以通过短信验证码进行支付"));  // hidden unless paying by code
    // Nothing is typed yet, so the button starts disabled.
    EXPECT_FALSE(p->mainView()->completeButton()->isEnabled());

    EXPECT_EQ(resendTitle(p), String("60s后重新发送"));
    EXPECT_FALSE(p->mainView()->resendButton()->isEnabled());
    // The mock clock moves only when told to, so each title can be checked exactly: 60 - 1 = 59,
    // and 58 seconds later 1.
    fastForward(1.0);
    EXPECT_EQ(resendTitle(p), String("59s后重新发送"));
    fastForward(58.0);
    EXPECT_EQ(resendTitle(p), String("1s后重新发送"));
    fastForward(1.0);
    EXPECT_EQ(resendTitle(p), String("重新发送"));
    EXPECT_TRUE(p->mainView()->resendButton()->isEnabled());
    // At zero the timer is let go, not just left idle; the resend button being enabled goes with
    // it.
    EXPECT_FALSE(p->timer());
}

TEST_F(SMSScreenTest, TheCompleteButtonNeedsFourCharactersAndTheClearButtonEmpties) {
    auto opener = std::make_shared<CardFormOpener>();
    auto p = page(kQXWalletSMSIntoTypeCardForm, kQXWalletCardRequestTypeAddCardWithoutPay);
    // This type accepts letters too, which lets the steps below mix them with digits. The length
    // of six is where the input gets cut.
    p->verficationCodeViewModel()->sms_length = 6;
    p->verficationCodeViewModel()->sms_type = 1;
    p->setDelegate(opener);
    // Taken before the page appears, so a request made by the first appearance would show up in
    // the comparison.
    const long before = server_->server().requestCount();
    show(p);
    // The card form sent the code: the first appearance only raises the keyboard.
    EXPECT_EQ(server_->server().requestCount(), before);
    EXPECT_EQ(opener->asked, 0);
    EXPECT_EQ(UiDriver::firstResponder(), codeField(p));

    auto complete = p->mainView()->completeButton();
    // Typing goes to the first responder. Four keys leave three characters, one short of what the
    // button needs.
    ASSERT_TRUE(UiDriver::typeText("12 3"));  // spaces are dropped as they are typed
    EXPECT_EQ(codeField(p)->text(), String("123"));
    EXPECT_FALSE(complete->isEnabled());
    // Added to "123" this makes "123a5678", and the cut at six leaves "123a56".
    ASSERT_TRUE(UiDriver::typeText("a5678"));  // letters are kept; the code is cut at six
    EXPECT_EQ(codeField(p)->text(), String("123a56"));
    EXPECT_TRUE(complete->isEnabled());
    // Six less three is three characters, below four again, so the button must also go back to
    // disabled.
    ASSERT_TRUE(UiDriver::deleteBackward(3));
    EXPECT_FALSE(complete->isEnabled());

    auto clear = UiDriver::findByTag(kQXWalletSMSClearButtonTag);
    ASSERT_TRUE(clear);
    UiDriver::tap(clear);  // the button hides itself as it empties the field
    EXPECT_TRUE(codeField(p)->text().isEmpty());
    EXPECT_FALSE(UiDriver::findByTag(kQXWalletSMSClearButtonTag));  // hidden again
}

TEST_F(SMSScreenTest, ACodeOfDigitsIsTypedOnTheSecurePad) {
    auto p = page(kQXWalletSMSIntoTypeCardForm, kQXWalletCardRequestTypeAddCardWithoutPay);
    p->verficationCodeViewModel()->sms_type = 0;
    p->verficationCodeViewModel()->sms_length = 6;
    p->setDelegate(std::make_shared<CardFormOpener>());
    show(p);
    // The cast proves which field was built: with sms_type 0 the page uses the secure keyboard's
    // field. It has to sit in the same container as the plain one.
    auto field = std::dynamic_pointer_cast<QXWalletSecurityKeboardTextField>(codeField(p));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->superview(), p->mainView()->verificationView());
    // The keys are pressed on the pad itself, so the length limit is checked for input that
    // doesn't come from the system keyboard.
    ASSERT_TRUE(tapPad("1234567"));
    EXPECT_EQ(field->text(), String("123456"));  // the seventh digit is cut off
    EXPECT_TRUE(p->mainView()->completeButton()->isEnabled());
}

TEST_F(SMSScreenTest, TheCardFormsResendShowsWhatTheFormAnswered) {
    auto opener = std::make_shared<CardFormOpener>();
    auto p = page(kQXWalletSMSIntoTypeCardForm, kQXWalletCardRequestTypeAddCardWithoutPay);
    p->setDelegate(opener);
    show(p);
    struct Case {
        int answer;
        const char* shown;
        bool alert;
    };
    // One row for each kind of ending: sent, a network failure shown as a toast, and any other
    // failure shown as an alert that must be answered.
    const Case cases[] = {{0, nullptr, false}, {1, "网络不给力，请稍后重试", false}, {5, "短信验证码获取失败", true}};
    for (const Case& c : cases) {
        // Resend is disabled while counting, so each round first waits out a full countdown. After
        // a failed round it has already ended and the wait changes nothing.
        fastForward(60.0);
        ASSERT_TRUE(p->mainView()->resendButton()->isEnabled());
        opener->answer = c.answer;
        // Compared as a difference, because the counter runs on through the rounds.
        const int asked = opener->asked;
        ASSERT_TRUE(UiDriver::tap(p->mainView()->resendButton()));
        ASSERT_TRUE(settledScreen());
        EXPECT_EQ(opener->asked, asked + 1);
        if (c.shown) {
            ASSERT_TRUE(UiDriver::runUntilVisible(c.shown)) << c.answer;
        }
        if (c.answer == 0) {
            EXPECT_EQ(resendTitle(p), String("60s后重新发送"));  // counting again
        } else {
            EXPECT_EQ(resendTitle(p), String("重新发送"));  // a failed send ends the countdown
        }
        if (c.alert) {
            EXPECT_EQ(UiDriver::alertButtonTitles(), std::vector<String>{"我知道了"});
            // The alert has to be closed here, or it would still cover the page when the next
            // round taps resend.
            ASSERT_TRUE(UiDriver::answerAlert("我知道了"));
            ts().drain();
        }
        // Waiting keeps one round's text from being on screen in the next.
        fastForward(3.0);  // the toast goes
    }
}

TEST_F(SMSScreenTest, WithoutAnOpenerThatSendsTheResendEndsAsAFailure) {
    // No delegate is set here. The page has nobody to ask for the code and must still finish with
    // a failure text instead of staying busy.
    auto p = page(kQXWalletSMSIntoTypeCardForm, kQXWalletCardRequestTypeAddCardWithoutPay);
    show(p);
    fastForward(60.0);
    ASSERT_TRUE(UiDriver::tap(p->mainView()->resendButton()));
    ASSERT_TRUE(settledScreen(5));
    ASSERT_TRUE(UiDriver::runUntilVisible("短信验证码获取失败"));
}

TEST_F(SMSScreenTest, ASendTheServerRefusesStopsTheCountdownAndSaysWhy) {
    auto p = page(kQXWalletSMSIntoTypeHostPage, 0);  // a transfer without its id
    p->verficationCodeViewModel()->recv_card_num = "6217000000001111";
    // An empty block is enough: the send fails before any code could be handed on.
    p->verficationCodeViewModel()->unBindCardBlock = [](const px::Value&) {};
    show(p);
    ASSERT_TRUE(settledScreen());
    ASSERT_TRUE(UiDriver::isAlertShown());
    EXPECT_EQ(UiDriver::alertTitle(), String("短信发送失败"));
    // The refusal ends the countdown at once; the user can resend without waiting sixty seconds.
    EXPECT_EQ(resendTitle(p), String("重新发送"));
    ASSERT_TRUE(UiDriver::answerAlert("我知道了"));
    ts().drain();
    // Closing the alert gives the keyboard back to the code field.
    EXPECT_EQ(UiDriver::firstResponder(), codeField(p));
}

// A payment server that does not answer the send, with the host's time-out setting at one
// second: the countdown stops, the no-network text shows, the HUD goes.
TEST_F(SMSScreenTest, ASendTheServerNeverAnswersEndsLikeARefusal) {
    // Both the time-out and the stalled route are set up before show(), because showing the page
    // is what sends the request.
    px::storage::UserDefaults::standardUserDefaults()->setObjectForKey(1, kQXWalletPayApiRequestTimeoutKey);
    sandbox::StallRoutes::stall(server_->server(), "POST", "/_u/transfer/sendsms");
    signIn(kAliceToken);
    auto p = page(kQXWalletSMSIntoTypeHostPage, 0);
    p->verficationCodeViewModel()->recv_card_num = "6217000000001111";
    p->verficationCodeViewModel()->unBindCardBlock = [](const px::Value&) {};
    show(p);
    // Waits until the server holds the request. Without this step an alert raised before the send
    // reached the server would pass as a time-out.
    ASSERT_TRUE(
        runUntil([&] { return sandbox::StallRoutes::heldCount(server_->server(), "/_u/transfer/sendsms") > 0; }, 10));
    ASSERT_TRUE(runUntil([] { return UiDriver::isAlertShown(); }, 30)) << UiDriver::screenText().utf8();
    EXPECT_FALSE(hudShown());
    EXPECT_EQ(UiDriver::alertTitle(), String("网络不给力，请稍后重试"));
    EXPECT_EQ(resendTitle(p), String("重新发送"));
    // Takes the first button whatever its title, as the wording isn't the point here.
    ASSERT_TRUE(UiDriver::answerAlert(UiDriver::alertButtonTitles().front()));
    ts().drain();
    EXPECT_EQ(UiDriver::firstResponder(), codeField(p));
}

TEST_F(SMSScreenTest, CompletingTakesTheCodeOrSaysWhyNot) {
    signIn(kAliceToken);
    std::vector<String> host;
    auto p = page(kQXWalletSMSIntoTypeHostCard, 0);
    p->verficationCodeViewModel()->sms_token = "host-token";
    // Records what the page hands to its host. The vector is captured by reference, so it is
    // declared before the page.
    p->verficationCodeViewModel()->unBindCardBlock = [&](const px::Value& code) { host.push_back(code.string()); };
    show(p);
    ASSERT_TRUE(settledScreen());

    // Empty: the page asks for the code.
    p->clickCompleteButton(p->mainView()->completeButton());
    // The handler is called directly above because the complete button is disabled while the field
    // is empty, so a tap could not get there.
    ASSERT_TRUE(UiDriver::isAlertShown());
    EXPECT_EQ(UiDriver::alertTitle(), String("请输入验证码"));
    ASSERT_TRUE(UiDriver::answerAlert("确定"));
    ts().drain();
    fastForward(0.5);  // the tapped button's lock ends

    ASSERT_TRUE(UiDriver::typeTextInto(codeField(p), "246810"));
    ASSERT_TRUE(UiDriver::tap(p->mainView()->completeButton()));
    ASSERT_TRUE(settledScreen());
    // Comparing the whole vector also proves that the block ran exactly once, and not for the
    // empty attempt.
    EXPECT_EQ(host, std::vector<String>{"246810"});
    // The code is a secret and must not turn up in the log, even after success.
    EXPECT_FALSE(logged("246810"));
}

TEST_F(SMSScreenTest, AWrongCodeIsShownAndNothingTypedStaysOnceThePageIsLeft) {
    signIn(kAliceToken);
    auto p = page(kQXWalletSMSIntoTypeCardForm, kQXWalletCardRequestTypeAddCardWithoutPay);
    p->setDelegate(std::make_shared<CardFormOpener>());
    // Gives the page a password to forget, so the nil check after leaving means something.
    p->verficationCodeViewModel()->mobilePwd = sandbox::kSandboxPaymentPassword;
    show(p);
    ASSERT_TRUE(UiDriver::typeText("999999"));
    ASSERT_TRUE(UiDriver::tap(p->mainView()->completeButton()));
    // Checked straight after the tap, while the request is still running; settledScreen() then
    // waits for it to end.
    EXPECT_TRUE(hudShown());
    ASSERT_TRUE(settledScreen());
    ASSERT_TRUE(UiDriver::isAlertShown());
    EXPECT_EQ(UiDriver::alertTitle(), String("验证码错误"));
    ASSERT_TRUE(UiDriver::answerAlert("我知道了"));
    ts().drain();
    // A refused code is wiped, and with the field empty the button goes back to disabled.
    EXPECT_TRUE(codeField(p)->text().isEmpty());
    EXPECT_FALSE(p->mainView()->completeButton()->isEnabled());

    // Leaving: the countdown stops, the amounts of the running pay and the secrets go.
    mm()->orgAoumtItem = QXWalletOriginalAoumtItem::create();
    // Held separately, so its fields can still be read after the page has been popped.
    auto vm = p->verficationCodeViewModel();
    // The back button sits in the navigation bar, out of the screen's views: pressed as a control.
    p->leftButton()->sendActionsForControlEvents(px::ui::ControlEventTouchUpInside);
    ASSERT_TRUE(runUntil([&] { return screens.nav->topViewController() != p; }));
    // Gives the clock a second to run after the pop, in which a countdown still going would tick.
    fastForward(1.0);
    EXPECT_FALSE(p->timer());
    EXPECT_FALSE(mm()->orgAoumtItem);
    EXPECT_TRUE(vm->vertifyCode.isNil());
    EXPECT_TRUE(vm->mobilePwd.isNil());
    EXPECT_FALSE(logged("999999"));
    EXPECT_FALSE(logged(sandbox::kSandboxPaymentPassword));
}

TEST_F(SMSScreenTest, OnlyItsOwnFieldsChangesAreFormatted) {
    auto p = page(kQXWalletSMSIntoTypeCardForm, kQXWalletCardRequestTypeAddCardWithoutPay);
    p->setDelegate(std::make_shared<CardFormOpener>());
    show(p);
    // A second field in the same window, with five characters: enough to enable the complete
    // button if the page took this text for its own.
    auto other = px::ui::TextField::createWithFrame(px::ui::Rect(0, 400, 100, 30));
    window->addSubview(other);
    other->setText("12345");
    // The notification goes to every observer, so the page has to compare the sender with its own
    // field before it formats anything.
    px::dispatch::NotificationCenter::defaultCenter()->postNotification(px::ui::kTextFieldTextDidChangeNotification,
                                                                        other);
    EXPECT_EQ(other->text(), String("12345"));
    EXPECT_EQ(codeField(p)->text().isEmpty(), true);
    EXPECT_FALSE(p->mainView()->completeButton()->isEnabled());
}

TEST_F(SMSScreenTest, TheHelpPopUpOpensAndClosesWithoutANewCode) {
    auto p = page(kQXWalletSMSIntoTypeCardForm, kQXWalletCardRequestTypeAddCardWithoutPay);
    auto opener = std::make_shared<CardFormOpener>();
    p->setDelegate(opener);
    show(p);
    ASSERT_TRUE(UiDriver::tap(p->mainView()->verificationCodeCannotReceiveButton()));
    ts().drain();
    // Opening the help takes the keyboard away from the code field.
    EXPECT_NE(UiDriver::firstResponder(), codeField(p));
    // Closing the help puts the keyboard back; no code is asked.
    p->dismissQXWalletCommonPopViewController(nullptr);
    fastForward(1.0);
    EXPECT_EQ(UiDriver::firstResponder(), codeField(p));
    // Coming back from the help must not count as a first entry, which in other flows sends a
    // code.
    EXPECT_EQ(opener->asked, 0);
}

}  // namespace

namespace {

TEST_F(SMSScreenTest, TheRealNameFlowAsksACodeOnEntryOnlyWhenItSaysSo) {
    auto realName = QXWalletRealNameAuthManager::getInstance();
    // The manager is a shared instance, so these parameters outlive the page and are emptied again
    // at the end for the tests that follow.
    realName->setAuthInParams(px::Dictionary{{"service_type", "9"}});
    for (bool firstIn : {false, true}) {
        auto p = page(kQXWalletSMSIntoTypeRealName, kQXWalletCardRequestTypeRealName);
        // Decides whether the page sends on entry, and so must be set before show(). The number is
        // set in both rounds, since it has to be shown even when nothing is sent.
        p->verficationCodeViewModel()->firstInNeedSendSMS = firstIn;
        p->verficationCodeViewModel()->send_sms_phone = "13900000002";
        const long before = server_->server().requestCount();
        show(p);
        ASSERT_TRUE(settledScreen());
        // With the flag off the request count must stay as it was; with it on at least one request
        // must have gone out.
        EXPECT_EQ(server_->server().requestCount() > before, firstIn);
        EXPECT_TRUE(UiDriver::findByText("139****0002"));
        EXPECT_EQ(UiDriver::textOf(p->mainView()->completeButton()), String("下一步"));
        EXPECT_EQ(UiDriver::firstResponder(), codeField(p));
        // Removes the page without animation, so the second round starts with its own page and not
        // on top of the first.
        screens.nav->popViewControllerAnimated(false);
        ts().drain();
    }
    realName->setAuthInParams(px::Dictionary());
}

}  // namespace
