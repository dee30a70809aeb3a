// What a pay leaves behind when its screens go: the cash desk and the SMS page on the wallet's
// own navigation over the host's screen, against the sandbox server, then every way out of the
// wallet's screens. Nothing the user typed (the password digits, the password the SMS page
// carries, the verified password), no cached password digest or seed and no password-free
// choice may outlive the screens.
#include "SMSAndPasswordScreenTestSupport.h"

#include <functional>

#include <px/base/Format.h>

#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"
#include "qxwallet/QXWalletPayResult.h"
#include "safepay/Logic/Public/QXWalletPayLogicPulic.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCashDeskViewController.h"
#include "safepay/UI/Controllers/Public/Password/QXWalletPaymentPasswordViewModel.h"
#include "safepay/UI/Controllers/Public/Result/QXWalletPaymentResultViewController.h"
#include "safepay/UI/Controllers/Public/VerificationCode/QXWalletSMSVerificationCodeViewController.h"
#include "safepay/UI/ViewModel/CardViewModel/QXWalletSMSVerificationCodeViewModel.h"
#include "safepay/UI/Views/Password/QXWalletPaymentPasswordView.h"
#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"

using namespace qxw;
using px::String;

namespace {

constexpr const char* kPassword = sandbox::PayRoutes::kPaymentPassword;

class LeavingTheWalletTest : public testsupport::SandboxScreenTest {
protected:
    static void post(const char* name, const px::Dictionary& info = {}) {
        px::dispatch::NotificationCenter::defaultCenter()->postNotification(name, nullptr, info);
    }

    // Alice pays with her credit card, which asks for an SMS code: the cash desk goes on the
    // wallet's own navigation, she types her password, the server checks it and the SMS page
    // comes up over the cash desk with the password it will pay with.
    void payUpToTheSmsPage() {
        signIn(kAliceToken);
        runningOrder("leaving-order-1", "1000");
        auto card = user()->bandCardArray->objectAtIndex(0).as<QXWalletCardInfo>();
        auto item = payItemWith(card, "0", "1000", "1000");
        item->bindCardArray = user()->bandCardArray;
        desk = QXWalletCashDeskViewController::createWithViewModel(QXWTCashDeskViewModel::createWithPayItem(item));
        mm()->cashDeskVC = desk;
        mm()->pushWalletViewController(desk);
        ASSERT_TRUE(runUntil(
            [&] {
                return desk->isViewLoaded() && desk->view()->window() &&
                       std::dynamic_pointer_cast<QXWalletSecurityKeboardTextField>(UiDriver::firstResponder());
            },
            10));
        ASSERT_TRUE(desk->navigationController());
        ASSERT_NE(desk->navigationController(), screens.nav);  // the wallet's own navigation
        ASSERT_TRUE(tapPad(kPassword));
        ASSERT_TRUE(runUntil(
            [&] {
                sms = std::dynamic_pointer_cast<QXWalletSMSVerificationCodeViewController>(
                    desk->navigationController()->topViewController());
                return sms && sms->view()->window() && !hudShown();
            },
            30));
        ASSERT_EQ(sms->verficationCodeViewModel()->mobilePwd, String(kPassword));
        ASSERT_TRUE(UiDriver::typeTextInto(sms->mainView()->verificationCodeField(), "1234"));
        // What earlier steps of a pay keep for its later ones: the verified password, its
        // salted digest and seed, the password-free choices of the password page.
        mm()->verifiedPayPassword = kPassword;
        QXWalletPaySDKPublic::CachePwdSeed(kPassword);
        auto c = QXWalletMemoryCache::defaultCache();
        c->setObjectForKey(px::Value(true), kQXWalletPassfreeDefaultSelectedStatusKey);
        c->setObjectForKey(px::Value(false), kQXWalletPassfreeActualSelectedStatusKey);
    }

    // Every secret of the pay is gone, and so are the wallet's screens.
    void expectNothingLeft(const char* way) {
        SCOPED_TRACE(way);
        EXPECT_TRUE(runUntil([&] { return screens.nav->topViewController() == screens.root; }, 10));
        fastForward(1);
        EXPECT_TRUE(desk->viewModel()->mPass().isEmpty());
        if (desk->passView()) {
            EXPECT_TRUE(desk->passView()->textFiled()->text().isEmpty());
        }
        EXPECT_TRUE(sms->verficationCodeViewModel()->mobilePwd.isEmpty());
        EXPECT_TRUE(sms->verficationCodeViewModel()->vertifyCode.isEmpty());
        EXPECT_TRUE(sms->mainView()->verificationCodeField()->text().isEmpty());
        EXPECT_TRUE(mm()->verifiedPayPassword.isEmpty());
        auto c = QXWalletMemoryCache::defaultCache();
        for (const char* key : {kQXWalletMobilePasswordCacheKey, kQXWalletMobileSeedCacheKey,
                                kQXWalletPassfreeDefaultSelectedStatusKey, kQXWalletPassfreeActualSelectedStatusKey})
            EXPECT_FALSE(c->containsKey(key)) << key;
        EXPECT_TRUE(QXWalletUIStackManager::shareInstance()->isCompleteExitUIStack());
        EXPECT_FALSE(logged(kPassword));
    }

    std::shared_ptr<QXWalletCashDeskViewController> desk;
    std::shared_ptr<QXWalletSMSVerificationCodeViewController> sms;
};

TEST_F(LeavingTheWalletTest, NoWayOutOfTheWalletLeavesAnythingTypedBehind) {
    struct Way {
        const char* name;
        std::function<void()> leave;
    };
    const Way ways[] = {
        {"the pay is given up", [] { mm()->cancelDoPay(px::Value()); }},
        {"the pay succeeded",
         [] {
             post(kQXWalletPaySuccessedNotification,
                  px::Dictionary{{kQXWalletPayCodeKey, 0},
                                 {kQXWalletPayDescKey,
                                  px::format(kQXWalletPayResultDescFormat, 0, "leaving-order-1", String::empty())}});
         }},
        {"the pay failed",
         [] {
             post(kQXWalletPayFailedNotification, {{kQXWalletPayCodeKey, 7}});
         }},
        {"the result needs no page",
         [] {
             QXWalletPayLogicPulic::doPaySuccessLogicWithPayCodePayDescDismissViewController(
                 0, px::format(kQXWalletPayResultDescFormat, 0, "leaving-order-1", String::empty()), nullptr);
         }},
        {"a card was bound", [] { post(kQXWalletBindCardNoPasswordSuccessedNotification); }},
        {"the password reset failed", [] { post(kQXWalletResetPasswordFailedNotification); }},
        {"the host goes back to its own screen", [this] { screens.nav->popToRootViewControllerAnimated(false); }},
    };
    for (const Way& way : ways) {
        payUpToTheSmsPage();
        if (HasFatalFailure()) return;
        way.leave();
        expectNothingLeft(way.name);
        desk.reset();
        sms.reset();
        mm()->setSdkRootController(screens.root);
        mm()->setDelegate(host);
    }
}

// The whole way through the screens: the SMS code pays, the result page shows over the cash desk
// and the SMS page, and the user leaves it with its button. Neither page below is on top then.
TEST_F(LeavingTheWalletTest, PayingBySmsAndLeavingTheResultPageLeavesNothingTypedBehind) {
    payUpToTheSmsPage();
    ASSERT_FALSE(HasFatalFailure());
    sms->mainView()->verificationCodeField()->setText(String::empty());
    ASSERT_TRUE(UiDriver::typeTextInto(sms->mainView()->verificationCodeField(), sandbox::CardRoutes::kSmsCode));
    ASSERT_TRUE(UiDriver::tap(sms->mainView()->completeButton()));
    std::shared_ptr<QXWalletPaymentResultViewController> result;
    ASSERT_TRUE(runUntil([&] { return (result = screens.find<QXWalletPaymentResultViewController>()) != nullptr; }, 30))
        << UiDriver::screenText().utf8();
    fastForward(0.5);
    ASSERT_TRUE(UiDriver::tap(result->completeButton())) << UiDriver::screenText().utf8();
    ASSERT_TRUE(runUntil([&] { return !host->messages.empty(); }, 30));
    EXPECT_EQ(host->last()->name, String("QXWalletPaySuccessed"));
    expectNothingLeft("the pay succeeded by SMS and the result page was left");
}

}  // namespace
