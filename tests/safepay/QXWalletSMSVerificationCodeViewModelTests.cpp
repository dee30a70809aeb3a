// The SMS code view model against the sandbox server: what it shows, how each flow sends the
// code, and how the typed code finishes each flow.
#include "SMSAndPasswordTestSupport.h"

#include <px/testing/UiDriver.h>

#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "safepay/Logic/Models/QXWalletOriginalAoumtItem.h"
#include "safepay/Logic/Public/QXWalletCardRequestType.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"
#include "safepay/UI/Controllers/Public/Password/QXWalletPaymentPasswordViewController.h"
#include "safepay/UI/Controllers/Public/Result/QXWTResultViewModel.h"
#include "safepay/UI/Controllers/Public/Result/QXWalletPaymentResultViewController.h"
#include "safepay/UI/ViewModel/CardViewModel/QXWalletSMSVerificationCodeViewModel.h"
#include "safepay/UI/ViewModel/CardViewModel/QXWalletSMSVerificationCodeViewModel_VerifyCard.h"
#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"

using namespace qxw;
using px::String;
using Cards = sandbox::CardRoutes;

namespace {

// Fixture for the SMS code tests. It builds a view model for a given flow, runs its two
// callback-style calls (sending a code and finishing with a typed one) until they answer, and
// hands the answer back as a plain value that the tests can check in order.
class SMSViewModelTest : public testsupport::SandboxUserTest {
protected:
    // The pair (into, kind) selects the flow, so most tests differ mainly in these two arguments.
    // A null card means a fresh newCard(). A new view model comes back each time, so no typed code
    // or password carries over from an earlier call.
    std::shared_ptr<QXWalletSMSVerificationCodeViewModel> vm(int32_t into, int32_t kind,
                                                             std::shared_ptr<QXWalletCardInfo> card = nullptr) {
        auto v = QXWalletSMSVerificationCodeViewModel::create();
        v->verifyicationVCIntoType = into;
        v->cardInfoType = kind;
        v->payItem = payItemWith(card ? card : newCard());
        return v;
    }
    // An answer of "no error, false" looks just like a callback that never ran, so called is what
    // tells the two apart.
    struct Outcome {
        bool called = false;
        px::ErrorRef error;
        bool flag = false;
    };
    // Turns the callback into a return value. The lambda writes to the local o by reference, so
    // the loop has to be run before the function returns. A callback that does not come is
    // reported by the EXPECT.
    Outcome send(const std::shared_ptr<QXWalletSMSVerificationCodeViewModel>& v, bool first = true) {
        Outcome o;
        v->reloadVerifyicationCodeIsFirstReload([&](const px::ErrorRef& e, bool f) { o = {true, e, f}; }, first);
        EXPECT_TRUE(runUntil([&] { return o.called; }, 30));
        return o;
    }
    // Types the code and presses the button. The code is set anew on each call because the view
    // model drops it once it has been handed on. Pass a controller as vc for flows that go on to
    // open another page; flows that end in a callback can leave it null.
    Outcome complete(const std::shared_ptr<QXWalletSMSVerificationCodeViewModel>& v, const char* code,
                     const px::ui::ViewControllerRef& vc = nullptr) {
        Outcome o;
        v->setVertifyCode(code);
        v->clickCompeletButtonWithVC([&](const px::ErrorRef& e, bool f) { o = {true, e, f}; }, vc);
        EXPECT_TRUE(runUntil([&] { return o.called; }, 60));
        return o;
    }
};

TEST_F(SMSViewModelTest, StartsWithTypeOneAndMasksOnlyUnmaskedLongNumbers) {
    auto v = QXWalletSMSVerificationCodeViewModel::create();
    EXPECT_EQ(v->sms_type, 1);
    EXPECT_FALSE(v->firstInNeedSendSMS);
    EXPECT_EQ(v->verifyicationVCIntoType, 0);
    EXPECT_TRUE(v->getPhoneNumber().isNil());  // no number anywhere

    struct Case {
        const char* sent;
        const char* onCard;
        const char* shown;
    };
    const Case cases[] = {
        {"13800000001", "", "138****0001"},  // eleven digits: 4th to 7th masked
        {"", "13912345678", "139****5678"},  // the card's number when none was sent
        {"138****0001", "", "138****0001"},  // already masked
        {"1234567", "", "1234567"},          // too short
        {"12345678", "", "123****8"},        // eight characters are enough
    };
    // One view model serves all the cases, so the pay item and the sent number are both replaced
    // each round. The mask covers four characters from the fourth on: 12345678 keeps 123 and 8,
    // while seven characters would leave nothing after the mask and are shown whole.
    for (const Case& c : cases) {
        auto card = newCard();
        card->phone_number = c.onCard;
        auto item = payItemWith(card);
        v->payItem = item;
        v->send_sms_phone = c.sent;
        EXPECT_EQ(v->getPhoneNumber(), String(c.shown)) << c.sent << " / " << c.onCard;
    }
}

TEST_F(SMSViewModelTest, ButtonTitleFollowsKindPasswordAndAmounts) {
    signIn(kAliceToken);  // has a payment password
    auto pay = vm(kQXWalletSMSIntoTypeCashDesk, kQXWalletCardRequestTypeAddCardAndPay);
    // Amounts are in hundredths of a yuan and are added together: 1000 + 250 = 1250, shown as
    // 12.50.
    pay->payItem = payItemWith(newCard(), "1000", "250");
    EXPECT_EQ(pay->getButtonTitle(), String("确认并支付12.50元"));
    // The pre-discount amounts win over the pay item's.
    auto org = QXWalletOriginalAoumtItem::create();
    org->balance_pay_amount = "0";
    // 0 + 999.6 is 9.996 yuan. The title must round it to 10.00; cutting off the extra digits
    // would show 9.99.
    org->easypay_amount = "999.6";
    mm()->orgAoumtItem = org;
    EXPECT_EQ(pay->getButtonTitle(), String("确认并支付10.00元"));
    // The amounts sit on the shared manager and not on the view model, so they are cleared before
    // the remaining titles are checked.
    mm()->orgAoumtItem = nullptr;

    EXPECT_EQ(vm(0, kQXWalletCardRequestTypeAddCardWithoutPay)->getButtonTitle(), String("确定"));
    EXPECT_EQ(vm(0, kQXWalletCardRequestTypeFindPassword)->getButtonTitle(), String("下一步"));
    // Same kind as the first of these titles, but the real-name flow changes the text: there the
    // code leads to another step instead of ending the flow.
    EXPECT_EQ(vm(kQXWalletSMSIntoTypeRealName, kQXWalletCardRequestTypeAddCardWithoutPay)->getButtonTitle(),
              String("下一步"));
    // The kind is 13 both times, so the into type alone decides: 0 pops to the parent view, 1 does
    // not.
    EXPECT_TRUE(vm(0, 13)->needPopToParentView());
    EXPECT_FALSE(vm(1, 13)->needPopToParentView());

    signIn(kBobToken);  // no payment password
    // This is the view model made while alice was signed in. Its answer changes with the user, so
    // the password state is looked up when asked and not fixed at creation.
    EXPECT_FALSE(pay->isHasPayPassword());
    EXPECT_EQ(pay->getButtonTitle(), String("下一步"));
}

TEST_F(SMSViewModelTest, CardCheckSendTakesTheServersCodeShapeAndMarksTheCard) {
    signIn(kAliceToken);
    runningOrder("order-1");
    auto v = vm(kQXWalletSMSIntoTypeCardList, kQXWalletCardRequestTypePayWithCard);
    auto o = send(v);
    EXPECT_FALSE(o.error);
    EXPECT_TRUE(o.flag);
    EXPECT_EQ(v->sms_length, 6);
    // The type already starts at 1, so this shows that the answer leaves it there. The host card
    // send in the next test covers a change to 2.
    EXPECT_EQ(v->sms_type, 1);
    // The sandbox asks the code to be confirmed (send_sms_by_vrp): the selected card says so.
    EXPECT_TRUE(v->selectedCard()->needCheckVcode);
}

TEST_F(SMSViewModelTest, SendFailuresReachThePageAsTheirKinds) {
    signIn(kAliceToken);
    runningOrder("order-1");
    // Placed on the manager beforehand so that its removal by the refused send can be seen below.
    mm()->orgAoumtItem = QXWalletOriginalAoumtItem::create();

    // A card check refusal: kind 2 with the server's text, the pre-discount amounts gone.
    auto refused =
        send(vm(kQXWalletSMSIntoTypeCashDesk, kQXWalletCardRequestTypeAddCardAndPay, newCard("6217000011110000")));
    // An ASSERT, not an EXPECT, because the following lines dereference the error. The same
    // pattern is used wherever an error is inspected.
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->code(), kQXWalletSMSErrorServer);
    // The error carries two things: its code is the kind of failure the page reacts to, and its
    // domain is the text to show.
    EXPECT_EQ(refused.error->domain(), String("卡片校验失败"));
    // The flag is true here although the send failed, so it must not be read as a sign of success.
    EXPECT_TRUE(refused.flag);
    EXPECT_FALSE(mm()->orgAoumtItem);

    // A transfer without its id and a host card without a phone number: the server refuses both.
    auto transfer = vm(kQXWalletSMSIntoTypeHostPage, 0);
    // Only the receiving card is filled in; the transfer id is left unset, and that is what draws
    // the refusal.
    transfer->recv_card_num = "6217000000001111";
    auto t = send(transfer);
    ASSERT_TRUE(t.error);
    EXPECT_EQ(t.error->code(), kQXWalletSMSErrorServer);
    EXPECT_EQ(t.error->domain(), String("短信发送失败"));

    auto noPhone = newCard();
    noPhone->phone_number = String();
    auto h = send(vm(kQXWalletSMSIntoTypeHostCard, 0, noPhone));
    ASSERT_TRUE(h.error);
    EXPECT_EQ(h.error->code(), kQXWalletSMSErrorServer);

    // The host card with its phone: sent, with the server's code shape and number.
    auto hostCard = vm(kQXWalletSMSIntoTypeHostCard, 0);
    hostCard->sms_token = "host-token";
    auto ok = send(hostCard);
    EXPECT_FALSE(ok.error);
    // The view model starts with type 1, so a 2 here can only have come from the server's answer.
    EXPECT_EQ(hostCard->sms_type, 2);
    // The masked number from the answer is stored as the sent number. getPhoneNumber() leaves
    // masked numbers as they are, so it will not be masked twice.
    EXPECT_EQ(hostCard->send_sms_phone, String("138****0000"));
}

// Calls the view model directly instead of through send(), because send() runs the loop while it
// waits and would hide whether the answer came synchronously.
TEST_F(SMSViewModelTest, TheCardFormsFlowSendsNothingItself) {
    const long before = server_->server().requestCount();
    Outcome o;
    auto v = vm(kQXWalletSMSIntoTypeCardForm, kQXWalletCardRequestTypeAddCardWithoutPay);
    v->reloadVerifyicationCodeIsFirstReload([&](const px::ErrorRef& e, bool f) { o = {true, e, f}; }, false);
    // Answered at once, before any turn of the run loop.
    EXPECT_TRUE(o.called);
    EXPECT_FALSE(o.error);
    EXPECT_FALSE(o.flag);
    // Lets queued work run first, so that a request started late would still be counted by the
    // comparison below.
    ts().drain();
    EXPECT_EQ(server_->server().requestCount(), before);
}

TEST_F(SMSViewModelTest, HostFlowsGetExactlyTheTypedCode) {
    // Both host flows follow the same contract: the code goes to the host's block and the wallet
    // does not check it against the server here.
    for (int32_t into : {kQXWalletSMSIntoTypeHostCard, kQXWalletSMSIntoTypeHostPage}) {
        auto v = vm(into, 0);
        std::vector<String> got;
        v->unBindCardBlock = [&](const px::Value& code) { got.push_back(code.string()); };
        auto o = complete(v, "654321");
        EXPECT_FALSE(o.error);
        EXPECT_TRUE(o.flag);
        // Exactly one delivery; a second call would make the host act twice on the same code.
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0], String("654321"));
        EXPECT_TRUE(v->vertifyCode.isNil());  // not kept once handed on
    }
    // Without the host's block the page still hears an outcome (and takes its HUD down).
    auto orphan = vm(kQXWalletSMSIntoTypeHostCard, 0);
    auto o = complete(orphan, "654321");
    ASSERT_TRUE(o.error);
    EXPECT_EQ(o.error->code(), kQXWalletSMSErrorServer);
    EXPECT_EQ(o.error->domain(), String(kQXWalletSMSGenericFailureText));
    EXPECT_FALSE(o.flag);
}

TEST_F(SMSViewModelTest, BindingWithAPasswordChecksTheCodeAndPostsTheBind) {
    signIn(kAliceToken);
    // Counting starts before the first attempt, so the zero after the wrong code and the one after
    // the right code are both measured from the same point.
    auto binds = countNotifications(kQXWalletBindCardNoPasswordSuccessedNotification);
    auto v = vm(kQXWalletSMSIntoTypeCardForm, kQXWalletCardRequestTypeAddCardWithoutPay);
    // With the password already on the view model, the right code can finish the bind directly,
    // with no password page in between.
    v->mobilePwd = sandbox::kSandboxPaymentPassword;

    auto wrong = complete(v, "111111");
    ASSERT_TRUE(wrong.error);
    EXPECT_EQ(wrong.error->code(), kQXWalletSMSErrorServer);
    EXPECT_EQ(wrong.error->domain(), String("验证码错误"));
    EXPECT_EQ(*binds, 0);
    // Reads the server's log afresh on each call, so the same helper proves that nothing was bound
    // after the wrong code and exactly one card after the right one.
    auto bindRecords = [&] {
        std::vector<sandbox::Record> out;
        for (const auto& r : server_->server().records())
            if (r.what == String("bind")) out.push_back(r);
        return out;
    };
    EXPECT_TRUE(bindRecords().empty());

    // Uses the same view model without setting the password again, so a wrong code must leave
    // mobilePwd in place for another try. Only success clears it.
    auto right = complete(v, Cards::kSmsCode);
    EXPECT_FALSE(right.error);
    EXPECT_TRUE(right.flag);
    EXPECT_EQ(*binds, 1);
    // The server recorded the card bound for alice, masked as it shows cards.
    ASSERT_EQ(bindRecords().size(), 1u);
    EXPECT_EQ(bindRecords()[0].who, String("20260001"));
    EXPECT_EQ(bindRecords()[0].card, String("6217********2222"));  // newCard()'s 6217000011112222
    // The pay main manager tells the host, leaves the wallet and drops the flow's password
    // cache; the view model keeps neither the code nor the password.
    ASSERT_TRUE(runUntil([&] { return host->last() != nullptr; }));
    EXPECT_EQ(host->last()->name, String("QXWalletBindSuccessed"));
    EXPECT_TRUE(QXWalletMemoryCache::defaultCache()->objectForKey(kQXWalletMobilePasswordCacheKey).isNil());
    EXPECT_TRUE(v->mobilePwd.isNil());
    EXPECT_TRUE(v->vertifyCode.isNil());
}

TEST_F(SMSViewModelTest, WithoutAPasswordTheCodeLeadsToThePasswordPage) {
    signIn(kBobToken);
    // The host screen in its navigation controller stands in for the SMS page.
    auto v = vm(kQXWalletSMSIntoTypeCardList, kQXWalletCardRequestTypeFindPassword);
    // The controller passed here is where the password page is opened from, so this flow cannot
    // run with a null one.
    auto o = complete(v, Cards::kSmsCode, screens.root);
    EXPECT_FALSE(o.error);
    ASSERT_TRUE(runUntil([&] { return screens.find<QXWalletPaymentPasswordViewController>() != nullptr; }));
    auto page = screens.find<QXWalletPaymentPasswordViewController>();
    auto pvm = page->viewModel();
    // Bob has no payment password yet, so the page must create one rather than ask for the
    // existing one.
    EXPECT_EQ(pvm->passwordType, kQXWalletPasswordTypeCreate);
    EXPECT_EQ(pvm->cardInfoType, kQXWalletCardRequestTypeFindPassword);
    EXPECT_FALSE(pvm->isBindCardFindPassword);  // reset by the SMS token the check returned
    EXPECT_EQ(pvm->sms_token, String(Cards::kFindPasswordSmsToken));

    // A wrong code stays on the SMS page with the server's text.
    auto again = vm(kQXWalletSMSIntoTypeCardList, kQXWalletCardRequestTypeFindPassword);
    auto wrong = complete(again, "000001", screens.root);
    ASSERT_TRUE(wrong.error);
    EXPECT_EQ(wrong.error->code(), kQXWalletSMSErrorServer);
    EXPECT_EQ(wrong.error->domain(), String("验证码错误"));
}

TEST_F(SMSViewModelTest, APayStillInProgressGivesThePasswordPagesResultText) {
    signIn(kAliceToken);
    runningOrder("pending-7");
    auto card = newCard();
    auto v = vm(kQXWalletSMSIntoTypeCashDesk, kQXWalletCardRequestTypeAddCardAndPay, card);
    v->mobilePwd = sandbox::kSandboxPaymentPassword;
    auto o = complete(v, Cards::kSmsCode, screens.root);
    // A payment still in progress is not an error for the SMS page; the state is told by the
    // result page instead.
    EXPECT_FALSE(o.error);
    // The pointer is assigned inside the wait's condition, so once the wait succeeds it already
    // holds the page that was found.
    std::shared_ptr<QXWalletPaymentResultViewController> result;
    ASSERT_TRUE(
        runUntil([&] { return (result = screens.find<QXWalletPaymentResultViewController>()) != nullptr; }, 60));
    EXPECT_EQ(result->viewModel()->type(), kQXWTResultTypeInProgress);
    EXPECT_EQ(result->viewModel()->desc(), String("statecode={1};order_no={pending-7};notify={};"));
}

TEST_F(SMSViewModelTest, AWrongPasswordOnTheSMSPayIsTheServersRefusal) {
    signIn(kAliceToken);
    runningOrder("order-2");
    auto v = vm(kQXWalletSMSIntoTypeCashDesk, kQXWalletCardRequestTypeAddCardAndPay);
    // The SMS code below is right and only the password is wrong, so the refusal can be traced to
    // the password alone.
    v->mobilePwd = "000000";
    auto o = complete(v, Cards::kSmsCode, screens.root);
    ASSERT_TRUE(o.error);
    EXPECT_EQ(o.error->code(), kQXWalletSMSErrorServer);
    EXPECT_EQ(o.error->domain(), String("支付密码错误"));
    // A refused payment must not open a result page.
    EXPECT_FALSE(screens.find<QXWalletPaymentResultViewController>());
}

TEST_F(SMSViewModelTest, TheVerifyCardVariantSignsTheCardAndHandsTheHostTheAnswer) {
    // Created directly rather than through vm(), because the variant sets its own kind, as the
    // next line checks.
    auto v = QXWalletSMSVerificationCodeViewModel_VerifyCard::create();
    EXPECT_EQ(v->cardInfoType, kQXWalletCardRequestTypeVerifyCard);
    EXPECT_TRUE(v->isHasPayPassword());
    auto card = newCard();
    // The name contains the separator U+2022, so the signed request has to carry text outside
    // ASCII and still be accepted by the server.
    card->trueName = "王\u2022小明";
    v->payItem = payItemWith(card);
    // This local hides the fixture's own host for the rest of the test. It collects what the
    // manager's block receives.
    std::vector<std::pair<int, px::Value>> host;
    mm()->verifyCardElementBlock = [&](int code, const px::Value& answer) { host.push_back({code, answer}); };

    Outcome wrong;
    v->setVertifyCode("000000");
    v->clickCompeletButtonWithVC([&](const px::ErrorRef& e, bool f) { wrong = {true, e, f}; }, nullptr);
    ASSERT_TRUE(runUntil([&] { return wrong.called; }, 30));
    ASSERT_TRUE(wrong.error);
    EXPECT_EQ(wrong.error->code(), kQXWalletSMSErrorServer);
    // A wrong code is reported to the page alone; the host hears nothing until the card is
    // verified.
    EXPECT_TRUE(host.empty());

    Outcome right;
    v->setVertifyCode(Cards::kSmsCode);
    v->clickCompeletButtonWithVC([&](const px::ErrorRef& e, bool f) { right = {true, e, f}; }, nullptr);
    ASSERT_TRUE(runUntil([&] { return right.called; }, 30));
    EXPECT_FALSE(right.error);
    ASSERT_EQ(host.size(), 1u);
    EXPECT_EQ(host[0].first, 0);
    auto answer = std::dynamic_pointer_cast<px::MutableDictionary>(host[0].second.object());
    ASSERT_TRUE(answer);
    // The bind number ends in 2222, the last four digits of newCard()'s number, so the answer
    // belongs to the card that was sent.
    EXPECT_EQ(answer->objectForKey("card_no_bind").string(), String("bind-2222"));
}

TEST_F(SMSViewModelTest, BalanceAlertKeepsToTheKeyboardAndOtherAlertsChangeTheWay) {
    // Plays the SMS page: it implements all three delegate interfaces and notes which method was
    // called, so each alert button can be matched to its effect.
    struct Page : public px::Object,
                  public QXWalletSMSVerificationCodeViewModelDelegate_doPopKeyBoard,
                  public QXWalletSMSVerificationCodeViewModelDelegate_changePaymentMethod,
                  public QXWalletSMSVerificationCodeViewModelDelegate_reSendVcode {
        std::vector<String> heard;
        void doPopKeyBoard() override { heard.push_back("doPopKeyBoard"); }
        void changePaymentMethod() override { heard.push_back("changePaymentMethod"); }
        void reSendVcode() override { heard.push_back("reSendVcode"); }
    };
    auto page = std::make_shared<Page>();
    auto v = vm(kQXWalletSMSIntoTypeCashDesk, kQXWalletCardRequestTypeAddCardAndPay);
    v->setDelegate(page);
    struct Case {
        // A pointer to the member function that shows the alert, so that one loop can drive both
        // alerts.
        void (QXWalletSMSVerificationCodeViewModel::*show)(const String&);
        const char* button;
        const char* heard;
    };
    const Case cases[] = {
        {&QXWalletSMSVerificationCodeViewModel::showBalanceNotEnoughAlert, "我知道了", "doPopKeyBoard"},
        {&QXWalletSMSVerificationCodeViewModel::showBalanceNotEnoughAlert, "其他支付方式", "changePaymentMethod"},
        {&QXWalletSMSVerificationCodeViewModel::showOriginalpricePayAlert, "原价支付", "reSendVcode"},
        {&QXWalletSMSVerificationCodeViewModel::showOriginalpricePayAlert, "其他支付方式", "changePaymentMethod"},
    };
    for (const Case& c : cases) {
        // The page and the view model are shared by all the cases, so the notes are cleared and a
        // new amounts item is set each round. Otherwise a result left by an earlier case could
        // satisfy the checks.
        page->heard.clear();
        mm()->orgAoumtItem = QXWalletOriginalAoumtItem::create();
        ((*v).*c.show)("余额不足");
        ASSERT_TRUE(px::testing::UiDriver::isAlertShown());
        EXPECT_EQ(px::testing::UiDriver::alertMessage(), String("余额不足"));
        ASSERT_TRUE(px::testing::UiDriver::answerAlert(c.button));
        ASSERT_TRUE(runUntil([&] { return !page->heard.empty(); }));
        // Compares the whole list, so an additional delegate call noted by then fails the case
        // too.
        EXPECT_EQ(page->heard, std::vector<String>{c.heard}) << c.button;
        // Choosing another way to pay makes the pre-discount amounts stale, so they must be gone
        // from the manager.
        if (String(c.heard) == String("changePaymentMethod")) {
            EXPECT_FALSE(mm()->orgAoumtItem);
        }
    }
}

}  // namespace

namespace {

TEST_F(SMSViewModelTest, TheRealNameFlowChecksTheCodeThenSetsThePasswordForTheFlow) {
    signIn(kBobToken);
    // A single shared instance, so the parameters set below would outlive this test; they are
    // emptied again at the end.
    auto realName = QXWalletRealNameAuthManager::getInstance();
    auto v = vm(kQXWalletSMSIntoTypeRealName, kQXWalletCardRequestTypeRealName);
    std::vector<bool> finished;
    v->realNameCheckBlock = [&](bool ok) { finished.push_back(ok); };
    // Outside a real-name session the server refuses the send.
    auto outside = send(v);
    ASSERT_TRUE(outside.error);
    EXPECT_EQ(outside.error->code(), kQXWalletSMSErrorServer);

    // The same view model that was just refused can now send, so the session parameters are what
    // made the difference.
    realName->setAuthInParams(px::Dictionary{{"service_type", "9"}});
    EXPECT_FALSE(send(v).error);
    auto wrong = complete(v, "000000", screens.root);
    ASSERT_TRUE(wrong.error);
    EXPECT_EQ(wrong.error->code(), kQXWalletSMSErrorServer);
    EXPECT_EQ(wrong.error->domain(), String("验证码错误"));
    EXPECT_FALSE(screens.find<QXWalletPaymentPasswordViewController>());

    auto right = complete(v, Cards::kSmsCode, screens.root);
    EXPECT_FALSE(right.error);
    std::shared_ptr<QXWalletPaymentPasswordViewController> page;
    ASSERT_TRUE(runUntil([&] { return (page = screens.find<QXWalletPaymentPasswordViewController>()) != nullptr; }));
    EXPECT_EQ(page->viewModel()->verificationType, kQXWalletPasswordVerificationRealName);
    EXPECT_EQ(page->viewModel()->cardInfoType, kQXWalletCardRequestTypeRealName);
    // The password page receives the code that was just checked, along with the verification type
    // and the kind.
    EXPECT_EQ(page->viewModel()->vertifyCode, String(Cards::kSmsCode));
    ASSERT_TRUE(page->realNameCheckBlock);
    page->realNameCheckBlock(true);  // the flow's own callback was handed on
    EXPECT_EQ(finished, std::vector<bool>{true});
    realName->setAuthInParams(px::Dictionary());
}

}  // namespace
